// Fields a base class declares once, set from templates on every type derived from it.
#include "TempContent.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace wag;
using namespace wag::test;

namespace {
// A tool family's shared part, never placed by itself.
struct Tool : Component {
    float m_Power = 0;
    ObjectRef m_Tip;
    int sharpened = 0;
    void Sharpen() { ++sharpened; }
    virtual int Kind() const = 0;
};
// A polymorphic first base puts Tool (and its Component) at an offset inside Brush, so a setter that
// skipped the cast adjustment would write over `ticks`.
struct Counter {
    virtual ~Counter() = default;
    int ticks = 7;
};
struct Brush : Counter, Tool {
    int m_Width = 0;
    int Kind() const override { return 1; }
};
struct Sander : Brush {
    std::string m_Grit;
};
// Has a member of the same name, but does not take Tool's fields.
struct Loner : Component {
    float m_Power = 0;
};

void RegisterTool() {
    TypeRegistry::RegisterBase<Tool>().Field("m_Power", &Tool::m_Power).Field("m_Tip", &Tool::m_Tip);
}
void RegisterTools() {
    TypeRegistry::Register<Brush>("Brush")
        .Base<Tool>()
        .Field("m_Width", &Brush::m_Width)
        .Field("m_Ticks", &Brush::ticks) // a base's member named straight on the derived type
        .Operation("Sharpen", &Brush::Sharpen);
    TypeRegistry::Register<Sander>("Sander").Base<Brush>().Field("m_Grit", &Sander::m_Grit);
    TypeRegistry::Register<Loner>("Loner");
}

const char* const KIT = R"({"name": "Kit", "components": [
    {"type": "Brush", "m_Power": 2.5, "m_Tip": "Tip", "m_Width": 3}],
  "children": [
    {"name": "Tip"},
    {"name": "Fine", "components": [{"type": "Sander", "m_Power": 4, "m_Tip": "/Tip", "m_Width": 1, "m_Grit": "P120", "m_Ticks": 3}]}]})";

class InheritedFields : public ::testing::Test {
protected:
    SceneObject* LoadKit() {
        content.Write("Kit.json", KIT);
        Templates::ClearCache();
        LogCapture log;
        auto t = Templates::Load("Kit");
        EXPECT_TRUE(t) << (log.Entries().empty() ? "" : log.Entries()[0].text);
        return t ? Templates::Instantiate(*t) : nullptr;
    }
    TempContent content;
    Engine engine{{.deterministic = true, .headless = true}};
};
} // namespace

TEST_F(InheritedFields, BaseFieldsLandInTheBaseMembers) {
    RegisterTool();
    RegisterTools();
    SceneObject* kit = LoadKit();
    ASSERT_TRUE(kit);
    SceneObject* tip = kit->FindChild("Tip");

    auto* brush = kit->GetComponent<Brush>();
    ASSERT_TRUE(brush);
    const Tool& asTool = *brush;
    EXPECT_EQ(asTool.m_Power, 2.5f);
    EXPECT_EQ(asTool.m_Tip.Get(), tip);
    EXPECT_EQ(brush->m_Width, 3);
    EXPECT_EQ(brush->ticks, 7) << "nothing written beside the base";
    EXPECT_TRUE(brush->CallOperation("Sharpen"));
    EXPECT_EQ(brush->sharpened, 1);
    EXPECT_EQ(brush->ticks, 7);

    // Two steps up: Sander takes Brush's fields, and Brush takes Tool's.
    auto* sander = kit->FindChild("Fine")->GetComponent<Sander>();
    ASSERT_TRUE(sander);
    EXPECT_EQ(static_cast<const Tool&>(*sander).m_Power, 4.0f);
    EXPECT_EQ(sander->m_Tip.Get(), tip);
    EXPECT_EQ(sander->m_Width, 1);
    EXPECT_EQ(sander->m_Grit, "P120");
    EXPECT_EQ(sander->ticks, 3);
}

