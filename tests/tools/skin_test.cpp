// The skin tools' rules: the share a ChannelCounter reads over painted surfaces, the callus
// thresholds, and the acne extractor and the callus remover driven by a finger on the shipped paw.
#include "ToolFixture.h"

#include "engine/core/Engine.h"
#include "engine/input/DragMover.h"
#include "engine/paint/ChannelCounterComponent.h"
#include "engine/paint/PaintSphereComponent.h"
#include "engine/paint/PaintableMesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RopeRenderer.h"
#include "game/tools/skin/AcneRemoverController.h"
#include "game/tools/skin/AcneScript.h"
#include "game/tools/skin/CallusRemoverController.h"
#include "game/tools/skin/ChannelCounter.h"
#include "game/tools/skin/RopeLengthCursor.h"
#include "game/ui/Localizes.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace tooltest;

namespace {

// Two equal floors: one painted all green and blue, one left clear.
class ChannelShare : public ::testing::Test {
protected:
    wag::ChannelCounterComponent* Floor(const char* name, wag::Color paint) {
        wag::SceneObject* o = engine.CreateObject(name);
        auto* r = o->AddComponent<wag::MeshRenderer>();
        r->m_Mesh = "plane";
        auto* p = o->AddComponent<wag::PaintableMesh>();
        p->m_Width = p->m_Height = 16;
        auto* counter = o->AddComponent<wag::ChannelCounterComponent>();
        engine.RunFrame();
        p->ResetPaint(paint);
        return counter;
    }
    wag::Engine engine{{.deterministic = true, .headless = true}};
};

TEST_F(ChannelShare, ReadsTheChosenChannelOverTheListOrEveryCounter) {
    wag::Ref<wag::ChannelCounterComponent> painted = Floor("Painted", {0, 1, 1, 1});
    wag::Ref<wag::ChannelCounterComponent> clear = Floor("Clear", {0, 0, 0, 0});
    auto* share = engine.CreateObject("Tool")->AddComponent<ChannelCounter>();
    engine.RunFrame();

    struct Case {
        std::vector<wag::Ref<wag::ChannelCounterComponent>> counters;
        int channel;
        bool inverse;
        float ratio;
    };
    const std::vector<Case> cases = {
        {{}, 1, false, 0.5f},     // empty: every counter in the scene
        {{painted}, 1, false, 1}, // only the list
        {{clear}, 1, false, 0},   //
        {{painted, clear}, 2, false, 0.5f},
        {{painted}, 1, true, 0},  // inverse counts the unset texels
        {{clear}, 1, true, 1},    //
        {{}, 0, false, 0},        // red was never painted
        {{}, 3, true, 0.5f},      // alpha, inverse
        {{painted}, 4, false, 0}, // no such channel: nothing is set
        {{painted}, -1, true, 1}, // ... so every texel is unset
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        share->Counters() = cases[i].counters;
        share->SetChannel(cases[i].channel);
        share->SetInverse(cases[i].inverse);
        EXPECT_FLOAT_EQ(share->GetChannelRatio(), cases[i].ratio) << "case " << i;
    }

    // A listed counter that has gone counts as nothing; it does not widen the list to the scene.
    share->Counters() = {clear};
    engine.Destroy(&clear->Object());
    engine.RunFrame();
    share->SetChannel(1);
    share->SetInverse(false);
    EXPECT_EQ(share->GetChannelRatio(), 0);
    share->Counters().clear();
    EXPECT_FLOAT_EQ(share->GetChannelRatio(), 1) << "the painted floor is all that is left";
}

TEST(ChannelShareEmpty, NothingCountedReadsZero) {
    wag::Engine engine{{.deterministic = true, .headless = true}};
    auto* share = engine.CreateObject("Tool")->AddComponent<ChannelCounter>();
    share->SetInverse(true);
    EXPECT_EQ(share->GetChannelRatio(), 0);
}

TEST(CallusThreshold, FollowsHowManyCallusesThereAreAndTheBigOnesName) {
    struct Case {
        std::vector<std::string_view> names;
        float threshold;
    };
    const std::vector<Case> cases = {
        {{"Dem_thit_to(breakable)"}, 0.587f},
        {{"Callus"}, 0.079f},
        {{"Callus", "Dem_thit_to(breakable)"}, 0.089f},
        {{"A", "B"}, 0.089f},
        {{}, 0.25f}, // the template's own value
        {{"A", "B", "C"}, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CallusRemoverController::Threshold(c.names, 0.25f), c.threshold) << c.names.size();
}

// --- the extractor and the remover on level 18's held-up paw, seen from the level camera

Json LevelNode(int level, const std::string& name) {
    std::ifstream in(std::string(WAGWELL_RESOURCES_DIR) + "/Level/Level " + std::to_string(level) + ".json");
    const Json file = Json::parse(in);
    for (const Json& child : file["children"])
        if (child.value("name", "") == name) return child;
    ADD_FAILURE() << "level " << level << " has no \"" << name << "\"";
    return Json::object();
}

class SkinTools : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        m_events = wag::Events::AddListener([this](std::string_view kind, const wag::Json& f) {
            if (kind == "pimple_locked") journal.push_back("locked " + f["pimple"].get<std::string>());
            if (kind == "acne_core_out") journal.push_back("core out " + f["pimple"].get<std::string>());
            if (kind == "callus_dust") journal.push_back(f["on"].get<bool>() ? "dust on" : "dust off");
            if (kind == "callus_removed") {
                journal.push_back("callus removed");
                removedAt = f["share"].get<float>();
            }
        });
    }
    void TearDown() override {
        wag::Events::RemoveListener(m_events);
        ToolFixture::TearDown();
    }
    // The level camera, the paw and its lamp as level 18 has them, the tool, and `extra` nodes.
    // `before` runs in the fresh engine before the scene is made.
    void Start(const std::string& toolPath, std::vector<Json> extra = {},
               const std::function<void()>& before = {}) {
        StartRun();
        if (before) before();
        SceneText s;
        s.children[0]["position"] = Vec({0, 2.45f, -4.0f});
        s.children[0]["rotation"] = Vec({15, 0, 0});
        s.children[0]["components"][0]["m_FieldOfView"] = 58;
        s.Add(LevelNode(18, "Skin Paw")).Add(LevelNode(18, "Skin Lamp"));
        for (Json& node : extra)
            s.Add(std::move(node));
        s.Add({{"template", toolPath}, {"name", "Tool"}});
        Build(s);
        Seconds(1.2); // the slide in
        shown = journal;
        journal.clear();
    }
    bool Shown(const char* key) const {
        return std::count(shown.begin(), shown.end(), "tutorial " + Localizes::GetString(key)) == 1;
    }
    std::vector<std::string> shown; // the journal while the tool came in
    float removedAt = -1;           // the rubbed share the callus went at
    glm::vec3 ToolAt() const { return tool->GetTransform().Position(); }
    int m_events = 0;
};

