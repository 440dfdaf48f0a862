// Damaged or hostile template files are refused at load with a message naming the file and the
// object: never a crash, a hang, undefined behaviour or a silently dropped subtree.
#include "TempContent.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace wag;
using namespace wag::test;

namespace {
// Backed by int8_t, so the loader's range is -128..127. Values without a name pass: 127 loads
// though only 1 is named.
enum class Mood : int8_t { CALM = 1 };

struct Gauge : Component {
    int m_Int = 0;
    unsigned m_Count = 0;
    uint8_t m_Byte = 0;
    int64_t m_Big = 0;
    uint64_t m_Huge = 0;
    float m_Float = 0;
    double m_Double = 0;
    Mood m_Mood = Mood::CALM;
    glm::vec3 m_Offset{0};
    Color m_Tint;
    std::vector<int> m_Ints;
    std::vector<ObjectRef> m_Points;
};

// A field can only be set from a template under a name bound here; a member left out would be
// refused as unknown instead of reaching its range check.
void RegisterGauge() {
    TypeRegistry::Register<Gauge>("Gauge")
        .Field("m_Int", &Gauge::m_Int)
        .Field("m_Count", &Gauge::m_Count)
        .Field("m_Byte", &Gauge::m_Byte)
        .Field("m_Big", &Gauge::m_Big)
        .Field("m_Huge", &Gauge::m_Huge)
        .Field("m_Float", &Gauge::m_Float)
        .Field("m_Double", &Gauge::m_Double)
        .Field("m_Mood", &Gauge::m_Mood)
        .Field("m_Offset", &Gauge::m_Offset)
        .Field("m_Tint", &Gauge::m_Tint)
        .Field("m_Ints", &Gauge::m_Ints)
        .Field("m_Points", &Gauge::m_Points);
}

std::string Repeat(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// A chain of `depth` objects, each the only child of the one before; `leaf` goes inside the last.
std::string Chain(int depth, const std::string& leaf = "") {
    // Chain(2) gives an L whose children list holds one more L. Each object but the last opens two
    // JSON levels, itself and its list, so Chain(64) nests 63 * 2 + 1 = 127 deep and stays below
    // the parser's 256, while the bound on objects is already reached.
    return Repeat(depth - 1, R"({"name": "L", "children": [)") + R"({"name": "L")" +
           (leaf.empty() ? "" : ", " + leaf) + "}" + Repeat(depth - 1, "]}");
}

class TemplateRefusals : public ::testing::Test {
protected:
    void SetUp() override { RegisterGauge(); }

    // Loads "Case" from `json`: with `error`, checks it is refused with that message (and the file's
    // name); without, checks it loads and returns it.
    std::shared_ptr<const Template> Load(const std::string& json, const std::string& error = "") {
        content.Write("Case.json", json);
        // Cases reuse one file name; without this a template cached by an earlier case would be
        // returned in place of the new text.
        Templates::ClearCache();
        LogCapture log;
        auto t = Templates::Load("Case");
        const std::string first = log.Entries().empty() ? "no error" : log.Entries().front().text;
        if (!error.empty()) {
            EXPECT_FALSE(t);
            EXPECT_TRUE(log.HasError("Case.json")) << first;
            EXPECT_TRUE(log.HasError(error)) << first.substr(0, 300);
        } else {
            EXPECT_TRUE(t) << first.substr(0, 300);
        }
        return t;
    }
    // Returns null when the load failed, which Load has by then recorded as a test failure. The
    // object stays in the engine, so a caller that makes many destroys each one.
    SceneObject* Make(const std::string& json) {
        auto t = Load(json);
        return t ? Templates::Instantiate(*t) : nullptr;
    }

    // Built before the engine and destroyed after it, by member order, so the folder and the root
    // are in place for the engine's whole life.
    TempContent content;
    Engine engine{{.deterministic = true, .headless = true}};
};
} // namespace

TEST_F(TemplateRefusals, NumbersOutOfRangeForTheirFieldAreRefused) {
    struct Case {
        const char* field;
        const char* value;
        const char* error; // null: loads, and the field reads back as `value`
    };
    // An integer that fits 64 bits but not its field is out of range, as 9223372036854775808
    // (2^63) is for m_Big. A number the text holds as a float, such as 1e20, is refused by integer
    // fields as no whole number. For float fields the limit is the largest float, about 3.4028e38:
    // 3.4e38 loads and 1e39 does not. m_Tint answers with a message of its own.
    const Case cases[] = {
        {"m_Int", "2147483647", nullptr},
        {"m_Int", "-2147483648", nullptr},
        {"m_Int", "2147483648", "out of range: 2147483648 is not within -2147483648..2147483647"},
        {"m_Int", "-2147483649", "out of range"},
        {"m_Int", "5000000000", "out of range"},
        {"m_Int", "1e20", "expected a whole number"},
        {"m_Int", "18446744073709551616", "expected a whole number"}, // past 64 bits the text holds a float
        {"m_Count", "4294967295", nullptr},
        {"m_Count", "-1", "out of range: -1 is not within 0..4294967295"},
        {"m_Byte", "255", nullptr},
        {"m_Byte", "256", "out of range: 256 is not within 0..255"},
        {"m_Big", "-9223372036854775808", nullptr},
        {"m_Big", "9223372036854775808", "out of range"},
        {"m_Huge", "18446744073709551615", nullptr},
        {"m_Huge", "-1", "out of range"},
        {"m_Float", "3.4e38", nullptr},
        {"m_Float", "-3.4e38", nullptr},
        {"m_Float", "6.6e42", "out of range: 6.6e+42 is more than a float holds"},
        {"m_Float", "-1e39", "out of range"},
        {"m_Double", "1e300", nullptr},
        {"m_Mood", "127", nullptr},
        {"m_Mood", "128", "out of range: 128 is not within -128..127"},
        {"m_Mood", "5000000000", "out of range"},
        {"m_Offset", "[0, 1e39, 0]", "out of range"},
        {"m_Tint", "[1e39, 0, 0]", "expected a colour"},
        {"m_Ints", "[1, 1e20]", "expected a whole number"},
        {"m_Ints", "[1, 2147483648]", "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + ": " + c.value);
        const std::string json = std::string(R"({"name": "R", "components": [{"type": "Gauge", ")") +
                                 c.field + "\": " + c.value + "}]}";
        if (c.error) {
            // The expected text has object path, type, field and reason, as in "R: Gauge.m_Byte:
            // out of range: 256 is not within 0..255".
            Load(json, std::string("R: Gauge.") + c.field + ": " + c.error);
            continue;
        }
        SceneObject* o = Make(json);
        ASSERT_TRUE(o);
        const Gauge& g = *o->GetComponent<Gauge>();
        // Holds just the fields that have a loading case; at() throws for others, so a new case
        // that loads needs its field here.
        const std::map<std::string, Json> read = {
            {"m_Int", g.m_Int},       {"m_Count", g.m_Count},    {"m_Byte", g.m_Byte},
            {"m_Big", g.m_Big},       {"m_Huge", g.m_Huge},      {"m_Float", double(g.m_Float)},
            {"m_Double", g.m_Double}, {"m_Mood", int(g.m_Mood)},
        };
        const Json want = Json::parse(c.value), got = read.at(c.field);
        // 3.4e38 is not exact in a float, so the wanted number is narrowed too before comparing;
        // the other fields must match the parsed text as it stands.
        if (std::string(c.field) == "m_Float")
            EXPECT_EQ(got.get<double>(), double(want.get<float>()));
        else
            EXPECT_EQ(got, want) << "read back exactly, with no detour through a double";
        engine.Destroy(o);
    }
}

TEST_F(TemplateRefusals, PoseAndLayerNumbersOutOfRangeAreRefused) {
    struct Case {
        const char* member;
        const char* error; // null: loads
    };
    // A layer has to be a whole number in 0..31, so 31 loads and 32 does not. 3.5e38 exceeds the
    // largest float, about 3.4028e38, which 3.4e38 still fits. The "children" case puts its wrong
    // name on a child; the other members sit on R itself.
    const Case cases[] = {
        {R"("layer": 0)", nullptr},
        {R"("layer": 31)", nullptr},
        {R"("layer": 6.6e42)", "R: \"layer\": expected a whole number, got 6.6e+42"},
        {R"("layer": 32)", "R: \"layer\": out of range: 32 is not a layer (0..31)"},
        {R"("layer": -1)", "\"layer\": out of range"},
        {R"("layer": 5000000000)", "\"layer\": out of range"},
        {R"("layer": 1.5)", "\"layer\": expected a whole number"},
        {R"("layer": "UI")", "\"layer\": expected a number, got a string"},
        {R"("position": [6.6e42, 0, 0])", "R: \"position\": out of range: 6.6e+42"},
        {R"("rotation": [0, -1e39, 0])", "R: \"rotation\": out of range"},
        {R"("scale": [1, 1, 3.5e38])", "R: \"scale\": out of range"},
        {R"("position": [3.4e38, 0, 0])", nullptr},
        {R"("children": [{"name": 7}])", "\"name\" must be a string"},
        {R"("tag": ["T"])", "\"tag\" must be a string"},
        {R"("active": 1)", "\"active\" must be true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        auto t = Load(std::string(R"({"name": "R", )") + c.member + "}", c.error ? c.error : "");
        if (t && std::string(c.member) == R"("layer": 31)") {
            EXPECT_EQ(t->Nodes()[0].layer, 31);
        }
    }
}

TEST_F(TemplateRefusals, UnknownMembersAreRefusedNamingFileAndPath) {
    // Stays in the folder for all cases: Load rewrites Case.json and clears the cache, but removes
    // no files.
    content.Write("Part.json", R"({"name": "Part", "children": [{"name": "Tip"}]})");
    struct Case {
        std::string json;
        std::string error;
    };
    // The path in the message leads to the object with the misspelling: R/C for a child, the
    // template's own name and the override's path for an override. A scene file has no object at
    // its top, so there only the file is named. The last key is 100,000 characters long and is
    // quoted with its first 60.
    const Case cases[] = {
        {R"({"name": "R", "compnents": [{"type": "Gauge"}]})", "R: unknown member \"compnents\""},
        {R"({"name": "R", "children": [{"name": "C", "childern": [{"name": "D"}]}]})",
         "R/C: unknown member \"childern\""},
        {R"({"name": "R", "Name": "S"})", "unknown member \"Name\""},
        // Only a nested instance takes a template's members.
        {R"({"name": "R", "overrides": []})", "R: unknown member \"overrides\""},
        {R"({"name": "R", "children": [{"template": "Part", "name": "P", "overides": []}]})",
         "R/P: unknown member \"overides\""},
        {R"({"template": "Part", "overrides": [{"path": "Tip", "activ": false}]})",
         "Part: override \"Tip\": unknown member \"activ\""},
        {R"({"template": "Part", "overrides": [{"path": "Tip", "children": [{"name": "X"}]}]})",
         "override \"Tip\": unknown member \"children\""},
        {R"({"objects": [{"name": "A"}], "name": "Scene"})", "Case.json: unknown member \"name\""},
        {R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", "A: unknown member \"positon\""},
        {R"({"name": "R", ")" + std::string(100000, 'k') + R"(": 1})",
         "unknown member \"" + std::string(60, 'k') + "...\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 100));
        Load(c.json, c.error);
    }
    // Every member a file may hold, at once.
    auto t = Load(R"({"name": "R", "tag": "T", "layer": 1, "active": true, "position": [0, 0, 0],
      "rotation": [0, 0, 0], "scale": [1, 1, 1], "components": [{"type": "Gauge", "enabled": false}],
      "children": [{"template": "Part", "name": "P", "tag": "U", "layer": 2, "active": false,
        "position": [1, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1], "components": [{"type": "Gauge"}],
        "overrides": [{"path": "Tip", "name": "Tip2", "tag": "V", "layer": 3, "active": false,
          "position": [0, 1, 0], "rotation": [0, 0, 0], "scale": [2, 2, 2], "components": [{"type": "Gauge"}]}],
        "children": [{"name": "Extra"}]}]})");
    ASSERT_TRUE(t);
    // R, P, Tip and Extra. The nested instance and the root of Part are one node, and the override
    // changes Tip without adding one.
    EXPECT_EQ(t->Nodes().size(), 4u);
}

TEST_F(TemplateRefusals, NestingAndSizeAreBoundedWithAClearError) {
    const std::string tooDeep = "objects nest deeper than 64 levels, nested templates included";
    const std::string tooMany = "more than 10000 objects, nested templates included";
    // Makes n children, n + 1 objects with the root: siblings(9999) is exactly at the bound.
    auto siblings = [](int n) {
        std::string list;
        for (int i = 0; i < n; ++i)
            list += std::string(i ? "," : "") + R"({"name": "S"})";
        return R"({"name": "R", "children": [)" + list + "]}";
    };
    content.Write("Chain40.json", Chain(40));
    content.Write("Wide5000.json", siblings(4999)); // with its root, 5000 objects
    struct Case {
        const char* what;
        std::string json;
        std::string error; // empty: loads
    };
    // Nested objects count as if written in place. 24 levels plus the 40 of Chain40 make 64 and
    // load, 25 make 65. Two copies of Wide5000 under R are 10001 objects, one too many, but in a
    // scene, which has no root object of its own, they are 10000 and load. The texts 100,000 deep
    // meet the parser's bound of 256 before objects are counted.
    const Case cases[] = {
        {"64 objects deep", Chain(64), ""},
        {"65 objects deep", Chain(65), tooDeep},
        {"100,000 objects deep", Chain(100000), "arrays and objects nest deeper than 256 levels"},
        {"100,000 arrays in a field",
         R"({"name": "R", "components": [{"type": "Gauge", "m_Points": )" + Repeat(100000, "[") + "]}]}",
         "arrays and objects nest deeper than 256 levels"},
        {"a nested template's depth counts", Chain(24, R"("children": [{"template": "Chain40"}])"), ""},
        {"a nested template's depth counts", Chain(25, R"("children": [{"template": "Chain40"}])"), tooDeep},
        {"10000 objects", siblings(9999), ""},
        {"10001 objects", siblings(10000), "R: " + tooMany},
        {"nested objects count",
         R"({"name": "R", "children": [{"template": "Wide5000"}, {"template": "Wide5000"}]})",
         "R: " + tooMany},
        {"nested objects count",
         R"({"name": "R", "children": [{"template": "Wide5000"}, {"template": "Wide5000"}, {"name": "X"}]})",
         "R: " + tooMany},
        {"a scene's objects count", R"({"objects": [{"template": "Wide5000"}, {"template": "Wide5000"}]})",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.json, c.error);
    }
    LogCapture log;
    Templates::ClearCache();
    content.Write("Twice.json", R"({"name": "R", "children": [{"template": "Wide5000"}, {"name": "X"}]})");
    auto t = Templates::Load("Twice");
    ASSERT_TRUE(t) << "one nested copy leaves room";
    EXPECT_EQ(t->Nodes().size(), 5002u);
}

TEST_F(TemplateRefusals, TemplatesWithinTemplatesAreBounded) {
    // "C1" includes "C2" ... up to the last, which includes nothing.
    auto writeChain = [&](const std::string& prefix, int files) {
        for (int i = 1; i <= files; ++i)
            content.Write(prefix + std::to_string(i) + ".json",
                          i < files ? R"({"name": "N", "children": [{"template": ")" + prefix +
                                          std::to_string(i + 1) + R"("}]})"
                                    : R"({"name": "N"})");
    };
    // 16 files are the longest chain allowed and 17 one too many; the hundred of C must fail at
    // the same place as B, at the sixteenth file.
    writeChain("A", 16);
    writeChain("B", 17);
    writeChain("C", 100); // far past the bound
    struct Case {
        const char* path;
        const char* error; // null: loads
    };
    // The order matters, since the loop does not clear the cache. The first B1 walks down with
    // nothing cached and is stopped in B16, at the seventeenth file. Loading B2 then caches a
    // template 16 deep, so the second B1 meets a finished B2 and has to take its depth into
    // account; the error moves to B1.json.
    const Case cases[] = {
        {"A1", nullptr},
        {"B1", "B16.json: N: templates nest deeper than 16 levels at \"B17\""},
        {"C1", "C16.json: N: templates nest deeper than 16 levels at \"C17\""},
        // B2..B17 loaded alone are 16 deep and cached; B1 over them is one more.
        {"B2", nullptr},
        {"B1", "B1.json: N: templates nest deeper than 16 levels at \"B2\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        auto t = Templates::Load(c.path);
        const std::string first = log.Entries().empty() ? "no error" : log.Entries().front().text;
        EXPECT_EQ(bool(t), !c.error) << first;
        if (c.error) {
            EXPECT_TRUE(log.HasError(c.error)) << first;
        } else if (t) {
            // Each chain file adds one object, and both chains that load, A1..A16 and B2..B17,
            // have 16 files.
            EXPECT_EQ(t->Nodes().size(), 16u);
        }
    }
}

