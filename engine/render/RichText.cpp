/*
 * Turns label markup into a flat list of styled runs. The parser walks the text once, holding a
 * stack of colours, a bold depth and a stack of links. Plain characters gather in a pending
 * string, and each recognised tag flushes that string under the style in force before it changes
 * the style. Colour tags go through the colour value parser, which other code can also call
 * directly.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace wag {

namespace {

struct NamedColor {
    const char* name;
    uint32_t rgba;
};

constexpr NamedColor NAMED[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
};

Color FromRgba(uint32_t v) {
    return {float((v >> 24) & 0xff) / 255.0f, float((v >> 16) & 0xff) / 255.0f,
            float((v >> 8) & 0xff) / 255.0f, float(v & 0xff) / 255.0f};
}

std::string_view Unquote(std::string_view v) {
    // The size test keeps a lone quote character from counting as both the opening and the closing
    // one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: tolower is undefined for negative values, which UTF-8
    // bytes are where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

} // namespace

bool ParseColorValue(std::string_view value, Color& out) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        uint32_t v = 0;
        for (char c : hex) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
            const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
            v = (v << 4) | uint32_t(d);
        }
        // Six digits carry no alpha, so full opacity is shifted in: ff8000 becomes ff8000ff, the
        // same layout as the table.
        if (hex.size() == 6) v = (v << 8) | 0xff;
        out = FromRgba(v);
        return true;
    }
    const std::string name = Lower(value);
    for (const auto& n : NAMED) {
        if (name == n.name) {
            out = FromRgba(n.rgba);
            return true;
        }
    }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor, bool baseBold) {
    std::vector<TextRun> runs;
    // The base colour stays at the bottom and is never popped, so colors.back() is valid
    // throughout.
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    std::vector<std::string> links;
    std::string pending;

    auto flush = [&] {
        if (pending.empty()) return;
        TextRun r{std::move(pending), colors.back(), baseBold || boldDepth > 0,
                  links.empty() ? "" : links.back()};
        // A moved-from string has unspecified content, so it is cleared before more text is added.
        pending.clear();
        // Adjacent runs with one style merge so the layout sees whole words.
        if (!runs.empty() && runs.back().color == r.color && runs.back().bold == r.bold &&
            runs.back().link == r.link)
            runs.back().text += r.text;
        else
            runs.push_back(std::move(r));
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                const std::string lower = Lower(tag);
                bool handled = true;
                Color c;
                if (lower == "b") {
                    flush();
                    ++boldDepth;
                } else if (lower == "/b") {
                    flush();
                    // A closing tag without an opening one is ignored; a negative depth would
                    // swallow the next opening tag.
                    boldDepth = std::max(0, boldDepth - 1);
                } else if (lower.rfind("color=", 0) == 0 && ParseColorValue(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (lower == "/color") {
                    flush();
                    if (colors.size() > 1) colors.pop_back();
                } else if (lower.rfind("link=", 0) == 0) {
                    flush();
                    links.emplace_back(Unquote(tag.substr(5)));
                } else if (lower == "link") {
                    flush();
                    // The empty entry gives the matching closing tag something to pop, so an
                    // enclosing link comes back afterwards.
                    links.emplace_back();
                } else if (lower == "/link") {
                    flush();
                    if (!links.empty()) links.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the '<' of an unknown or unclosed tag is taken as text, and scanning resumes right
        // after it. In "a < b <b>c" the first candidate tag is " b <b", which is refused, yet the
        // real bold tag inside it is still found.
        pending += text[i];
        ++i;
    }
    // Text after the last tag has nothing else to flush it.
    flush();
    return runs;
}

} // namespace wag