class Extractor : public SkinTools {
protected:
    AcneScript& Pimple() { return *Find("Pimple")->GetComponent<AcneScript>(); }
    float Core() { return Pimple().cursor->RestLength(); }
    float HoleY() { return Find("Pimple/Hole")->GetTransform().LocalScale().y; }
    bool At(const std::string& point) { return glm::distance(ToolAt(), WorldOf(point)) < 1e-4f; }
    void Lock() {
        DragToolOver(WorldOf("Pimple/Hole"));
        Release();
        Seconds(0.2);
    }
};

TEST_F(Extractor, LocksOntoThePimpleThenAHeldFingerSqueezesTheCoreOut) {
    Start("Game/Tools/Tool 18");
    EXPECT_TRUE(Shown("TUT_18"));
    const float start = Core();
    EXPECT_GT(start, 0);

    Lock();
    EXPECT_EQ(journal, (std::vector<std::string>{"vibrate", "sfx sfx_casing", "locked Pimple",
                                                 "tutorial " + Localizes::GetString("TUT_18_2")}));
    EXPECT_TRUE(Pimple().canActive);
    EXPECT_TRUE(At("Pimple/Release"));
    EXPECT_FALSE(tool->GetComponent<wag::DragMover>()->Enabled());
    // Locked: a drag no longer moves it.
    Press(Screen(ToolAt()));
    Glide(Screen(ToolAt()) + glm::vec2(150, 0), 10);
    EXPECT_TRUE(At("Pimple/Press")) << "the press squeezes instead";
    EXPECT_FLOAT_EQ(HoleY(), AcneScript::PRESSED_Y);
    EXPECT_EQ(Count("sfx sfx_acne"), 1u);
    const float pressed = Core();
    EXPECT_NEAR(pressed - start, 10 * AcneScript::GROW_SPEED / 60, 0.02f)
        << "ten frames held: a sixth of a second";

    Release();
    EXPECT_TRUE(At("Pimple/Release"));
    EXPECT_FLOAT_EQ(HoleY(), AcneScript::RELEASED_Y);
    EXPECT_FALSE(Pimple().isActive);
    const float released = Core();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Core(), released) << "no growth while the finger is up";
    EXPECT_FALSE(tool->done);

    // Held on: the core passes CORE_OUT after (CORE_OUT - length) / GROW_SPEED seconds.
    Press(Screen(ToolAt()));
    const int frames = int(std::ceil((AcneScript::CORE_OUT - released) / AcneScript::GROW_SPEED * 60));
    Frames(frames - 2);
    EXPECT_FALSE(Pimple().isDone);
    Frames(3);
    EXPECT_TRUE(Pimple().isDone);
    EXPECT_FALSE(Pimple().isActive) << "the core stops growing once it is out";
    EXPECT_TRUE(Find("Pimple/Head")->GetComponent<wag::Rigidbody>()) << "the core's tip drops";
    EXPECT_EQ(Count("core out Pimple"), 1u);
    const glm::vec3 tip = WorldOf("Pimple/Head");
    Seconds(0.25);
    EXPECT_FALSE(tool->done) << "0.3 s after the core is out";
    EXPECT_LT(WorldOf("Pimple/Head").y, tip.y) << "falling";
    Seconds(0.1);
    EXPECT_TRUE(tool->done);
    Release();
    EXPECT_TRUE(At("Pimple/Press")) << "a release after the core is out does nothing";
    Seconds(3);
    EXPECT_NEAR(HoleY(), 0, 1e-4f) << "the pore has closed";
    EXPECT_EQ(Count("core out Pimple"), 1u);
}

