// The floss on the shipped morsels, driven by a finger: drag it onto a morsel and it snaps into the
// gap; only a finger moving left runs the flossing and draws the morsel out; when the clip has run
// to its end the morsel pops out under physics and counts, once.
#include "ToolFixture.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/input/DragMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Template.h"
#include "game/app/Const.h"
#include "game/level/LevelExtend.h"
#include "game/tools/floss/FlossController.h"
#include "game/tools/floss/Meat.h"
#include "game/ui/Localizes.h"

using namespace tooltest;

namespace {

// Morsels sit on the plane z = 0 facing the camera; the floss works just in front of them.
constexpr float FLOSS_Z = -0.014f;
constexpr glm::vec3 REST{0.25f, 0.8f, FLOSS_Z};
const glm::vec3 PATH{-0.07f, 0.02f, -0.05f}; // where a stroke draws a morsel, from its start

class Floss : public ToolFixture {
protected:
    std::vector<std::string> events; // floss_snapped and morsel_out, as "kind morsel [done/count]"
    int m_events = 0;

    void SetUp() override {
        ToolFixture::SetUp();
        m_events = wag::Events::AddListener([this](std::string_view kind, const wag::Json& f) {
            if (kind == "floss_snapped")
                events.push_back("snapped " + f["morsel"].get<std::string>());
            else if (kind == "morsel_out")
                events.push_back("out " + f["morsel"].get<std::string>() + " " +
                                 std::to_string(f["done"].get<int>()) + "/" +
                                 std::to_string(f["count"].get<int>()));
        });
    }
    void TearDown() override {
        wag::Events::RemoveListener(m_events);
        ToolFixture::TearDown();
    }

    static Json Morsel(const std::string& name, glm::vec2 at, const std::string& kind = "Pea") {
        return {{"template", "Game/Tools/Parts/FlossMorsel" + kind},
                {"name", name},
                {"position", Vec({at.x, at.y, 0})},
                {"overrides", Json::array({{{"path", "Target"}, {"position", Vec(PATH)}}})}};
    }
    static Json Tool(const std::string& path = "Game/Tools/Tool 17") {
        return {{"template", path},
                {"name", "Tool"},
                {"position", Vec(REST)},
                {"components", Json::array({{{"type", "FlossController"},
                                             {"m_CameraPosition", Vec(SceneText::CAMERA)},
                                             {"m_CameraRotation", Vec({0, 0, 0})},
                                             {"m_CameraFov", 60}},
                                            {{"type", "LimitScript"},
                                             {"minX", -3},
                                             {"maxX", 3},
                                             {"minY", -2},
                                             {"maxY", 4},
                                             {"minZ", -3},
                                             {"maxZ", 3}}})}};
    }
    // Two morsels, one left and one right, and the floss below them.
    static SceneText Scene(const std::string& tool = "Game/Tools/Tool 17") {
        SceneText s;
        s.Add(Morsel("Morsel 1", {-0.1f, 1.0f}))
            .Add(Morsel("Morsel 2", {0.1f, 1.0f}, "Kibble"))
            .Add(Tool(tool));
        return s;
    }
    void Start(const SceneText& s) {
        StartRun();
        events.clear();
        Build(s);
        Seconds(1.2); // the slide in and the camera
        journal.clear();
    }

