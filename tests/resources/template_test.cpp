/*
 * Follows template files from JSON to live objects: a test writes files into a temporary content
 * folder, loads one by name, instantiates it in a headless engine and compares the objects with
 * what the file said. The Probe component carries the field values and references being checked,
 * and is registered before each test so that loading can find it by name. Files that others nest
 * or refer to are written before the load that needs them. Refused files are checked through the
 * captured log.
 */
#include "TempContent.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace wag;
using namespace wag::test;

namespace {
// The values have gaps, so reading a name by its place in the list would show: BANDAGE would come
// out as 1 instead of 15.
enum class Slot { SOAP = 5, BANDAGE = 15 };

struct Probe : Component {
    int m_Count = 0;
    float m_Speed = 0;
    bool m_On = false;
    std::string m_Label;
    Slot m_Slot = Slot::SOAP;
    glm::vec3 m_Offset{0};
    Color m_Tint;
    ObjectRef m_Target;
    Ref<Probe> m_Peer;
    std::vector<ObjectRef> m_Points;
    std::vector<AssetRef<Template>> m_Tools;
    // Set in OnCreate when m_Count is already non-zero at that moment. A file has to give m_Count
    // a value other than 0 for this to prove anything.
    bool createdWithFields = false;

protected:
    void OnCreate() override { createdWithFields = m_Count != 0; }
};

void RegisterProbe() {
    TypeRegistry::Register<Probe>("Probe")
        .Field("m_Count", &Probe::m_Count)
        .Field("m_Speed", &Probe::m_Speed)
        .Field("m_On", &Probe::m_On)
        .Field("m_Label", &Probe::m_Label)
        .Field("m_Slot", &Probe::m_Slot)
        .Field("m_Offset", &Probe::m_Offset)
        .Field("m_Tint", &Probe::m_Tint)
        .Field("m_Target", &Probe::m_Target)
        .Field("m_Peer", &Probe::m_Peer)
        .Field("m_Points", &Probe::m_Points)
        .Field("m_Tools", &Probe::m_Tools);
    // The JSON names slots by these strings. A name outside the list, such as SPOON in the
    // validation test, is refused.
    EnumNames::Register(typeid(Slot), {{"SOAP", 5}, {"BANDAGE", 15}});
}

class Templates_ : public ::testing::Test {
protected:
    void SetUp() override { RegisterProbe(); }
    TempContent content;
    Engine engine{{.deterministic = true, .headless = true}};
};
} // namespace

TEST_F(Templates_, FieldsOfEveryKindAreSetBeforeCreate) {
    // Kit names this file in m_Tools, and a load refuses a resource that is missing, so it has to
    // be there first.
    content.Write("Game/Tools/Tool 5.json", R"({"name": "Soap"})");
    content.Write("Kit.json", R"({
      "name": "Kit", "tag": "Tool", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [{"type": "Probe", "m_Count": 4, "m_Speed": 1.5, "m_On": true, "m_Label": "hi",
                      "m_Slot": "BANDAGE", "m_Offset": [1, 0, 0], "m_Tint": "#FF000080",
                      "m_Target": "Arm/Hand", "m_Peer": "Arm", "m_Points": [".", "Arm", "/Arm/Hand"],
                      "m_Tools": ["Game/Tools/Tool 5"]}],
      "children": [{"name": "Arm", "components": [{"type": "Probe"}],
                    "children": [{"name": "Hand", "active": false}]}]
    })");
    auto t = Templates::Load("Kit");
    ASSERT_TRUE(t);
    SceneObject* o = Templates::Instantiate(*t);
    auto* p = o->GetComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->createdWithFields);
    EXPECT_EQ(o->Tag(), "Tool");
    EXPECT_EQ(o->Layer(), 3);
    EXPECT_NEAR(o->GetTransform().Position().y, 2, 1e-5);
    EXPECT_EQ(p->m_Slot, Slot::BANDAGE);
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(p->m_Tint.a, 128 / 255.0f, 1e-4);
    SceneObject* hand = o->FindChild("Arm/Hand");
    ASSERT_TRUE(hand);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(p->m_Target.Get(), hand);
    // The file names the object Arm, and the reference resolves to the Probe on it.
    EXPECT_EQ(p->m_Peer.Get(), o->FindChild("Arm")->GetComponent<Probe>());
    ASSERT_EQ(p->m_Points.size(), 3u);
    // "." is the object that holds the component, here the root.
    EXPECT_EQ(p->m_Points[0].Get(), o);
    EXPECT_EQ(p->m_Points[2].Get(), hand);
    ASSERT_EQ(p->m_Tools.size(), 1u);
    // Called before the first Get on the tool reference, the point where the path has to become a
    // loaded Template.
    RegisterTemplateLoader();
    ASSERT_TRUE(p->m_Tools[0].Get());
    EXPECT_EQ(p->m_Tools[0].Get()->Nodes()[0].name, "Soap");

    // A second instance gets its own references.
    SceneObject* o2 = Templates::Instantiate(*t);
    // Both instances come from the same loaded template, so a target pointer kept in the template
    // would lead back to the first instance's Hand.
    EXPECT_EQ(o2->GetComponent<Probe>()->m_Target.Get(), o2->FindChild("Arm/Hand"));
}