TEST_F(Extractor, APressAfterTheCoreIsOutStillSqueezesAndGrowsIt) {
    Start("Game/Tools/Tool 30"); // the golden one works the same
    Lock();
    Press(Screen(ToolAt()));
    ASSERT_TRUE(RunUntil([&] { return Pimple().isDone; }, 3));
    Release();
    journal.clear();
    Press(Screen(ToolAt()));
    EXPECT_TRUE(Pimple().isActive);
    EXPECT_TRUE(At("Pimple/Press"));
    EXPECT_EQ(Count("sfx sfx_acne"), 1u);
    const float before = Core();
    Frames(6);
    EXPECT_GT(Core(), before);
    Release();
    EXPECT_TRUE(Pimple().isActive) << "the release after the core is out is ignored";
}

TEST_F(Extractor, PressesBeforeItLocksAndDragsBesideThePimpleDoNothing) {
    Start("Game/Tools/Tool 18");
    const float start = Core();
    // Beside the pimple, well clear of its pore, over something of another pimple that is no pore.
    const glm::vec3 beside = WorldOf("Pimple/Hole") + glm::vec3(0.09f, -0.06f, 0);
    wag::SceneObject* decoy = engine->CreateObject("Decoy");
    decoy->GetTransform().SetPosition(beside);
    auto* other = decoy->AddComponent<AcneScript>();
    decoy->AddComponent<wag::SphereCollider>([](wag::SphereCollider& c) { c.m_Radius = 0.03f; });
    DragToolOver(beside);
    Release();
    Press(Screen(ToolAt()) + glm::vec2(0, 200));
    Seconds(0.5);
    Release();
    EXPECT_FALSE(Pimple().canActive);
    EXPECT_FALSE(other->canActive) << "only a pore locks the extractor";
    EXPECT_EQ(Core(), start);
    EXPECT_EQ(Count("sfx sfx_acne"), 0u);
    EXPECT_TRUE(tool->GetComponent<wag::DragMover>()->Enabled());
    // Activate and Deactivate are there for template events.
    Pimple().Activate();
    Frames(3);
    EXPECT_GT(Core(), start);
    Pimple().Deactivate();
    const float now = Core();
    Frames(3);
    EXPECT_EQ(Core(), now);
}

