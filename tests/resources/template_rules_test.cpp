// The template rules as a content author sees them: what a file says is what the instance gets, and
// what a file may not say is refused at load.
#include "../core/Recorder.h"
#include "TempContent.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace wag;
using namespace wag::test;

namespace {
// Carries the field kinds whose JSON forms these tests write: an object reference, a component
// reference, two vector sizes and a rotation. A field the file leaves out keeps the initial value
// given here.
struct Mark : Component {
    ObjectRef m_Target;
    Ref<Mark> m_Peer;
    glm::vec3 m_Offset{0};
    glm::vec2 m_Size{0};
    // The constructor takes w first, so this is the identity: no turn.
    glm::quat m_Turn{1, 0, 0, 0};
};
// Adds nothing to Mark, so the type alone decides whether a reference to it is accepted.
struct SubMark : Mark {};
struct Tag : Component {};
// Holds a reference to the derived type, the one direction in which a plain Mark has to be
// refused.
struct Needy : Component {
    Ref<SubMark> m_Sub;
};

// Recorders are made by the registry, so they share one journal.
Journal& Hooks() {
    // Built on the first call and kept until the program ends, so lines from one test would still
    // be there in the next. SetUp clears them.
    static Journal j;
    return j;
}

// Ties the names used in the JSON to types and members. It runs from SetUp, so the same types are
// registered again for each test in the fixture.
void RegisterMarks() {
    TypeRegistry::Register<Mark>("Mark")
        .Field("m_Target", &Mark::m_Target)
        .Field("m_Peer", &Mark::m_Peer)
        .Field("m_Offset", &Mark::m_Offset)
        .Field("m_Size", &Mark::m_Size)
        .Field("m_Turn", &Mark::m_Turn);
    TypeRegistry::Register<SubMark>("SubMark").Base<Mark>();
    TypeRegistry::Register<Tag>("Tag");
    TypeRegistry::Register<Needy>("Needy").Field("m_Sub", &Needy::m_Sub);
    // Recorder takes constructor arguments, so it is registered with a factory. The "rec" passed
    // here is the prefix the scale test looks for in "rec:frame".
    TypeRegistry::RegisterType(
        "Rec", [] { return std::make_unique<Recorder>(Hooks(), "rec"); }, typeid(Recorder));
}

// "A/B" for the object B under A under the instance root; "" for the root itself.
std::string PathOf(const SceneObject* o) {
    // Walks upwards and puts each name in front. For C under A under Root it goes "C", then "A/C",
    // and stops at Root because that has no parent. A null object also gives "", the same as the
    // root, so callers check for null first.
    std::string path;
    for (; o && o->Parent(); o = o->Parent())
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    return path;
}

// The engine is declared after the content folder, so it is destroyed first, while the files are
// still there.
class TemplateRules : public ::testing::Test {
protected:
    // The types have to be registered before a load meets their names in a file.
    void SetUp() override {
        RegisterMarks();
        Hooks().lines.clear();
    }
    // The instance of `json` saved as "Case", or null after checking the load failed with `error`.
    SceneObject* Load(const std::string& json, const char* error = nullptr) {
        // Each call overwrites the same file, so the cache is dropped before loading. Otherwise
        // the template of the previous case could come back under the name "Case".
        content.Write("Case.json", json);
        Templates::ClearCache();
        // Has to exist before the load to catch what the load logs.
        LogCapture log;
        auto t = Templates::Load("Case");
        // A refusal must name both the file and the reason. These are expectations rather than
        // assertions, so one wrong case is reported with its JSON and the caller's loop goes on.
        if (error) {
            EXPECT_FALSE(t) << json;
            EXPECT_TRUE(log.HasError("Case.json")) << json;
            EXPECT_TRUE(log.HasError(error))
                << json << " -> " << (log.Entries().empty() ? "no error" : log.Entries()[0].text);
            return nullptr;
        }
        // A load that fails unexpectedly is recorded here and still returns null, so callers that
        // use the instance assert on it first.
        EXPECT_TRUE(t) << json << " -> " << (log.Entries().empty() ? "" : log.Entries()[0].text);
        return t ? Templates::Instantiate(*t) : nullptr;
    }
    TempContent content;
    Engine engine{{.deterministic = true, .headless = true}};
};

// Compares each axis with a small tolerance, because scaled and rotated results carry float
// rounding.
void ExpectNear(glm::vec3 got, glm::vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-5) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5) << what;
}
} // namespace

