// Reading content JSON: nesting is bounded before any value is built, broken text says where it
// breaks, and values shown in messages stay short however large or deep they are.
#include "engine/resources/JsonText.h"

#include <gtest/gtest.h>

using namespace wag;

namespace {
std::string Repeat(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}
// depth counts repeats of open, not JSON levels: Nested(2, "[", "]") is [[1]], but an open that
// starts two levels counts twice.
std::string Nested(int depth, const std::string& open, const std::string& close,
                   const std::string& inner = "1") {
    return Repeat(depth, open) + inner + Repeat(depth, close);
}
} // namespace

TEST(JsonText, NestingBeyondTheBoundIsRefusedWithoutBuildingIt) {
    const std::string tooDeep = "arrays and objects nest deeper than 256 levels";
    struct Case {
        const char* what;
        std::string text;
        const char* why; // null: parses
    };
    // The bound is on open levels, not on brackets: the mixed text has 128 * 2 levels plus the
    // inner [0], 257, while the siblings reach only 1 + 200 although 401 arrays are opened. The
    // broken text fails at the x, the eighth character of the second line.
    const Case cases[] = {
        {"arrays at the bound", Nested(256, "[", "]"), nullptr},
        {"arrays one past", Nested(257, "[", "]"), tooDeep.c_str()},
        {"objects at the bound", Nested(256, R"({"a":)", "}"), nullptr},
        {"objects one past", Nested(257, R"({"a":)", "}"), tooDeep.c_str()},
        {"mixed, one past", Nested(128, R"({"a":[)", "]}", "[0]"), tooDeep.c_str()},
        {"100,000 arrays", Nested(100000, "[", "]"), tooDeep.c_str()},
        // Refused at the first level too deep, before the missing brackets are noticed.
        {"100,000 unclosed", std::string(100000, '['), tooDeep.c_str()},
        {"brackets in strings do not nest", "[\"" + std::string(1000, '[') + "\"]", nullptr},
        {"siblings do not add up", "[" + Nested(200, "[", "]") + "," + Nested(200, "[", "]") + "]", nullptr},
        {"broken text", "{\"a\":\n [1, 2 x]}", "not valid JSON: parse error at line 2, column 8"},
        {"empty text", "", "not valid JSON"},
        {"two values", "{} {}", "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        auto value = JsonText::Parse(c.text, why);
        // Success has to leave the message empty as well as return a value.
        if (!c.why) {
            EXPECT_TRUE(value) << why;
            EXPECT_TRUE(why.empty());
            continue;
        }
        EXPECT_FALSE(value);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_LT(why.size(), 300u) << "the parser quotes what it read: that must not be the whole file";
    }
    std::string why;
    auto parsed = JsonText::Parse(R"({"b": [1, 2], "a": "x"})", why);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->dump(), R"({"b":[1,2],"a":"x"})") << "the value is the text's, member order kept";
    // The string never closes, so the faulty token runs to the end of the text; the message must
    // still be short.
    EXPECT_FALSE(JsonText::Parse("[\"" + std::string(100000, 'x') + " ]", why));
    EXPECT_LT(why.size(), 300u) << why.substr(0, 300);
}

TEST(JsonText, PreviewsAreShortAndMarkTheCut) {
    struct Case {
        const char* what;
        Json value;
        std::string shown;
    };
    // Counting starts at the opening bracket or quote. The long array shows 1 + 19 * 3 + 2 = 60
    // characters before the mark, the long key 2 + 58. Previews put a space after commas and
    // colons, unlike dump() above.
    const Case cases[] = {
        {"a number", Json(12), "12"},
        {"a short string", Json("abc"), "\"abc\""},
        {"a small array", Json::parse(R"([1, "a", null])"), "[1, \"a\", null]"},
        {"a small object", Json::parse(R"({"k": [true]})"), "{\"k\": [true]}"},
        // Sixty characters, then the mark.
        {"a long string", Json(std::string(100000, 'x')), "\"" + std::string(59, 'x') + "..."},
        {"a long array", Json(std::vector<int>(100000, 7)), "[" + Repeat(19, "7, ") + "7,..."},
        {"a deep array", Json::parse(Nested(250, "[", "]")), std::string(60, '[') + "..."},
        {"a long key", Json{{std::string(100, 'k'), 1}}, "{\"" + std::string(58, 'k') + "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonText::Preview(c.value), c.shown) << c.what;
    // A cut never splits a character in two.
    std::string umlauts;
    for (int i = 0; i < 50; ++i)
        umlauts += "\xC3\xBC";
    // The text is 102 bytes but only 52 characters, so the limit of sixty counts bytes. After the
    // quote each character takes two, and a plain cut at 60 would keep just the first half of the
    // thirtieth.
    const std::string shown = JsonText::Preview(Json(umlauts));
    EXPECT_TRUE(shown.ends_with("\xC3\xBC...")) << shown;
}