class Remover : public SkinTools {
protected:
    // The remover's painting sphere, carried on its root.
    wag::PaintSphereComponent* Brush() {
        return tool->Object().GetComponentInChildren<wag::PaintSphereComponent>(true);
    }
    CallusRemoverController& Own() { return *static_cast<CallusRemoverController*>(tool.Get()); }
    float Share() { return tool->GetComponent<ChannelCounter>()->GetChannelRatio(); }
    // Rows back and forth across the callus (its plane spans its size), at the remover's depth.
    void Scrub(int rows, float reach = 0.55f, glm::vec3 shift = {0, 0, 0}) {
        // The rows are worked out first: the callus may go while they are rubbed.
        const wag::SceneObject* patch = Find("Dem_thit_to(breakable)");
        const auto* shape = patch->GetComponent<wag::MeshRenderer>();
        const wag::Transform& t = patch->GetTransform();
        std::vector<glm::vec3> ends;
        for (int row = 0; row < rows; ++row) {
            const float v = rows > 1 ? reach * (2.0f * float(row) / float(rows - 1) - 1.0f) : 0.0f;
            const float side = row % 2 == 0 ? 1.0f : -1.0f;
            ends.push_back(t.TransformPoint({-side * reach * shape->m_Size.x, 0, v * shape->m_Size.z}) +
                           shift);
            ends.push_back(t.TransformPoint({side * reach * shape->m_Size.x, 0, v * shape->m_Size.z}) +
                           shift);
        }
        Press(Screen(ToolAt()));
        for (size_t i = 0; i < ends.size(); i += 2) {
            Glide(Screen(ends[i]), 8);
            Glide(Screen(ends[i + 1]), 20);
        }
        Release();
    }
};

TEST_F(Remover, RubbingTheCallusRaisesTheShareWithDustUntilTheCallusGoes) {
    // A loose sphere at the root of the scene would paint by itself: it is switched off, and back
    // on once the callus is gone; one under a parent is left alone. The smooth skin under
    // "Dem thit tach le" is switched on then.
    Start(
        "Game/Tools/Tool 12",
        {{{"name", "Held Brush"},
          {"position", Vec({5, 5, 5})},
          {"components", Json::array({{{"type", "PaintSphere"}}})}},
         {{"name", "Dem thit tach le"},
          {"position", Vec({5, 5, 5})},
          {"children",
           Json::array({{{"name", "Smooth"},
                         {"components", Json::array({{{"type", "MeshRenderer"}, {"m_Mesh", "plane"}},
                                                     {{"type", "PaintableMesh"}, {"enabled", false}}})}}})}}},
        [this] {
            wag::SceneObject* loose = engine->CreateObject("Loose Brush");
            loose->GetTransform().SetPosition({5, 5, 5});
            loose->AddComponent<wag::PaintSphereComponent>();
        });
    EXPECT_TRUE(Shown("TUT_15"));
    EXPECT_FALSE(Find("Loose Brush")->ActiveInHierarchy());
    EXPECT_TRUE(Find("Held Brush")->ActiveInHierarchy());
    EXPECT_TRUE(Brush()->Object().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Own().m_countCallus, CallusRemoverController::BIG_SHARE);
    EXPECT_EQ(Share(), 0);

    Scrub(1);
    const float some = Share();
    EXPECT_GT(some, 0.1f);
    EXPECT_LT(some, CallusRemoverController::BIG_SHARE) << "one row is not enough";
    EXPECT_EQ(Count("dust on"), 1u);
    EXPECT_EQ(journal.back(), "dust off") << "no dust once the share stops growing";
    EXPECT_GE(Count("vibrate"), 1u);
    EXPECT_FALSE(tool->done);
    EXPECT_TRUE(Find("Dem_thit_to(breakable)"));
    EXPECT_FALSE(Own().ps->EmissionEnabled());

    Scrub(7);
    ASSERT_TRUE(RunUntil([&] { return tool->done; }, 1));
    EXPECT_GE(removedAt, CallusRemoverController::BIG_SHARE);
    EXPECT_LT(removedAt, CallusRemoverController::BIG_SHARE + 0.05f)
        << "in the first frame past the threshold";
    EXPECT_EQ(Count("callus removed"), 1u);
    Frames(1);
    EXPECT_FALSE(engine->FindByName("Dem_thit_to(breakable)", true)) << "the callus is destroyed";
    EXPECT_TRUE(Find("Loose Brush")->ActiveInHierarchy());
    EXPECT_FALSE(Find("Held Brush")->ActiveInHierarchy()) << "every collected sphere is flipped";
    EXPECT_FALSE(Brush()->Object().ActiveInHierarchy()) << "the remover stops painting";
    EXPECT_TRUE(Find("Dem thit tach le/Smooth")->GetComponent<wag::PaintableMesh>()->Enabled());
    EXPECT_FALSE(Own().ps->EmissionEnabled());
}

