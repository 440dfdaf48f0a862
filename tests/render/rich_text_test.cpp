/*
 * Runs the rich text parser over two tables. Whole strings go through ParseRichText and the runs
 * that come back are compared field by field and in order, while single colour values go straight
 * to ParseColorValue. Each input is put in the failure trace, so a failing check names the string
 * behind it.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

namespace wag {
namespace {

struct RunExpect {
    std::string text;
    Color color;
    bool bold;
    std::string link;
};

TEST(RichText, TagsSplitTextIntoStyledRuns) {
    const Color base = Color::White();
    // The alpha byte 80 in #0000FF80 is 128 of 255, about 0.502 and not exactly a half.
    const Color red(1, 0, 0), green(0, 1, 0), halfBlue(0, 0, 1, 0x80 / 255.0f);
    struct Case {
        const char* text;
        std::vector<RunExpect> runs;
    };
    const Case cases[] = {
        {"plain", {{"plain", base, false, ""}}},
        {"a<color=#FF0000>b</color>c",
         {{"a", base, false, ""}, {"b", red, false, ""}, {"c", base, false, ""}}},
        {"<color=#0000FF80>x</color>", {{"x", halfBlue, false, ""}}},
        {"<color=red>r<color=\"#00ff00\">g</color>r</color>",
         {{"r", red, false, ""}, {"g", green, false, ""}, {"r", red, false, ""}}},
        {"<b>bold</b> <link=\"tos\">terms</link>",
         {{"bold", base, true, ""}, {" ", base, false, ""}, {"terms", base, false, "tos"}}},
        // Unknown tags and bad colours stay as text; stray closers are harmless.
        {"<i>x</i><color=#12>y</color></b>", {{"<i>x</i><color=#12>y", base, false, ""}}},
        {"a < b > c", {{"a < b > c", base, false, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto runs = ParseRichText(c.text, base, false);
        // A wrong count has to stop the test here, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].color, c.runs[i].color);
            EXPECT_EQ(runs[i].bold, c.runs[i].bold);
            EXPECT_EQ(runs[i].link, c.runs[i].link);
        }
    }
}

TEST(RichText, ColourValues) {
    Color c;
    EXPECT_TRUE(ParseColorValue("#ffffff", c));
    EXPECT_EQ(c, Color::White());
    EXPECT_TRUE(ParseColorValue("Black", c));
    EXPECT_EQ(c, Color::Black());
    for (const char* bad : {"", "#", "#12345", "#GGGGGG", "notacolour", "#1234567"}) {
        SCOPED_TRACE(bad);
        // Filled with grey before each bad value, so the last check can tell that a failed parse
        // left its output alone.
        c = Color(0.5f, 0.5f, 0.5f);
        EXPECT_FALSE(ParseColorValue(bad, c));
        EXPECT_EQ(c, Color(0.5f, 0.5f, 0.5f));
    }
}

} // namespace
} // namespace wag