TEST_F(Templates_, ValidationErrorsNameTheFileAndThePath) {
    struct Case {
        const char* json;
        const char* expect;
    };
    const Case cases[] = {
        {R"({"name": "R", "components": [{"type": "Nope"}]})", "unknown component \"Nope\""},
        {R"({"name": "R", "children": [{"name": "C", "components": [{"type": "Probe", "m_Bogus": 1}]}]})",
         "R/C: unknown field \"m_Bogus\""},
        {R"({"name": "R", "components": [{"type": "Probe", "m_Target": "Missing/Child"}]})",
         "reference \"Missing/Child\" names no object"},
        {R"({"name": "R", "components": [{"type": "Probe", "m_Peer": "C"}], "children": [{"name": "C"}]})",
         "has no component"},
        {R"({"name": "R", "components": [{"type": "Probe", "m_Count": "four"}]})", "expected a number"},
        {R"({"name": "R", "components": [{"type": "Probe", "m_Slot": "SPOON"}]})", "unknown name \"SPOON\""},
        {R"({"name": "R", "components": [{"type": "Probe", "m_Tools": ["Game/Tools/Tool 99"]}]})",
         "missing resource \"Game/Tools/Tool 99\""},
        {R"({"name": "R", "children": [{"template": "Absent"}]})", "missing or invalid template \"Absent\""},
        {R"({"name": "R", "children": [{"template": "Bad"}]})", "includes itself"},
        {R"({"name": "R", )", "not valid JSON"},
    };
    // Has to exist before the loop. Broken nests Bad, which nests Bad again, and the load must
    // report that instead of going round forever.
    content.Write("Bad.json", R"({"name": "B", "children": [{"template": "Bad"}]})");
    for (const auto& c : cases) {
        content.Write("Broken.json", c.json);
        // Every case reuses the name Broken, so a cached result must not answer for the new text.
        Templates::ClearCache();
        LogCapture log;
        EXPECT_FALSE(Templates::Load("Broken")) << c.json;
        EXPECT_TRUE(log.HasError("Broken.json")) << c.json;
        EXPECT_TRUE(log.HasError(c.expect))
            << c.json << " -> " << (log.Entries().empty() ? "" : log.Entries()[0].text);
    }
    // No such file was written, so the message can only be checked for the name that was asked
    // for.
    LogCapture log;
    EXPECT_FALSE(Templates::Load("Nowhere"));
    EXPECT_TRUE(log.HasError("Nowhere"));
}