TEST_F(Remover, RubbingBesideTheCallusMakesNoProgress) {
    Start("Game/Tools/Tool 12");
    Scrub(8, 0.55f, {0.0f, -0.09f, 0.0f}); // over the fur below the pad, never crossing it
    Seconds(0.5);
    EXPECT_EQ(Share(), 0);
    EXPECT_EQ(Count("dust on"), 0u);
    EXPECT_FALSE(tool->done);
}

TEST_F(Remover, TheThresholdFollowsTheCallusesInTheScene) {
    Json second = LevelNode(18, "Skin Paw");
    second["name"] = "Second Paw";
    second["position"] = Vec({3, 0, 0});
    Start("Game/Tools/Tool 12", {second});
    EXPECT_FLOAT_EQ(Own().m_countCallus, CallusRemoverController::TWO_SHARE);
}

// Bad content is caught where it is written: at load, naming the file and the field, or when the
// tool starts, saying what the level lacks, never by a task that silently cannot be finished.
TEST_F(SkinTools, BadContentSaysWhatIsWrong) {
    struct Case {
        Json component;
        std::string error;
    };
    const std::vector<Case> atLoad = {
        {{{"type", "AcneScript"}, {"heads", "Head"}}, "heads"},
        {{{"type", "AcneScript"}, {"head", "Nowhere"}}, "head"},
        {{{"type", "CallusRemoverController"}, {"ps", "Nowhere"}}, "ps"},
        {{{"type", "ChannelCounter"}, {"channel", "red"}}, "channel"},
        {{{"type", "CasingControler"}, {"countCase", 4}}, "countCase"}, // counted, never given
        {{{"type", "CasingScript"}, {"m_TargetPosition", 2}}, "m_TargetPosition"},
        {{{"type", "RopeLengthCursor"}, {"m_Unit", "small"}}, "m_Unit"},
    };
    for (const Case& c : atLoad) {
        wag::LogCapture log;
        const Json file = {{"name", "Bad"}, {"components", Json::array({c.component})}};
        EXPECT_FALSE(wag::Templates::FromText(file.dump(), "bad-skin")) << c.error;
        EXPECT_TRUE(log.HasError("bad-skin")) << c.error;
        EXPECT_TRUE(log.HasError(c.error)) << c.error;
    }

    struct Running {
        std::string tool;
        Json scene; // besides the tool
        std::string error;
    };
    const std::vector<Running> whenRunning = {
        {"Game/Tools/Tool 18", Json::array(), "no pimple"},
        {"Game/Tools/Tool 18",
         Json::array({{{"name", "Pimple"}, {"components", Json::array({{{"type", "AcneScript"}}})}}}),
         "\"Pimple\" has no core"},
        {"Game/Tools/Tool 12", Json::array(), "no object tagged \"Callus\""},
    };
    for (const Running& r : whenRunning) {
        wag::LogCapture log;
        StartRun();
        SceneText s;
        for (const Json& node : r.scene)
            s.Add(node);
        s.Add({{"template", r.tool}, {"name", "Tool"}});
        Build(s);
        Frames(2);
        EXPECT_TRUE(log.HasError(r.error)) << r.error;
    }

    // Covers with no cover to put on.
    wag::LogCapture log;
    StartRun();
    SceneText s;
    s.Add({{"name", "Tool"}, {"components", Json::array({{{"type", "CasingControler"}}})}});
    Build(s);
    Frames(2);
    EXPECT_TRUE(log.HasError("holds no cover"));
}

} // namespace