    FlossController& Root() { return *static_cast<FlossController*>(tool.Get()); }
    Meat* MeatOf(const std::string& name) {
        wag::SceneObject* o = engine->FindByName(name);
        return o ? o->GetComponent<Meat>() : nullptr;
    }
    glm::vec3 GapOf(const std::string& name) {
        const Meat* m = MeatOf(name);
        return m && m->flossPos() ? m->flossPos()->GetTransform().Position() : glm::vec3(0);
    }
    // How far along its path a morsel is, 0 at its start.
    float Along(const std::string& name) {
        const Meat* m = MeatOf(name);
        if (!m) return -1;
        return glm::distance(m->GetTransform().Position(), m->m_StartPos) / glm::length(PATH);
    }
    // Drags the floss from where it is onto a morsel's gap and lets go.
    void DragOnto(const std::string& name) {
        Press(Screen(tool->GetTransform().Position()));
        Glide(Screen(GapOf(name)), 12);
        Frames(10);
        Release();
    }
    // A press, then one finger step a frame by each of `steps` pixels (x), then a release.
    // `each` sees the clip's time before and after every step.
    void Stroke(const std::vector<float>& steps, const std::function<void(float, float, float)>& each = {},
                bool release = true) {
        glm::vec2 at{420, 700};
        Press(at);
        for (float dx : steps) {
            const float before = Root().AnimTime();
            at.x += dx;
            Glide(at, 1);
            if (each) each(dx, before, Root().AnimTime());
        }
        if (release) Release();
    }
    static std::vector<float> Left(int frames, float px = -6) {
        return std::vector<float>(size_t(frames), px);
    }
};

TEST_F(Floss, EachMorselIsDrawnOutByLeftStrokesAndCountsOnce) {
    for (const char* path : {"Game/Tools/Tool 17", "Game/Tools/Tool 28"}) {
        SCOPED_TRACE(path);
        Start(Scene(path));
        ASSERT_EQ(Root().countMeat, 2);
        EXPECT_EQ(Root().doneMeat, 0);

        DragOnto("Morsel 1");
        EXPECT_EQ(events, (std::vector<std::string>{"snapped Morsel 1"}));
        EXPECT_NEAR(glm::distance(tool->GetTransform().Position(), GapOf("Morsel 1")), 0, 1e-4f)
            << "the floss sits in the gap";
        EXPECT_FALSE(engine->FindByName("Morsel 1")->CompareTag(Meat::TAG));
        EXPECT_EQ(Count("vibrate"), 1u);
        EXPECT_EQ(Count("sfx sfx_casing"), 1u);
        EXPECT_EQ(Count("tutorial " + Localizes::GetString(Const::TUT_17_2)), 1u);
        EXPECT_FALSE(Root().GetComponent<wag::DragMover>()->Enabled()) << "the floss stays in its gap";

        // Two thirds of the clip: the morsel is that far along its path, and nothing counts yet.
        Stroke(Left(40));
        EXPECT_NEAR(Along("Morsel 1"), Root().AnimTime(), 1.5f / 60);
        EXPECT_GT(Root().AnimTime(), 0.5f);
        EXPECT_EQ(Root().doneMeat, 0);

        journal.clear();
        Stroke(Left(30));
        EXPECT_EQ(events.back(), "out Morsel 1 1/2");
        EXPECT_EQ(Root().doneMeat, 1);
        EXPECT_EQ(Root().AnimTime(), 0) << "the clip stopped at its end";
        EXPECT_EQ(Count("vibrate"), 1u);
        EXPECT_EQ(Count("sfx sfx_casing"), 1u);
        EXPECT_TRUE(Root().GetComponent<wag::DragMover>()->Enabled()) << "free to go to the next one";
        EXPECT_FALSE(tool->done);

        // It pops out to the left and falls, and is cleared away.
        wag::Ref<Meat> first = MeatOf("Morsel 1");
        const glm::vec3 start = first->m_StartPos;
        Seconds(0.5);
        ASSERT_TRUE(first);
        EXPECT_LT(first->GetTransform().Position().x, start.x + PATH.x);
        EXPECT_LT(first->GetTransform().Position().y, start.y - 0.2f);
        Seconds(Meat::CLEAR_AFTER);
        EXPECT_FALSE(first) << "cleared away";

        DragOnto("Morsel 2");
        Stroke(Left(70));
        EXPECT_EQ(events, (std::vector<std::string>{"snapped Morsel 1", "out Morsel 1 1/2",
                                                    "snapped Morsel 2", "out Morsel 2 2/2"}));
        EXPECT_TRUE(tool->done);
        Stroke(Left(70));
        EXPECT_EQ(events.size(), 4u) << "nothing more to count";
        EXPECT_EQ(Root().doneMeat, 2);
    }
}

// Only a finger that moved left since the last frame runs the clip: every held frame is checked.
TEST_F(Floss, OnlyAFingerMovingLeftRunsTheFloss) {
    struct Case {
        const char* name;
        std::vector<float> steps;
    };
    const std::vector<Case> cases = {
        {"still", std::vector<float>(20, 0.0f)},
        {"right", std::vector<float>(20, 6.0f)},
        {"left", Left(20)},
        {"left then right",
         [] {
             auto s = Left(10);
             s.insert(s.end(), 10, 6.0f);
             return s;
         }()},
        {"zigzag", {-5, 5, -5, 5, -5, 5, 0, -1, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Scene());
        DragOnto("Morsel 1");
        int lefts = 0;
        Stroke(c.steps, [&](float dx, float before, float after) {
            EXPECT_EQ(after > before, dx < 0) << "step " << dx << " at " << before;
            lefts += dx < 0;
        });
        EXPECT_NEAR(Root().AnimTime(), float(lefts) / 60, 1e-3f);
        // The morsel keeps to the clip: where it stands is how far the clip has run.
        EXPECT_NEAR(Along("Morsel 1"), Root().AnimTime(), 1.5f / 60);
        EXPECT_EQ(Root().doneMeat, 0);
    }
}

// A stroke that ends early leaves the clip and the morsel where they are; the next leftward
// movement goes on from there, and the morsel only pops at the clip's end.
TEST_F(Floss, AShortStrokePausesAndTheNextGoesOn) {
    Start(Scene());
    DragOnto("Morsel 1");
    Stroke(Left(25));
    const float paused = Root().AnimTime();
    const glm::vec3 at = MeatOf("Morsel 1")->GetTransform().Position();
    ASSERT_GT(paused, 0);
    Seconds(1);
    EXPECT_EQ(Root().AnimTime(), paused);
    EXPECT_EQ(MeatOf("Morsel 1")->GetTransform().Position(), at);

    Stroke({-6, -6, -6, -6, -6});
    EXPECT_NEAR(Root().AnimTime(), paused + 5.0f / 60, 1e-3f) << "on from the pause, not from the start";
    Stroke(Left(28));
    EXPECT_EQ(Root().doneMeat, 0) << "58 of the clip's 60 frames";
    Stroke(Left(3));
    EXPECT_EQ(Root().doneMeat, 1);
}

// A morsel that was snapped to is not taken again, even back in its gap; and while one morsel is
// flossed the floss takes no other.
TEST_F(Floss, ASnappedMorselIsNotTakenAgain) {
    Start(Scene());
    DragOnto("Morsel 1");
    Stroke(Left(70));
    ASSERT_EQ(Root().doneMeat, 1);
    // Put it back as it was, and sweep the floss across it.
    Meat* first = MeatOf("Morsel 1");
    auto* body = first->GetComponent<wag::Rigidbody>();
    body->m_IsKinematic = true;
    first->GetTransform().SetPosition(first->m_StartPos);
    Frames(2);
    const glm::vec3 gap = GapOf("Morsel 1");
    Press(Screen(tool->GetTransform().Position()));
    Glide(Screen(gap + glm::vec3(0.08f, 0, 0)), 8);
    Glide(Screen(gap), 8);
    Frames(10);
    const glm::vec3 past = gap + glm::vec3(-0.05f, 0, 0);
    Glide(Screen(past), 6);
    Release();
    EXPECT_NEAR(glm::distance(tool->GetTransform().Position(), past), 0, 2e-3f)
        << "the floss followed the finger";
    EXPECT_EQ(events, (std::vector<std::string>{"snapped Morsel 1", "out Morsel 1 1/2"}));

    // Snapped to the second; a finger held on it cannot drag the floss over the first.
    DragOnto("Morsel 2");
    Press(Screen(GapOf("Morsel 2")));
    Glide(Screen(GapOf("Morsel 1")), 12);
    Release();
    EXPECT_NEAR(glm::distance(tool->GetTransform().Position(), GapOf("Morsel 2")), 0, 1e-4f);
    EXPECT_EQ(events.back(), "snapped Morsel 2");
}

// Morsels in neighbouring gaps, both under the floss at once: it takes one, and the other only once
// the first is out, so neither is lost.
TEST_F(Floss, NeighbouringMorselsAreTakenOneAfterTheOther) {
    StartRun();
    SceneText s;
    s.Add(Morsel("Morsel A", {0.1f, 1.0f})).Add(Morsel("Morsel B", {0.125f, 1.0f})).Add(Tool());
    Start(s);
    DragOnto("Morsel A");
    ASSERT_EQ(events.size(), 1u);
    const std::string first = events[0].substr(std::string("snapped ").size());
    const std::string second = first == "Morsel A" ? "Morsel B" : "Morsel A";
    Stroke(Left(62)); // let go as it pops, so the floss stays by the other one
    Seconds(0.2);
    EXPECT_EQ(events,
              (std::vector<std::string>{"snapped " + first, "out " + first + " 1/2", "snapped " + second}));
    Stroke(Left(70));
    EXPECT_EQ(events.back(), "out " + second + " 2/2");
    EXPECT_TRUE(tool->done);
}

// Broken content says where it is broken, and a morsel that could never be flossed is left out of
// the count so the task still ends.
TEST_F(Floss, BadContentIsNamed) {
    {
        wag::LogCapture log;
        SceneText s;
        s.Add(Morsel("Morsel 1", {-0.1f, 1.0f}));
        s.Add({{"name", "Loose"},
               {"tag", "Meat"},
               {"position", Vec({0.1f, 1.0f, 0})},
               {"components", Json::array({{{"type", "Meat"}, {"m_Target", "Target"}},
                                           {{"type", "SphereCollider"}, {"m_Radius", 0.014}}})},
               {"children", Json::array({{{"name", "Target"}}})}});
        s.Add({{"name", "Crumb"}, {"tag", "Meat"}, {"position", Vec({0.3f, 1.2f, 0})}});
        s.Add(Tool());
        Start(s);
        EXPECT_TRUE(log.HasError("Meat on \"Loose\": field \"m_FlossPos\" is not set"));
        EXPECT_TRUE(log.HasError("\"Crumb\" is tagged \"Meat\" but has no collider"));
        EXPECT_EQ(Root().countMeat, 1);
        DragOnto("Morsel 1");
        Stroke(Left(70));
        EXPECT_TRUE(tool->done) << "the good morsel was all there was to do";
    }
    {
        wag::LogCapture log;
        SceneText s;
        Json bad = Morsel("Morsel 1", {-0.1f, 1.0f});
        bad["components"] = Json::array({{{"type", "Meat"}, {"m_Target", "Nope"}}});
        s.Add(bad).Add(Tool());
        auto tmpl = wag::Templates::FromText(s.Text(), "fixture");
        EXPECT_FALSE(tmpl && wag::Templates::Instantiate(*tmpl));
        EXPECT_TRUE(log.HasError("m_Target")) << "names the field";
    }
    {
        wag::LogCapture log;
        SceneText s;
        s.Add(Tool());
        Start(s);
        EXPECT_TRUE(log.HasError("the level has no morsel tagged \"Meat\""));
        EXPECT_TRUE(tool->done) << "nothing to wait for";
    }
    {
        wag::LogCapture log;
        SceneText s = Scene();
        Json& floss = s.children.back();
        floss["components"].push_back({{"type", "ClipPlayer"}, {"m_Clip", "Game/Tools/Anim/TickIdle"}});
        Start(s);
        EXPECT_TRUE(log.HasError("FlossController on \"Tool\": its ClipPlayer has no clip \"xia rang\""));
    }
}

// The shipped floss and its levels: both tools load clean with their icon and a clip that stops at
// its end (a looping one would never count a morsel), and every morsel of levels 17 and 21 has its
// gap at the floss's own depth, so dragging there never drifts.
TEST_F(Floss, TheShippedFlossAndItsLevelsLoadClean) {
    glm::vec3 eye{0}, rest{0};
    for (const char* path : {"Game/Tools/Tool 17", "Game/Tools/Tool 28"}) {
        SCOPED_TRACE(path);
        wag::LogCapture log;
        wag::SceneObject* root = InstantiateShippedTool(path);
        ASSERT_TRUE(root);
        auto* floss = root->GetComponent<FlossController>();
        ASSERT_TRUE(floss);
        auto* anim = root->GetComponent<wag::ClipPlayer>();
        ASSERT_TRUE(anim && anim->State(FlossController::CLIP));
        EXPECT_EQ(anim->State(FlossController::CLIP)->EffectiveWrap(), wag::WrapMode::Once);
        EXPECT_FALSE(anim->m_PlayAutomatically);
        eye = floss->m_CameraPosition;
        rest = root->GetTransform().Position();
        engine->Destroy(root);
        Frames(1);
        EXPECT_FALSE(log.HasError()) << (log.Entries().empty() ? "" : log.Entries().front().text);
    }
    const glm::vec3 forward{0, 0, 1}; // the close-up looks straight along +Z
    for (int level : {17, 21}) {
        SCOPED_TRACE("Level " + std::to_string(level));
        wag::LogCapture log;
        wag::SceneObject* root = InstantiateShipped("Level/Level " + std::to_string(level));
        ASSERT_TRUE(root);
        auto* extend = root->GetComponent<LevelExtend>();
        ASSERT_TRUE(extend);
        EXPECT_EQ(std::count(extend->toolList.begin(), extend->toolList.end(), ::ToolType::FLOSS), 1);
        const auto morsels = root->GetComponentsInChildren<Meat>();
        EXPECT_GE(morsels.size(), 2u);
        for (const Meat* m : morsels) {
            ASSERT_TRUE(m->flossPos()) << m->Name();
            EXPECT_TRUE(m->Object().CompareTag(Meat::TAG)) << m->Name();
            EXPECT_NEAR(glm::dot(m->flossPos()->GetTransform().Position() - eye, forward),
                        glm::dot(rest - eye, forward), 1e-3f)
                << m->Name();
        }
        engine->Destroy(root);
        Frames(1);
        EXPECT_FALSE(log.HasError()) << (log.Entries().empty() ? "" : log.Entries().front().text);
    }
}

} // namespace