TEST_F(TemplateRefusals, AFanOfNestedTemplatesIsRefusedOnceNotRebuiltAtEveryInclusion) {
    // F1 includes F2 `width` times, F2 includes F3 as often, and so on to the last, which is bare.
    auto writeFan = [&](const std::string& prefix, int files, int width) {
        for (int i = 1; i <= files; ++i) {
            std::string children;
            for (int k = 0; k < width && i < files; ++k)
                children += std::string(k ? ", " : "") + R"({"template": ")" + prefix +
                            std::to_string(i + 1) + R"("})";
            content.Write(prefix + std::to_string(i) + ".json",
                          R"({"name": "F", "children": [)" + children + "]}");
        }
    };
    auto allErrors = [](const LogCapture& log) {
        std::string all;
        for (const auto& e : log.Entries())
            all += e.text + "\n";
        return all;
    };
    // Doubling 22 times: 4 million objects, once minutes and gigabytes.
    writeFan("D", 22, 2);
    {
        LogCapture log;
        // D's 22 files also exceed the 16 levels allowed for nested templates. The refusal arises
        // further down and is passed up; D1 reports only that D2 could not be used.
        EXPECT_FALSE(Templates::Load("D1"));
        EXPECT_TRUE(log.HasError("D1.json: F: missing or invalid template \"D2\"")) << allErrors(log);
    }
    // Tripling 16 times: F8 holds 9841 objects, F7 29524, the first too many. Every file above F8 is
    // refused, and each reports once rather than at every inclusion (3^k times for Fk).
    writeFan("G", 16, 3);
    // With 16 files G keeps within the nesting bound, so the object count alone refuses it: G8 has
    // (3^9 - 1) / 2 = 9841 objects and G7 three of those plus itself, 29524.
    LogCapture log;
    EXPECT_FALSE(Templates::Load("G1"));
    EXPECT_TRUE(log.HasError("G7.json: F: more than 10000 objects, nested templates included"))
        << allErrors(log);
    EXPECT_TRUE(log.HasError("G6.json: F: missing or invalid template \"G7\""));
    EXPECT_TRUE(log.HasError("G1.json: F: missing or invalid template \"G2\""));
    // Seven files are refused, G1 to G7, with room for one error at each of three inclusions.
    // Rebuilding at each inclusion would report G7 alone 3^6 = 729 times.
    EXPECT_LE(log.ErrorCount(), size_t(3 * 7)) << allErrors(log).substr(0, 2000);
    // The files within the bound loaded and stay cached; a later load reports the refusal again.
    log.Clear();
    auto g8 = Templates::Load("G8");
    ASSERT_TRUE(g8);
    EXPECT_EQ(g8->Nodes().size(), 9841u);
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_FALSE(Templates::Load("G7"));
    EXPECT_TRUE(log.HasError("G7.json: F: more than 10000 objects"));
    // Text given directly is one load too: its second and third inclusions are not rebuilt.
    log.Clear();
    // Seven errors in all. Rebuilding G6 for each of its three inclusions would give (1 + 3) * 3 +
    // 3 = 15.
    EXPECT_FALSE(Templates::FromText(
        R"({"name": "T", "children": [{"template": "G6"}, {"template": "G6"}, {"template": "G6"}]})",
        "text"));
    // G7 once, G6 once per inclusion of G7, the text once per inclusion of G6.
    EXPECT_EQ(log.ErrorCount(), 1u + 3u + 3u) << allErrors(log);
}
