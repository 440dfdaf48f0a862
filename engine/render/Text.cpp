/*
 * Lays out text and draws it into an image. LayoutText cuts the text into styled runs, the runs
 * into tokens (words, spaces, newlines), measures these, splits words too wide for the box, fills
 * lines greedily, and then blends the words in and records link rectangles. Tokens name their run
 * by index and lines name their tokens by index, so the token list must be final before lines are
 * filled. LinkAt later answers hits from those rectangles.
 */
#include "engine/render/Text.h"

#include "engine/render/Font.h"
#include "engine/render/RichText.h"
#include "engine/render/TtfLoader.h"

#include <algorithm>
#include <cmath>

namespace wag {

namespace {

// Decodes one UTF-8 sequence at s[i]; advances i. Bad bytes come back as U+FFFD.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length, 0 for a byte that can't start a sequence. For C3
    // A9, C3 >> 5 is 6, so 2 bytes: 3 from the lead, shifted by 6, plus 29 hex gives U+00E9.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A stray byte, or a sequence cut off by the end of the text, uses up one byte, so callers'
    // loops still move on.
    if (len == 0 || i + size_t(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    for (int k = 1; k < len; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3f);
    i += size_t(len);
    return cp;
}

// Chinese and Japanese: a line may break between any two characters.
bool BreaksPerCharacter(char32_t c) {
    // Hangul syllables are in none of these ranges, so Korean text wraps at its spaces.
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3100 && c <= 0x31FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

// Punctuation that must not start a line: it stays with the character before it.
bool NoBreakBefore(char32_t c) {
    // The ASCII marks matter after a Chinese or Japanese character; after a letter they already
    // continue the word.
    static constexpr char32_t CLOSERS[] = {U'。', U'、', U'，', U'．', U'！', U'？', U'：', U'；',
                                           U'）', U'」', U'』', U'】', U'〉', U'》', U'ー', U'…',
                                           U'!',  U'?',  U',',  U'.',  U':',  U';',  U')',  U'ゃ',
                                           U'ゅ', U'ょ', U'っ', U'ャ', U'ュ', U'ョ', U'ッ'};
    return std::find(std::begin(CLOSERS), std::end(CLOSERS), c) != std::end(CLOSERS);
}

enum class TokenKind { Word, Space, Newline };

struct Token {
    TokenKind kind;
    std::string text;
    // Index into the runs the tokens were made from, which gives colour, weight and link.
    size_t run;
    bool glue = false; // no line break allowed before it
    int width = 0;
};

TTF_Font* FontFor(const FontParams& p, bool bold) {
    // Bold when either the run or the whole text asks for it.
    return Fonts::Get(p.size, bold || p.bold);
}

int Measure(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (!s.empty()) ttf::SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

std::vector<Token> Tokenise(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    // Outlives the run it was set in: in "ab" followed by a bold "cd" the second half becomes its
    // own token, as its font differs, but is glued so the word doesn't break in the middle.
    bool inWord = false; // the last token is a word that the next letters continue
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            const size_t start = i;
            const char32_t c = NextCodepoint(s, i);
            const std::string ch = s.substr(start, i - start);
            if (c == '\n') {
                tokens.push_back({TokenKind::Newline, {}, r});
                inWord = false;
            } else if (c == ' ' || c == '\t' || c == 0x3000) {
                // Spaces of different runs stay apart, because their widths and links can differ.
                if (!tokens.empty() && tokens.back().kind == TokenKind::Space && tokens.back().run == r)
                    tokens.back().text += ch;
                else
                    tokens.push_back({TokenKind::Space, ch, r});
                inWord = false;
            } else if (BreaksPerCharacter(c) && !NoBreakBefore(c)) {
                tokens.push_back({TokenKind::Word, ch, r});
                inWord = false;
            } else {
                // Closing punctuation is glued to a word before it. After a space or newline there
                // is nothing to hold on to, so it may start a line there.
                const bool glue = inWord || NoBreakBefore(c);
                if (inWord && tokens.back().run == r)
                    tokens.back().text += ch;
                else
                    tokens.push_back({TokenKind::Word, ch, r,
                                      glue && !tokens.empty() && tokens.back().kind == TokenKind::Word});
                // After an ASCII mark letters carry on the same word, while after a full-width one
                // a new word begins.
                inWord = !BreaksPerCharacter(c);
            }
        }
    }
    return tokens;
}

// A word wider than the box is split into characters, each a break opportunity.
void SplitOverlong(std::vector<Token>& tokens, const std::vector<TextRun>& runs, const FontParams& p,
                   int maxWidth) {
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (Token& t : tokens) {
        if (t.kind != TokenKind::Word || t.width <= maxWidth) {
            out.push_back(std::move(t));
            continue;
        }
        // Not null here: a word whose font was missing was given width 0 and so is never too wide.
        TTF_Font* font = FontFor(p, runs[t.run].bold);
        size_t i = 0;
        bool first = true;
        while (i < t.text.size()) {
            const size_t start = i;
            NextCodepoint(t.text, i);
            // The first piece inherits the glue, so the split word still holds on to the word
            // before it.
            Token piece{TokenKind::Word, t.text.substr(start, i - start), t.run, first && t.glue};
            piece.width = Measure(font, piece.text);
            out.push_back(std::move(piece));
            first = false;
        }
    }
    tokens = std::move(out);
}

struct Placed {
    size_t token;
    int x;
};

struct Line {
    std::vector<Placed> items;
    int width = 0;
};

// std::lround for a value in [0, 255], without the library call: in double, v + 0.5 is exact.
uint8_t RoundToByte(float v) {
    return uint8_t(int(double(v) + 0.5));
}

// Draws the glyphs over the image with straight (not premultiplied) alpha, clipping what falls
// outside it; dx and dy may be negative.
void Blend(Image& img, int dx, int dy, SDL_Surface* glyphs, const Color& color) {
    if (SDL_MUSTLOCK(glyphs)) SDL_LockSurface(glyphs);
    // Only the glyphs' coverage counts (the colour is the run's); SDL_ttf's blended surfaces keep it
    // in the top byte, any other format goes through SDL.
    const bool argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888;
    for (int y = 0; y < glyphs->h; ++y) {
        const int ty = dy + y;
        if (ty < 0 || ty >= img.height) continue;
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(glyphs->pixels) + y * glyphs->pitch);
        for (int x = 0; x < glyphs->w; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= img.width) continue;
            Uint8 a = Uint8(row[x] >> 24);
            if (!argb) {
                Uint8 r, g, b;
                SDL_GetRGBA(row[x], glyphs->format, &r, &g, &b, &a);
            }
            if (a == 0) continue;
            const float sa = float(a) / 255.0f * color.a;
            if (sa <= 0) continue;
            uint8_t* d = &img.pixels[(size_t(ty) * size_t(img.width) + size_t(tx)) * 4];
            const float da = float(d[3]) / 255.0f;
            // sa is above 0 here, so oa is too and can be divided by. The division keeps the
            // text's own colour over an empty pixel instead of darkening it. White at half
            // coverage over opaque black gives oa 1 and 127.5, stored as 128.
            const float oa = sa + da * (1 - sa);
            const float src[3] = {color.r, color.g, color.b};
            for (int k = 0; k < 3; ++k) {
                const float dc = float(d[k]) / 255.0f;
                d[k] = RoundToByte(std::clamp((src[k] * sa + dc * da * (1 - sa)) / oa, 0.0f, 1.0f) * 255.0f);
            }
            d[3] = RoundToByte(std::clamp(oa, 0.0f, 1.0f) * 255.0f);
        }
    }
    if (SDL_MUSTLOCK(glyphs)) SDL_UnlockSurface(glyphs);
}

} // namespace

