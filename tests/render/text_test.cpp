/*
 * Lays out marked-up text and checks the resulting lines, link rectangles and pixels. Each test
 * passes a string, a size and often a box to LayoutText, then reads the TextLayout it returns;
 * InkPixels and Glyph reduce the image to something that can be counted or compared. Expected
 * widths are measured with the font at hand rather than written down, so they don't depend on its
 * exact metrics. The font path is shared by the whole process, which is why the last test puts it
 * back after pointing it elsewhere.
 */
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Text.h"

#include <gtest/gtest.h>

namespace wag {
namespace {

// Text needs no GL: it rasterises on the CPU. It needs the font, which the setup script installs.
class TextTest : public ::testing::Test {
protected:
    // A skip raised in SetUp also skips the test body, so a machine without the font reports these
    // tests as skipped rather than failed.
    void SetUp() override {
        if (Fonts::Path().empty()) GTEST_SKIP() << "font missing: run scripts/setup.sh";
    }
};

// Pixels are four bytes each with alpha last, so the walk starts at byte 3 and steps by 4. Alpha
// of 64 or less is treated as a faint edge and not counted.
size_t InkPixels(const Image& img) {
    size_t n = 0;
    for (size_t i = 3; i < img.pixels.size(); i += 4)
        n += img.pixels[i] > 64;
    return n;
}

// Draws one string at size 32 with a box width of 0. All glyphs share these settings, so their
// images can be compared byte for byte.
Image Glyph(const std::string& ch) {
    return LayoutText(ch, {32}, 0, {}, false).image;
}

TEST_F(TextTest, EveryLanguageGetsRealGlyphs) {
    struct Case {
        const char* language;
        const char* text;
        std::vector<std::string> chars; // distinct letters to compare with each other and with tofu
    };
    const Case cases[] = {
        {"English", "Treat the puppy", {"T", "p", "y"}},
        {"Japanese", "子犬を治療しよう", {"子", "を", "療"}},
        {"Russian", "Вылечи щенка", {"В", "щ", "к"}},
        {"Chinese", "治疗小狗", {"治", "疗", "狗"}},
        {"French", "Soignez le chiot à l'hôpital", {"à", "ô", "ç"}},
        {"German", "Behandle den Welpen, Größe", {"ö", "ß", "W"}},
        {"Spanish", "¡Cura al cachorro! ñandú", {"¡", "ñ", "ú"}},
        {"Korean", "강아지를 치료하세요", {"강", "를", "치"}},
    };
    const Image tofu = Glyph("\xEF\xBF\xBF"); // U+FFFF: never in any font
    // The letters in chars are laid out on their own and need not occur in the text: the French
    // sentence has no ç, for instance.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const TextLayout whole = LayoutText(c.text, {32});
        ASSERT_TRUE(whole.ok);
        EXPECT_EQ(whole.lineCount, 1);
        EXPECT_GT(InkPixels(whole.image), 100u);
        std::vector<Image> glyphs;
        for (const auto& ch : c.chars) {
            glyphs.push_back(Glyph(ch));
            EXPECT_GT(InkPixels(glyphs.back()), 10u) << ch;
            // Width is compared along with the bytes because images of different shape can hold
            // equally many: 10 x 20 and 20 x 10 pixels both take 800 bytes.
            EXPECT_FALSE(glyphs.back().pixels == tofu.pixels && glyphs.back().width == tofu.width) << ch;
        }
        // Compares each pair once, three pairs for three letters. This catches a placeholder shape
        // that differs from the tofu image but is the same for several letters.
        for (size_t a = 0; a < glyphs.size(); ++a)
            for (size_t b = a + 1; b < glyphs.size(); ++b)
                EXPECT_FALSE(glyphs[a].width == glyphs[b].width && glyphs[a].pixels == glyphs[b].pixels)
                    << c.chars[a] << " and " << c.chars[b] << " look the same";
    }
}

TEST_F(TextTest, ColourTagsColourTheirPixels) {
    const TextLayout t =
        LayoutText("<color=#FF0000>RRRR</color><color=blue>BBBB</color>", {32, Color::White()});
    ASSERT_TRUE(t.ok);
    size_t redLeft = 0, blueLeft = 0, redRight = 0, blueRight = 0;
    for (int y = 0; y < t.image.height; ++y)
        for (int x = 0; x < t.image.width; ++x) {
            const glm::u8vec4 c = t.image.At(x, y);
            // Skips the background and soft edges, so that only nearly solid pixels are judged by
            // colour.
            if (c.a < 200) continue;
            const bool red = c.r > 200 && c.g < 40 && c.b<40, blue = c.b> 200 && c.r < 40 && c.g < 40;
            // Half the width falls between the two runs because each has four letters of similar
            // width. Runs of unequal length would put one colour on both sides and break the zero
            // counts below.
            const bool left = x < t.image.width / 2;
            (left ? redLeft : redRight) += red;
            (left ? blueLeft : blueRight) += blue;
        }
    EXPECT_GT(redLeft, 50u);
    EXPECT_GT(blueRight, 50u);
    EXPECT_EQ(redRight, 0u);
    EXPECT_EQ(blueLeft, 0u);
}

TEST_F(TextTest, LinksReportOneRectanglePerLine) {
    const TextLayout t =
        LayoutText("Read our <link=\"privacy\">Privacy Policy</link> and <link=tos>Terms</link>.", {24}, 150);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.links.size(), 2u);
    const TextLink& privacy = t.links[0];
    EXPECT_EQ(privacy.id, "privacy");
    ASSERT_FALSE(privacy.rects.empty());
    // A rectangle is x, y, width, height. The right edge may pass the 150 pixel box by half a
    // pixel for rounding, and the centre has to lead back to the same link.
    for (const glm::vec4& r : privacy.rects) {
        EXPECT_GT(r.z, 10);
        EXPECT_LE(r.x + r.z, 150.5f);
        EXPECT_EQ(t.LinkAt({r.x + r.z / 2, r.y + r.w / 2}), "privacy");
    }
    EXPECT_EQ(t.links[1].id, "tos");
    EXPECT_EQ(t.LinkAt({1, 1}), "") << "'Read' is not a link";
    // Shows that the box really forced a wrap; on a single line the rectangles would say nothing
    // about wrapped text.
    EXPECT_GT(t.lineCount, 1);
}