TEST_F(TemplateRules, ScaleAndDisabledComponentsReachTheInstance) {
    // Written once for the whole test: Load clears the cache but leaves this file in place. The
    // cases nest it, and the check at the end uses its Tip.
    content.Write("Part.json", R"({"name": "Part", "scale": [2, 2, 2],
      "components": [{"type": "Rec", "enabled": false}], "children": [{"name": "Tip", "position": [1, 0, 0]}]})");
    struct Case {
        const char* json;
        const char* object; // path of the object to check inside the instance
        glm::vec3 scale;
        bool enabled;
    };
    const Case cases[] = {
        {R"({"name": "A", "scale": [1, 2, 3], "components": [{"type": "Rec", "enabled": false}]})",
         "",
         {1, 2, 3},
         false},
        {R"({"name": "A", "components": [{"type": "Rec"}]})", "", {1, 1, 1}, true},
        {R"({"template": "Part"})", "", {2, 2, 2}, false},
        // The instance's own scale and flags win over the nested file's.
        {R"({"template": "Part", "scale": [3, 1, 1], "components": [{"type": "Rec", "enabled": true}]})",
         "",
         {3, 1, 1},
         true},
        {R"({"name": "Outer", "children": [{"template": "Part", "name": "P",
            "overrides": [{"path": "Tip", "scale": [5, 5, 5], "components": [{"type": "Rec", "enabled": false}]}]}]})",
         "P/Tip",
         {5, 5, 5},
         false},
    };
    // Each case checks the stored values first and then runs a frame, since a flag could be stored
    // correctly and still have no effect on what runs.
    for (const auto& c : cases) {
        SceneObject* root = Load(c.json);
        ASSERT_TRUE(root) << c.json;
        SceneObject* o = *c.object ? root->FindChild(c.object) : root;
        ASSERT_TRUE(o) << c.json;
        ExpectNear(o->GetTransform().LocalScale(), c.scale, c.json);
        auto* rec = o->GetComponent<Recorder>();
        ASSERT_TRUE(rec) << c.json;
        EXPECT_EQ(rec->Enabled(), c.enabled) << c.json;
        // Drops what loading and creation may have written, so that the lines read below come from
        // this one frame.
        Hooks().lines.clear();
        engine.RunFrame();
        // What the player sees: a switched-off component does not run.
        bool ran = false;
        for (const auto& line : Hooks().lines)
            ran |= line.starts_with("rec:frame");
        EXPECT_EQ(ran, c.enabled) << c.json;
        // All recorders share the journal. An enabled one left alive from this case would make a
        // later disabled case look as if it had run, so the instance is destroyed and a frame
        // passes before the next load.
        engine.Destroy(root);
        engine.RunFrame();
    }
    // A scaled parent carries its children with it.
    SceneObject* part = Load(R"({"template": "Part"})");
    ASSERT_TRUE(part);
    // Tip sits at local x 1 under a scale of 2, so its world x is 1 * 2 = 2.
    ExpectNear(part->FindChild("Tip")->GetTransform().Position(), {2, 0, 0}, "Tip under a parent scaled 2");
}