TEST_F(Templates_, NestedTemplatesWithOverridesAndRemappedReferences) {
    // The two references point at each other: the root at Head, and Head at "/". Both have to stay
    // within the worm when the file is nested.
    content.Write("Parts/Worm.json", R"({
      "name": "Worm", "tag": "Worm",
      "components": [{"type": "Probe", "m_Count": 1, "m_Target": "Head"}],
      "children": [{"name": "Head", "components": [{"type": "Probe", "m_Target": "/"}]}]
    })");
    // Worm A takes the file's components as they are, while Worm B changes its root directly and
    // its Head through an override. "/Worm A" in that override starts at Level's root, unlike the
    // "/" inside the worm file.
    content.Write("Level.json", R"({
      "name": "Level",
      "children": [
        {"name": "Hole"},
        {"template": "Parts/Worm", "name": "Worm A", "position": [1, 0, 0]},
        {"template": "Parts/Worm", "name": "Worm B",
         "components": [{"type": "Probe", "m_Count": 2}],
         "overrides": [{"path": "Head", "active": false,
                        "components": [{"type": "Probe", "m_Label": "b", "m_Peer": "/Worm A"}]}]},
        {"name": "Boss", "components": [{"type": "Probe", "m_Points": ["../Worm B/Head", "/Worm A/Head"]}]}
      ]
    })");
    auto t = Templates::Load("Level");
    ASSERT_TRUE(t);
    SceneObject* level = Templates::Instantiate(*t);
    SceneObject* a = level->FindChild("Worm A");
    SceneObject* b = level->FindChild("Worm B");
    ASSERT_TRUE(a && b);
    // The nested template's own references point inside its own instance.
    EXPECT_EQ(a->GetComponent<Probe>()->m_Target.Get(), a->FindChild("Head"));
    EXPECT_EQ(b->GetComponent<Probe>()->m_Target.Get(), b->FindChild("Head"));
    EXPECT_EQ(a->FindChild("Head")->GetComponent<Probe>()->m_Target.Get(), a)
        << "\"/\" is the worm file's root";
    // Overrides win and their references resolve in the outer file.
    EXPECT_EQ(a->GetComponent<Probe>()->m_Count, 1);
    EXPECT_EQ(b->GetComponent<Probe>()->m_Count, 2);
    SceneObject* bHead = b->FindChild("Head");
    EXPECT_FALSE(bHead->ActiveSelf());
    EXPECT_EQ(bHead->GetComponent<Probe>()->m_Label, "b");
    // The override gives Head only a label and a peer, so the target from the worm file survives
    // and still means this worm's root.
    EXPECT_EQ(bHead->GetComponent<Probe>()->m_Target.Get(), b);
    EXPECT_EQ(bHead->GetComponent<Probe>()->m_Peer.Get(), a->GetComponent<Probe>());
    auto& pts = level->FindChild("Boss")->GetComponent<Probe>()->m_Points;
    ASSERT_EQ(pts.size(), 2u);
    // From Boss, ".." goes up to Level, then down through Worm B to its Head.
    EXPECT_EQ(pts[0].Get(), bHead);
    EXPECT_EQ(pts[1].Get(), a->FindChild("Head"));
    EXPECT_NEAR(a->GetTransform().LocalPosition().x, 1, 1e-6);
    // Level gives Worm A no tag, so this one comes from the nested file's root.
    EXPECT_EQ(a->Tag(), "Worm");
}

TEST_F(Templates_, InstanceUnderAParentKeepsLocalOrWorldPose) {
    content.Write("Tool.json", R"({"name": "Tool", "position": [0, 1, 0]})");
    auto t = Templates::Load("Tool");
    ASSERT_TRUE(t);
    SceneObject* holder = engine.CreateObject("Tools");
    holder->GetTransform().SetPosition({5, 0, 0});
    // The file's position counts as local here: holder x 5 plus local x 0 gives world x 5.
    EXPECT_NEAR(Templates::Instantiate(*t, holder)->GetTransform().Position().x, 5, 1e-5);
    // With true, the file's position is kept as the world position, so x stays 0 although the
    // object still hangs under the holder at 5.
    SceneObject* w = Templates::Instantiate(*t, holder, true);
    EXPECT_NEAR(w->GetTransform().Position().x, 0, 1e-5);
    EXPECT_EQ(w->Parent(), holder);
}