TEST_F(TextTest, LinesBreakByWordsForLatinAndByCharactersForCjk) {
    struct Case {
        const char* text;
        const char* fits; // the box is just wider than this
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one\ntwo", "", {"one", "two"}},
        {"aaaa bbbb cccc", "bbbb", {"aaaa", "bbbb", "cccc"}},
        {"щенок щенок", "щенок", {"щенок", "щенок"}},
        {"一二三四五六", "一二三", {"一二三", "四五六"}},
        {"一二。三四", "一二", {"一", "二。", "三四"}}, // a full stop never starts a line
        {"강아지 강아지", "강아지", {"강아지", "강아지"}},
        {"abcdefghijklmnop", "abcde", {}}, // too long for a line: broken between letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty fits gives width 0, which sets no limit, so the text breaks at its newline
        // alone. Otherwise the box is the measured width of fits plus 2 pixels of slack.
        const int width = *c.fits ? LayoutText(c.fits, {20}).contentSize.x + 2 : 0;
        const TextLayout t = LayoutText(c.text, {20}, width);
        ASSERT_TRUE(t.ok);
        // Where a long word breaks depends on the letter widths, so no exact lines are expected.
        // What has to hold is that the lines fit the box and join up to the original text with
        // nothing lost or added.
        if (c.lines.empty()) {
            EXPECT_GT(t.lineCount, 2);
            std::string joined;
            for (const auto& l : t.lines)
                joined += l;
            EXPECT_EQ(joined, c.text);
            EXPECT_LE(t.contentSize.x, width);
        } else {
            EXPECT_EQ(t.lines, c.lines);
        }
    }
}

TEST_F(TextTest, AlignmentPlacesInkInTheBox) {
    struct Case {
        TextAlign align;
        glm::vec2 expected; // ink centre as a fraction of the box
    };
    const Case cases[] = {
        {{HAlign::Left, VAlign::Top}, {0.1f, 0.15f}},
        {{HAlign::Centre, VAlign::Middle}, {0.5f, 0.5f}},
        {{HAlign::Right, VAlign::Bottom}, {0.9f, 0.85f}},
    };
    for (const Case& c : cases) {
        // The box is 200 wide and 120 high, so the ink centre can be given as a fraction of known
        // sides.
        const TextLayout t = LayoutText("Hi", {24}, 200, c.align, false, 120);
        ASSERT_EQ(t.image.width, 200);
        ASSERT_EQ(t.image.height, 120);
        glm::dvec2 sum(0);
        double n = 0;
        for (int y = 0; y < t.image.height; ++y)
            for (int x = 0; x < t.image.width; ++x)
                if (t.image.At(x, y).a > 64) {
                    sum += glm::dvec2(x, y);
                    n += 1;
                }
        // Stops here if nothing was drawn, as the next line divides by n.
        ASSERT_GT(n, 0);
        const glm::vec2 centre = glm::vec2(sum / n) / glm::vec2(200, 120);
        // Image rows run downwards, so Top expects a small y. The tolerance of 0.1 is 20 pixels
        // across and 12 down.
        EXPECT_NEAR(centre.x, c.expected.x, 0.1f);
        EXPECT_NEAR(centre.y, c.expected.y, 0.1f);
    }
}

TEST(TextFont, MissingFontIsAClearErrorNotACrash) {
    // Kept so that it can be restored at the end. The checks in between are EXPECTs, which carry
    // on after a failure; an ASSERT would return early and leave later tests with the missing
    // path.
    const std::string real = Fonts::Path();
    LogCapture log;
    Fonts::SetPath("/nonexistent/font.ttc");
    const TextLayout t = LayoutText("hello", {20});
    EXPECT_FALSE(t.ok);
    EXPECT_TRUE(log.HasError("/nonexistent/font.ttc"));
    Fonts::SetPath(real);
}

} // namespace
} // namespace wag