std::string TextLayout::LinkAt(glm::vec2 p) const {
    // Rectangles are x, y, width, height in image pixels. Right and bottom edges don't count, so a
    // point on the border of two neighbours hits one. An empty string means no link.
    for (const auto& l : links)
        for (const auto& r : l.rects)
            if (p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w) return l.id;
    return {};
}

// A maxWidthPx of 0 or less turns wrapping off, and then the image is as wide as the text; a
// boxHeightPx of 0 or less makes it as high as the text.
TextLayout LayoutText(std::string_view text, const FontParams& params, int maxWidthPx, TextAlign align,
                      bool richText, int boxHeightPx) {
    TextLayout out;
    // Also supplies the line metrics, so lines with bold runs keep the same spacing.
    TTF_Font* regular = FontFor(params, false);
    if (!regular) {
        // Without a font the caller still gets an image of the box's size, at least 1 x 1, but ok
        // is not set.
        out.image = Image(std::max(1, maxWidthPx), std::max(1, boxHeightPx));
        return out;
    }
    std::vector<TextRun> runs =
        richText ? ParseRichText(text, params.color, params.bold)
                 : std::vector<TextRun>{{std::string(text), params.color, params.bold, {}}};
    std::vector<Token> tokens = Tokenise(runs);
    for (Token& t : tokens) {
        if (t.kind == TokenKind::Newline) continue;
        TTF_Font* f = FontFor(params, runs[t.run].bold);
        t.width = f ? Measure(f, t.text) : 0;
    }
    if (maxWidthPx > 0) SplitOverlong(tokens, runs, params, maxWidthPx);

    // Greedy fill. Spaces wait until a word follows on the same line, so none hang at a wrap.
    std::vector<Line> lines(1);
    std::vector<size_t> pendingSpaces;
    size_t i = 0;
    while (i < tokens.size()) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::Newline) {
            lines.emplace_back();
            pendingSpaces.clear();
            ++i;
            continue;
        }
        if (t.kind == TokenKind::Space) {
            pendingSpaces.push_back(i++);
            continue;
        }
        // A unit: this word and the glued words after it.
        size_t end = i + 1;
        int unitWidth = t.width;
        while (end < tokens.size() && tokens[end].kind == TokenKind::Word && tokens[end].glue)
            unitWidth += tokens[end++].width;
        int spaceWidth = 0;
        for (size_t s : pendingSpaces)
            spaceWidth += tokens[s].width;
        Line* line = &lines.back();
        // In a box of 100, a line of 60 with a space of 10 takes a word of 30 but wraps one of 40,
        // and the space is dropped. An empty line takes its unit whatever the width; otherwise a
        // unit that is too wide would leave a blank line above it.
        if (maxWidthPx > 0 && !line->items.empty() && line->width + spaceWidth + unitWidth > maxWidthPx) {
            lines.emplace_back();
            // Fetched again, as emplace_back may have moved the lines.
            line = &lines.back();
            pendingSpaces.clear();
        }
        // Spaces at the start of the text or after a newline are placed too, so indentation
        // survives.
        for (size_t s : pendingSpaces) {
            line->items.push_back({s, line->width});
            line->width += tokens[s].width;
        }
        pendingSpaces.clear();
        for (size_t k = i; k < end; ++k) {
            line->items.push_back({k, line->width});
            line->width += tokens[k].width;
        }
        i = end;
    }

    const int lineSkip =
        std::max(1, int(std::lround(float(ttf::FontLineSkip(regular)) * params.lineSpacing)));
    const int fontHeight = ttf::FontHeight(regular);
    int contentW = 0;
    for (const Line& l : lines)
        contentW = std::max(contentW, l.width);
    // The last line counts with its font height, not the skip: 3 lines with skip 25 and height 22
    // make 72. There is at least one line, so size() - 1 can't wrap round.
    const int contentH = lineSkip * int(lines.size() - 1) + fontHeight;
    out.contentSize = {contentW, contentH};
    out.lineCount = int(lines.size());
    for (const Line& l : lines) {
        std::string plain;
        for (const Placed& p : l.items)
            plain += tokens[p.token].text;
        out.lines.push_back(std::move(plain));
    }
    const int imgW = std::max(1, maxWidthPx > 0 ? maxWidthPx : contentW);
    const int imgH = std::max(1, boxHeightPx > 0 ? boxHeightPx : contentH);
    out.image = Image(imgW, imgH);
    // Negative when the text is higher than the box: 72 in a box of 50, centred, starts at -11,
    // and Blend cuts off both ends.
    const int top = align.v == VAlign::Top      ? 0
                    : align.v == VAlign::Middle ? (imgH - contentH) / 2
                                                : imgH - contentH;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const int left = align.h == HAlign::Left     ? 0
                         : align.h == HAlign::Centre ? (imgW - line.width) / 2
                                                     : imgW - line.width;
        const int y = top + int(li) * lineSkip;
        for (const Placed& p : line.items) {
            const Token& t = tokens[p.token];
            const TextRun& run = runs[t.run];
            // Comes before the test for words, so that spaces inside a link widen its rectangle: a
            // word from 10 to 40 and a space of 5 reach to 45, where the next word joins on. Runs
            // with the same link id share one entry.
            if (!run.link.empty()) {
                auto it = std::find_if(out.links.begin(), out.links.end(),
                                       [&](const TextLink& l) { return l.id == run.link; });
                if (it == out.links.end()) {
                    out.links.push_back({run.link, {}});
                    it = out.links.end() - 1;
                }
                const glm::vec4 r(float(left + p.x), float(y), float(t.width), float(fontHeight));
                // Pieces of one link on one line join into one rectangle.
                if (!it->rects.empty() && it->rects.back().y == r.y &&
                    it->rects.back().x + it->rects.back().z >= r.x - 0.5f)
                    it->rects.back().z = r.x + r.z - it->rects.back().x;
                else
                    it->rects.push_back(r);
            }
            if (t.kind != TokenKind::Word || t.text.empty()) continue;
            TTF_Font* f = FontFor(params, run.bold);
            if (!f) continue;
            // Rendered in white, because Blend reads just the coverage and takes the colour from
            // the run. The surface is ours to free.
            SDL_Surface* s = ttf::RenderUTF8_Blended(f, t.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            Blend(out.image, left + p.x, y, s, run.color);
            SDL_FreeSurface(s);
        }
    }
    out.ok = true;
    return out;
}

} // namespace wag