TEST_F(InheritedFields, ABaseMayRegisterAfterItsDerivedTypes) {
    // Folders register in any order: a tool folder may run before the one holding its base.
    struct Late : Component {
        int m_Late = 0;
    };
    struct Early : Late {};
    TypeRegistry::Register<Early>("Early").Base<Late>();
    const char* json = R"({"name": "R", "components": [{"type": "Early", "m_Late": 9}]})";
    content.Write("Early.json", json);
    {
        LogCapture log;
        EXPECT_FALSE(Templates::Load("Early"));
        EXPECT_TRUE(log.HasError("unknown field \"m_Late\" on Early"));
    }
    TypeRegistry::RegisterBase<Late>().Field("m_Late", &Late::m_Late);
    auto t = Templates::Load("Early");
    ASSERT_TRUE(t);
    EXPECT_EQ(Templates::Instantiate(*t)->GetComponent<Early>()->m_Late, 9);
}

TEST_F(InheritedFields, OnlyTypesThatNameTheBaseTakeItsFields) {
    RegisterTool();
    RegisterTools();
    struct Case {
        const char* component;
        const char* error;
    };
    const Case cases[] = {
        {R"({"type": "Loner", "m_Power": 1})", "unknown field \"m_Power\" on Loner"},
        {R"({"type": "Brush", "m_Grit": "P80"})",
         "unknown field \"m_Grit\" on Brush"}, // fields go down, not up
        {R"({"type": "Sander", "m_Bogus": 1})", "unknown field \"m_Bogus\" on Sander"},
        {R"({"type": "Sander", "m_Power": "lots"})", "Sander.m_Power: expected a number"},
        {R"({"type": "Brush", "m_Tip": "Nowhere"})", "Brush.m_Tip: reference \"Nowhere\" names no object"},
    };
    for (const auto& c : cases) {
        content.Write("Broken.json", std::string(R"({"name": "R", "components": [)") + c.component + "]}");
        Templates::ClearCache();
        LogCapture log;
        EXPECT_FALSE(Templates::Load("Broken")) << c.component;
        EXPECT_TRUE(log.HasError(c.error))
            << c.component << " -> " << (log.Entries().empty() ? "no error" : log.Entries()[0].text);
    }

    // Registering a type again starts it afresh, bases too.
    TypeRegistry::Register<Brush>("Brush").Field("m_Width", &Brush::m_Width);
    content.Write("Broken.json", R"({"name": "R", "components": [{"type": "Brush", "m_Power": 1}]})");
    Templates::ClearCache();
    LogCapture log;
    EXPECT_FALSE(Templates::Load("Broken"));
    EXPECT_TRUE(log.HasError("unknown field \"m_Power\" on Brush"));
}

TEST_F(InheritedFields, ANameRegisteredAgainForAnotherTypeForgetsTheOldOne) {
    RegisterTool();
    RegisterTools();
    struct Holder : Component {
        Ref<Brush> m_Brush;
    };
    TypeRegistry::Register<Holder>("Holder").Field("m_Brush", &Holder::m_Brush);
    const char* json = R"({"name": "R", "components": [{"type": "Holder", "m_Brush": "B"}],
                           "children": [{"name": "B", "components": [{"type": "Swap"}]}]})";
    content.Write("Swap.json", json);
    TypeRegistry::Register<Loner>("Swap");
    {
        LogCapture log;
        EXPECT_FALSE(Templates::Load("Swap")) << "a Loner is no Brush";
    }
    // Now "Swap" makes Sanders, which are Brushes: the check asks the new type, not the old one.
    TypeRegistry::Register<Sander>("Swap").Base<Brush>();
    auto t = Templates::Load("Swap");
    ASSERT_TRUE(t);
    EXPECT_TRUE(Templates::Instantiate(*t)->GetComponent<Holder>()->m_Brush.Get());

    // And a derived type taking the name of its own base does not make the base its own base.
    TypeRegistry::Register<Brush>("Swap");
    TypeRegistry::Register<Sander>("Swap").Base<Brush>();
    content.Write("Broken.json", R"({"name": "R", "components": [{"type": "Swap", "m_Nothing": 1}]})");
    LogCapture log;
    EXPECT_FALSE(Templates::Load("Broken"));
    EXPECT_TRUE(log.HasError("unknown field \"m_Nothing\" on Swap"));
}