TEST_F(TemplateRules, EulerAnglesTurnZThenXThenYForPosesAndFields) {
    // Where the object's own right (+X), up (+Y) and forward (+Z) point after the turn, worked by hand:
    // the Z turn first, then X, then Y. Each case turns two axes, so every pair's order is pinned.
    struct Case {
        glm::vec3 degrees;
        glm::vec3 right, up, forward;
    };
    // Take {90, 90, 0}: the X turn sends up from +Y to +Z, then the Y turn sends +Z to +X, so up
    // ends at (1, 0, 0). With Y first, up would stay +Y and then end at +Z, so the wrong order
    // shows.
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, {{90, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {{90, 90, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
        {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{90, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        // One string feeds both the object's rotation and the m_Turn field, so the two are read
        // from identical numbers. std::to_string writes 90 as 90.000000, which is a valid JSON
        // number.
        const std::string angles = "[" + std::to_string(c.degrees.x) + ", " + std::to_string(c.degrees.y) +
                                   ", " + std::to_string(c.degrees.z) + "]";
        SceneObject* o = Load(R"({"name": "R", "rotation": )" + angles +
                              R"(, "components": [{"type": "Mark", "m_Turn": )" + angles + "}]}");
        ASSERT_TRUE(o) << angles;
        const glm::quat pose = o->GetTransform().LocalRotation();
        const glm::quat field = o->GetComponent<Mark>()->m_Turn;
        for (const auto& [q, what] : {std::pair{pose, "rotation "}, std::pair{field, "m_Turn "}}) {
            // Compares where the axes end up instead of the quaternion's numbers, because q and -q
            // are the same turn with opposite signs.
            ExpectNear(q * glm::vec3(1, 0, 0), c.right, what + angles + " right");
            ExpectNear(q * glm::vec3(0, 1, 0), c.up, what + angles + " up");
            ExpectNear(q * glm::vec3(0, 0, 1), c.forward, what + angles + " forward");
        }
    }
}

TEST_F(TemplateRules, VectorsNeedExactlyTheirNumberOfNumbers) {
    struct Case {
        const char* json;
        // Part of the logged message. For the object's own pose it quotes the key, for a component
        // field it names type and field.
        const char* error; // null: loads
    };
    const Case cases[] = {
        {R"({"name": "R", "position": [1, 2, 3], "rotation": [0, 0, 0], "scale": [1, 1, 1]})", nullptr},
        {R"({"name": "R", "position": [1, 2, 3, 4]})", "\"position\" must be [x, y, z]"},
        {R"({"name": "R", "position": [1, 2]})", "\"position\" must be [x, y, z]"},
        {R"({"name": "R", "rotation": [0, 90, 0, 1]})", "\"rotation\" must be [x, y, z]"},
        {R"({"name": "R", "scale": [1, 1, 1, 1]})", "\"scale\" must be [x, y, z]"},
        {R"({"name": "R", "scale": [1, "1", 1]})", "\"scale\" must be [x, y, z]"},
        {R"({"name": "R", "children": [{"name": "C", "position": 3}]})",
         "R/C: \"position\" must be [x, y, z]"},
        {R"({"name": "R", "components": [{"type": "Mark", "m_Offset": [1, 2, 3], "m_Size": [1, 2]}]})",
         nullptr},
        {R"({"name": "R", "components": [{"type": "Mark", "m_Offset": [1, 2, 3, 4]}]})",
         "Mark.m_Offset: expected an array of 3 numbers"},
        {R"({"name": "R", "components": [{"type": "Mark", "m_Offset": [1, 2]}]})",
         "Mark.m_Offset: expected an array of 3 numbers"},
        {R"({"name": "R", "components": [{"type": "Mark", "m_Size": [1, 2, 3]}]})",
         "Mark.m_Size: expected an array of 2 numbers"},
        {R"({"name": "R", "components": [{"type": "Mark", "m_Turn": [0, 90, 0, 1]}]})",
         "Mark.m_Turn: expected an array of 3 numbers"},
        {R"({"name": "R", "components": [{"type": "Mark", "m_Offset": [1, true, 3]}]})",
         "expected numbers in the array"},
    };
    // The returned instance is not needed here: Load itself checks that the case was accepted, or
    // refused with this message.
    for (const auto& c : cases)
        Load(c.json, c.error);
    // Being accepted is not enough, so this last file checks that the numbers reach the instance
    // in order.
    SceneObject* o =
        Load(R"({"name": "R", "position": [1, 2, 3], "components": [{"type": "Mark", "m_Size": [4, 5]}]})");
    ASSERT_TRUE(o);
    ExpectNear(o->GetTransform().LocalPosition(), {1, 2, 3}, "position");
    EXPECT_EQ(o->GetComponent<Mark>()->m_Size, glm::vec2(4, 5));
}

TEST_F(TemplateRules, EachPathStepNamesAChildNeverADeeperNode) {
    // Root > A > (B, C), then Root > B: the deeper "A/B" comes first in the file, so a search that
    // looked past the children would find it before the direct "B".
    auto tree = [](const std::string& from, const std::string& ref) {
        // Builds one node with a Mark. Only the node whose path equals from gets an m_Target, so
        // one reference is under test in each tree. The path is passed by hand and must match
        // where the node is nested below.
        auto node = [&](const std::string& name, const std::string& path, Json children) {
            Json mark = {{"type", "Mark"}};
            if (path == from) mark["m_Target"] = ref;
            return Json{
                {"name", name}, {"components", Json::array({mark})}, {"children", std::move(children)}};
        };
        return node("Root", "",
                    Json::array({node("A", "A",
                                      Json::array({node("B", "A/B", Json::array()),
                                                   node("C", "A/C", Json::array())})),
                                 node("B", "B", Json::array())}))
            .dump();
    };
    struct Case {
        const char* from;
        const char* ref;
        const char* lands; // path of the object referred to; null: refused at load
    };
    // A plain step goes down to a direct child, ".." goes up, "." stays, and a leading "/" starts
    // at the root. From A/C, "../../B" goes up to A, up to Root, then down to B. From the root,
    // ".." is refused because there is no parent.
    const Case cases[] = {
        {"", "B", "B"},     {"", "A/B", "A/B"},    {"", "C", nullptr},      {"", "B/C", nullptr},
        {"A", "B", "A/B"},  {"A", "../B", "B"},    {"A", "/B", "B"},        {"A/C", "../B", "A/B"},
        {"A/C", "/B", "B"}, {"A/C", "B", nullptr}, {"A/C", "../../B", "B"}, {"", "..", nullptr},
        {"B", ".", "B"},    {"B", "C", nullptr},   {"A/B", "/", ""},
    };
    for (const auto& c : cases) {
        const std::string what = std::string("from \"") + c.from + "\" to \"" + c.ref + "\"";
        SceneObject* root = Load(tree(c.from, c.ref), c.lands ? nullptr : "names no object");
        if (!c.lands) continue;
        ASSERT_TRUE(root) << what;
        SceneObject* holder = *c.from ? root->FindChild(c.from) : root;
        ASSERT_TRUE(holder) << what;
        // Checks the test's own lookup: if FindChild returned another node of the same name, the
        // reference read below would belong to the wrong holder.
        ASSERT_EQ(PathOf(holder), c.from) << what;
        SceneObject* target = holder->GetComponent<Mark>()->m_Target.Get();
        ASSERT_TRUE(target) << what;
        EXPECT_EQ(PathOf(target), c.lands) << what;
    }
    // Overrides take the same paths.
    content.Write("Arm.json", tree("", "A/B"));
    Load(R"({"name": "R", "children": [{"template": "Arm", "overrides": [{"path": "C", "active": false}]}]})",
         "override path \"C\" names nothing");
}

TEST_F(TemplateRules, AComponentReferenceNeedsThatComponentOnTheObject) {
    // Each case points Root's m_Peer (a Mark) or m_Sub (a SubMark) at one of these children.
    const char* children = R"([
      {"name": "Plain"},
      {"name": "Tagged", "components": [{"type": "Tag"}, {"type": "Rec"}]},
      {"name": "Sub", "components": [{"type": "Tag"}, {"type": "SubMark"}]},
      {"name": "Both", "components": [{"type": "Tag"}, {"type": "Mark"}]},
      {"name": "Off", "components": [{"type": "Mark", "enabled": false}]},
      {"template": "Bare", "name": "Given", "components": [{"type": "Mark"}]},
      {"template": "Bare", "name": "Overridden", "overrides": [{"path": "Inner", "components": [{"type": "Mark"}]}]}
    ])";
    // Needed before the first load, because the child list nests Bare in every case.
    content.Write("Bare.json", R"({"name": "Bare", "children": [{"name": "Inner"}]})");
    struct Case {
        const char* field;
        const char* ref;
        const char* lands; // the object whose Mark it holds; null: refused at load
    };
    const Case cases[] = {
        {"m_Peer", "Plain", nullptr},      {"m_Peer", "Tagged", nullptr},
        {"m_Peer", "Sub", "Sub"},                                    // a SubMark is a Mark
        {"m_Peer", "Both", "Both"},        {"m_Peer", "Off", "Off"}, // switched off is still there
        {"m_Peer", "Given", "Given"},      {"m_Peer", "Overridden/Inner", "Overridden/Inner"},
        {"m_Peer", "Overridden", nullptr}, {"m_Sub", "Sub", "Sub"},
        {"m_Sub", "Both", nullptr}, // a Mark is not a SubMark
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.field) + " -> " + c.ref;
        // The field decides which component Root carries: Needy owns m_Sub, Mark owns m_Peer.
        const bool onNeedy = std::string(c.field) == "m_Sub";
        const std::string json = std::string(R"({"name": "Root", "components": [{"type": ")") +
                                 (onNeedy ? "Needy" : "Mark") + R"(", ")" + c.field + R"(": ")" + c.ref +
                                 R"("}], "children": )" + children + "}";
        SceneObject* root = Load(json, c.lands ? nullptr : "has no component of type");
        if (!c.lands) continue;
        ASSERT_TRUE(root) << what;
        // The two references yield different pointer types, so one branch is cast to Component* to
        // give the conditional a common type.
        Component* held = onNeedy ? static_cast<Component*>(root->GetComponent<Needy>()->m_Sub.Get())
                                  : root->GetComponent<Mark>()->m_Peer.Get();
        ASSERT_TRUE(held) << what;
        EXPECT_EQ(PathOf(&held->Object()), c.lands) << what;
        EXPECT_TRUE(dynamic_cast<Mark*>(held))
            << what << ": the reference holds the Mark, not the Tag before it";
    }
}
