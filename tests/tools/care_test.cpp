// The perfume against smell clouds, the healing cream on a paw pad, and the vacuum against hopping
// fleas, each with its shipped template in a small scene: the camera looks along +Z at the plane
// z = 0 where the clouds, pads and fleas are; the perfume and the vacuum are turned so that their
// reach goes along +Z.
#include "ToolFixture.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/DragMover.h"
#include "engine/paint/PaintableMesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/app/Const.h"
#include "game/tools/care/CreamControler.h"
#include "game/tools/care/MayHutBuiController.h"
#include "game/tools/care/PerfumeController.h"
#include "game/tools/care/Thoi.h"
#include "game/tools/pests/FleaController.h"
#include "game/tools/pests/FleaData.h"
#include "game/ui/Localizes.h"

using namespace tooltest;

namespace {

constexpr float REACH_Z = -0.3f; // where the perfume and the vacuum hang, in front of the plane

// The events the care tools raise, as journal lines.
class Care : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        m_events = wag::Events::AddListener([this](std::string_view kind, const wag::Json& f) {
            if (kind == "smell_cleared") journal.push_back("cleared " + f["cloud"].get<std::string>());
            if (kind == "germs_sprayed") journal.push_back("germs " + f["cloud"].get<std::string>());
            if (kind == "perfume_ready") journal.push_back("perfume ready");
            if (kind == "cream_soaked") journal.push_back("soaked");
            if (kind == "cream_hand_ready") journal.push_back("hand ready");
            if (kind == "flea_caught") journal.push_back("caught " + f["flea"].get<std::string>());
        });
    }
    void TearDown() override {
        wag::Events::RemoveListener(m_events);
        ToolFixture::TearDown();
    }
    static Json WideLimit() {
        return {{"type", "LimitScript"},
                {"minX", -3},
                {"maxX", 3},
                {"minY", -2},
                {"maxY", 4},
                {"minZ", -3},
                {"maxZ", 3}};
    }
    // A shipped tool that reaches along its -Y, turned to reach along +Z from in front of the plane.
    static Json Reaching(const std::string& path, glm::vec2 at, Json own) {
        return {{"template", path},
                {"name", "Tool"},
                {"position", Vec({at.x, at.y, REACH_Z})},
                {"rotation", Vec({-90, 0, 0})},
                {"components", Json::array({std::move(own), WideLimit()})}};
    }
    void MoveTool(glm::vec2 xy) { tool->GetTransform().SetPosition({xy.x, xy.y, REACH_Z}); }
    bool Done() const { return tool && tool->done; }

private:
    int m_events = 0;
};

// --- the perfume

class Perfume : public Care {
protected:
    static Json Cloud(const std::string& name, glm::vec2 at, float rate) {
        return {{"template", "Game/Tools/Parts/CareSmellCloud"},
                {"name", name},
                {"position", Vec({at.x, at.y, 0})},
                {"components", Json::array({{{"type", "ParticleSystem"}, {"m_EmissionRate", rate}}})}};
    }
    void Make(std::vector<std::pair<glm::vec2, float>> clouds, bool reachingBox = false) {
        SceneText s;
        for (size_t i = 0; i < clouds.size(); ++i)
            s.Add(Cloud("Cloud " + std::to_string(i + 1), clouds[i].first, clouds[i].second));
        Json node = Reaching("Game/Tools/Tool 10", {1.5f, 1},
                             {{"type", "PerfumeController"},
                              {"m_CameraPosition", Vec({0.1f, 1.1f, -2.1f})},
                              {"m_CameraRotation", Vec({0, 0, 0})},
                              {"m_CameraFov", 50}});
        // Even a spray box the template left reaching from the start waits for the view.
        if (reachingBox) node["components"].push_back({{"type", "BoxCollider"}, {"m_IsTrigger", true}});
        s.Add(node);
        Build(s);
    }
    PerfumeController& Bottle() { return static_cast<PerfumeController&>(*tool); }
    Thoi& Smell(int i) { return *Find("Cloud " + std::to_string(i))->GetComponent<Thoi>(); }
    // Until the close view has settled and the spray can reach the clouds.
    void WaitReady() {
        ASSERT_TRUE(RunUntil([&] { return Count("perfume ready") == 1; }, 3));
    }
};

// A cloud thins by a quarter particle a second each step the spray stays in it, and counts as
// cleared in the step its rate meets 0: then its particles start at 1 - 0.005 per step.
TEST_F(Perfume, ACloudClearsAfterItsRateInQuarterSteps) {
    struct Case {
        float rate;
        float alphaWhenCleared;
    };
    for (const Case c : {Case{10, 0.8f}, Case{2.5f, 0.95f}}) {
        SCOPED_TRACE(c.rate);
        StartRun();
        Make({{{0, 1}, c.rate}});
        WaitReady();
        MoveTool({0, 1});
        float rateSeen = -1;
        const int listener = wag::Events::AddListener([&](std::string_view kind, const wag::Json&) {
            if (kind == "smell_cleared") rateSeen = Smell(1).rate;
        });
        ASSERT_TRUE(RunUntil([&] { return Count("cleared Cloud 1") == 1; }, 5));
        wag::Events::RemoveListener(listener);
        EXPECT_EQ(rateSeen, 0) << "cleared in the step the rate meets 0, not before";
        Thoi& smell = Smell(1);
        EXPECT_NEAR(smell.alpha, c.alphaWhenCleared, 1e-4f);
        auto* ps = smell.m_ps.Get();
        ASSERT_TRUE(ps);
        EXPECT_EQ(ps->EmissionRate(), 0);
        const wag::ParticleGradient over = ps->LifetimeGradient();
        EXPECT_TRUE(ps->m_ColorOverLifetime);
        EXPECT_NEAR(over.start.a, c.alphaWhenCleared, 1e-4f);
        EXPECT_EQ(over.end.a, 0);
        EXPECT_NEAR(over.start.g, 0.43f, 1e-6f);
        EXPECT_TRUE(Done()) << "its only cloud is gone";
    }
}

// Before the field-of-view tween ends the spray reaches nothing; the camera goes to the close view,
// not back to the level's, and the hint shows first.
TEST_F(Perfume, TheSprayReachesNothingUntilTheViewHasSettled) {
    Make({{{0, 1}, 10}}, true);
    for (int i = 0; i < 50; ++i) { // held over the cloud while it still slides in
        MoveTool({0, 1});
        Frames(1);
    }
    EXPECT_EQ(Smell(1).rate, 10);
    EXPECT_EQ(Count("germs Cloud 1"), 0u);
    ASSERT_TRUE(RunUntil(
        [&] {
            MoveTool({0, 1});
            return Count("perfume ready") == 1;
        },
        1));
    MoveTool({0, 1});
    Frames(3);
    EXPECT_EQ(Count("germs Cloud 1"), 1u);
    EXPECT_LT(Smell(1).rate, 10);
    wag::Camera* camera = wag::Camera::Main();
    ASSERT_TRUE(camera);
    Seconds(0.5);
    EXPECT_LT(glm::distance(camera->GetTransform().Position(), glm::vec3(0.1f, 1.1f, -2.1f)), 1e-3f);
    EXPECT_NEAR(camera->m_FieldOfView, 50, 1e-3f);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "tutorial " + Localizes::GetString(Const::TUT_10));
}

// Entering a cloud plays the germs' death in it; staying on after it is cleared counts nothing
// more, and the task waits for every cloud, then reports once.
TEST_F(Perfume, EveryCloudCountsOnceAndTheTaskWaitsForAll) {
    Make({{{0, 1}, 2.5f}, {{0.8f, 1}, 2.5f}});
    WaitReady();
    MoveTool({0, 1});
    ASSERT_TRUE(RunUntil([&] { return Count("cleared Cloud 1") == 1; }, 3));
    const auto germs = Find("Cloud 1")->GetComponentsInChildren<wag::ClipPlayer>();
    ASSERT_EQ(germs.size(), 3u);
    EXPECT_EQ(Bottle().listBacteria.size(), 3u);
    for (wag::ClipPlayer* germ : germs)
        EXPECT_TRUE(germ->IsPlaying(PerfumeController::GERM_DEATH));
    Seconds(1);
    EXPECT_EQ(Bottle().doneFoul, 1);
    EXPECT_FALSE(Done()) << "one cloud is left";
    for (wag::ClipPlayer* germ : Find("Cloud 2")->GetComponentsInChildren<wag::ClipPlayer>())
        EXPECT_FALSE(germ->IsPlaying(PerfumeController::GERM_DEATH)) << "germs die only where the spray goes";
    MoveTool({0.8f, 1});
    ASSERT_TRUE(RunUntil([&] { return Count("cleared Cloud 2") == 1; }, 3));
    EXPECT_EQ(Bottle().countFoul, 2);
    EXPECT_EQ(Bottle().doneFoul, 2);
    EXPECT_TRUE(Done());
}

// Wrong strokes, the spray beside the clouds, make no progress; a touch is felt.
TEST_F(Perfume, MissingTheCloudsDoesNothing) {
    Make({{{0, 1}, 2.5f}});
    WaitReady();
    MoveTool({0.6f, 1.6f});
    Press(OnQuad({0.6f, 1.6f}));
    Seconds(2);
    Release();
    EXPECT_EQ(Smell(1).rate, 2.5f);
    EXPECT_FALSE(Done());
    EXPECT_GE(Count("vibrate"), 1u);
}

TEST_F(Perfume, BadContentIsNamedAndNeverHangs) {
    {
        wag::LogCapture log;
        Make({});
        EXPECT_TRUE(
            log.HasError("PerfumeController on \"Tool\": the level has no smell cloud (tag \"Foul\")"));
        EXPECT_TRUE(Done()) << "the level goes on";
    }
    StartRun();
    wag::LogCapture log;
    SceneText s;
    s.Add(Cloud("Cloud 1", {0, 1}, 10));
    s.Add({{"name", "Bare"}, {"components", Json::array({{{"type", "Thoi"}}})}});
    s.Add({{"name", "Tool"}, {"components", Json::array({{{"type", "PerfumeController"}}})}});
    Build(s);
    EXPECT_TRUE(log.HasError("PerfumeController on \"Tool\": no BoxCollider for the spray"));
    EXPECT_TRUE(log.HasError("Thoi on \"Bare\": no ParticleSystem beside it"));
}

// --- the cream

class Cream : public Care {
protected:
    static Json Pad(const std::string& name, glm::vec2 at) {
        // A flat disc facing the camera, its mask read on alpha.
        return {{"name", name},
                {"tag", CreamControler::PAD_TAG},
                {"position", Vec({at.x, at.y, 0})},
                {"scale", Vec({1, 1, 0.3f})},
                {"components", Json::array({{{"type", "MeshRenderer"},
                                             {"m_Mesh", "sphere"},
                                             {"m_Radius", 0.06f},
                                             {"m_Materials", Json::array({"Materials/CarePadLayer"})}},
                                            {{"type", "PaintableMesh"}, {"m_Width", 64}, {"m_Height", 64}},
                                            {{"type", "PaintChannelCounter"}}})}};
    }
    // The shipped cream at the origin, working in this scene's view: its hand paints along +Z.
    void Make(const std::vector<std::string>& pads, bool creamPos = true, Json own = {}, float rootX = 0) {
        SceneText s;
        for (size_t i = 0; i < pads.size(); ++i)
            s.Add(Pad(pads[i], {0.3f * float(i), 1}));
        if (creamPos) s.Add({{"name", CreamControler::CREAM_POS}, {"position", Vec({0, 1.05f, -0.05f})}});
        if (own.is_null()) own = {{"type", "CreamControler"}, {"m_CameraFov", 0}};
        s.Add({{"template", "Game/Tools/Tool 4"},
               {"name", "Tool"},
               {"position", Vec({rootX, 0, 0})},
               {"components", Json::array({own})},
               {"overrides", Json::array({{{"path", "Hand"},
                                           {"position", Vec({0.5f, 0.6f, -0.1f})},
                                           {"components", Json::array({WideLimit()})}},
                                          {{"path", "Hand/Point A"}, {"position", Vec({0, 0, -0.3f})}},
                                          {{"path", "Hand/Point B"}, {"position", Vec({0, 0, 0.3f})}}})}});
        Build(s);
    }
    CreamControler& Cream_() { return static_cast<CreamControler&>(*tool); }
    wag::SceneObject* Hand() { return Find("Tool/Hand"); }
    void HandTo(glm::vec2 xy) { Hand()->GetTransform().SetPosition({xy.x, xy.y, -0.1f}); }
    // Rubs the hand over the pad at `c` in rows, a step a frame.
    void Rub(glm::vec2 c, float half = 0.05f) {
        for (int row = 0; row < 6; ++row)
            for (int i = 0; i <= 10; ++i) {
                const float x = c.x - half + 2 * half * float(row % 2 ? 10 - i : i) / 10;
                HandTo({x, c.y - half + 2 * half * float(row) / 5});
                Frames(1);
            }
    }
};

// The share of pad that finishes the task depends on the level's paintables.
TEST_F(Cream, TheMarkDependsOnThePads) {
    struct Case {
        std::vector<std::string> pads;
        float mark;
    };
    const Case cases[] = {{{"Dem_thit_to"}, 0.24f}, {{"Toe"}, 0.125f}, {{"Dem_thit_to", "Toe"}, 0.133f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pads.front() + " and " + std::to_string(c.pads.size() - 1) + " more");
        StartRun();
        Make(c.pads);
        EXPECT_FLOAT_EQ(Cream_().countCream, c.mark);
        EXPECT_EQ(Cream_().paintableGO.size(), c.pads.size());
    }
}

// The tube comes out on the cream's spot and squeezes, the gel sounds 0.4 s in, the hand comes in
// at 2 s and can be dragged only once it has arrived.
TEST_F(Cream, TubeThenHandThenTheFingerMovesIt) {
    Make({"Dem_thit_to"});
    EXPECT_EQ(journal.front(), "tutorial " + Localizes::GetString(Const::TUT_11));
    wag::SceneObject* tube = Find("Tool/Tube");
    ASSERT_TRUE(tube && tube->ActiveSelf());
    EXPECT_TRUE(tube->GetComponent<wag::ClipPlayer>()->IsPlaying());
    Seconds(0.3);
    EXPECT_EQ(Count("sfx sfx_gel"), 0u);
    Seconds(0.2);
    EXPECT_EQ(Count("sfx sfx_gel"), 1u);
    EXPECT_LT(glm::distance(tube->GetTransform().Position(), glm::vec3(0, 1.05f, -0.05f)), 1e-4f)
        << "on the cream's spot once the tool is in";
    EXPECT_FALSE(Hand()->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return Hand()->ActiveSelf(); }, 2));
    // Dragging while the hand still flies in does nothing to it.
    Press(OnQuad({0.5f, 0.6f}));
    Seconds(0.5);
    EXPECT_FALSE(Cream_().lean->Enabled());
    Release();
    ASSERT_TRUE(RunUntil([&] { return Count("hand ready") == 1; }, 2));
    EXPECT_LT(glm::distance(Hand()->GetTransform().Position(), glm::vec3(0.5f, 0.6f, -0.1f)), 1e-3f)
        << "back where the template puts it";
    Press(Screen(Hand()->GetTransform().Position()));
    Glide(Screen({0.2f, 0.9f, -0.1f}), 10);
    EXPECT_LT(glm::distance(glm::vec2(Hand()->GetTransform().Position()), glm::vec2(0.2f, 0.9f)), 0.02f);
    EXPECT_FALSE(Cream_().anim->IsPlaying()) << "the idle rub stops under the finger";
    Release();
    EXPECT_TRUE(Cream_().anim->IsPlaying());
}

// With no spot named, the tube goes to the first pad, also when the tool slides in from afar.
TEST_F(Cream, WithoutASpotTheTubeGoesToThePad) {
    for (float rootX : {0.0f, 0.4f}) {
        SCOPED_TRACE(rootX);
        StartRun();
        Make({"Dem_thit_to"}, false, {}, rootX);
        Seconds(1.2);
        EXPECT_LT(glm::distance(WorldOf("Tool/Tube"), glm::vec3(0, 1, 0)), 1e-4f);
    }
}

// Rubbing paints the pad; past the mark the cream soaks in over a second, once, and then the task
// reports done. Rubbing beside the pad paints nothing.
TEST_F(Cream, RubbingPastTheMarkSoaksInOnceThenFinishes) {
    Make({"Dem_thit_to"});
    ASSERT_TRUE(RunUntil([&] { return Count("hand ready") == 1; }, 4));
    Rub({0.5f, 0.6f});
    EXPECT_EQ(Cream_().doneCream, 0) << "beside the pad";
    int soakedAt = -1;
    for (int pass = 0; pass < 4 && soakedAt < 0; ++pass) {
        Rub({0, 1});
        if (Count("soaked") == 1) soakedAt = pass;
    }
    ASSERT_GE(soakedAt, 0) << "rubbing the whole pad passes 24 %";
    EXPECT_GT(Cream_().doneCream, 0.24f);
    const size_t vibrations = Count("vibrate");
    auto* pad = Find("Dem_thit_to")->GetComponent<wag::MeshRenderer>();
    EXPECT_LT(pad->GetColor().a, 1);
    EXPECT_FALSE(Done()) << "the cream is still soaking in";
    Rub({0, 1}, 0.02f); // more rubbing meanwhile starts nothing new
    Seconds(0.6);
    EXPECT_TRUE(Done());
    EXPECT_EQ(pad->GetColor().a, 0);
    EXPECT_EQ(Count("soaked"), 1u);
    EXPECT_EQ(Count("vibrate"), vibrations) << "one finishing vibration only";
}

TEST_F(Cream, BadContentIsNamed) {
    wag::LogCapture log;
    Make({}, false, {{"type", "CreamControler"}, {"m_hand", nullptr}, {"m_CameraFov", 0}});
    EXPECT_TRUE(log.HasError("CreamControler on \"Tool\": field \"m_hand\" is not set"));
    EXPECT_TRUE(
        log.HasError("CreamControler on \"Tool\": the level has nothing to rub cream on (no PaintableMesh)"));
}

// --- the vacuum

class Vacuum : public Care {
protected:
    static constexpr glm::vec3 SPOTS[] = {{0.3f, 1, 0}, {-0.3f, 1.1f, 0}, {0, 0.8f, 0}};
    void Make(int fleas, bool container = true, std::vector<glm::vec3> extra = {}) {
        SceneText s;
        Json marks = Json::array();
        for (size_t i = 0; i < std::size(SPOTS); ++i)
            marks.push_back({{"name", "Pos " + std::to_string(i)}, {"position", Vec(SPOTS[i])}});
        s.Add({{"name", "Pos Flea"}, {"children", marks}});
        Json list = Json::array();
        for (int i = 0; i < fleas; ++i)
            list.push_back({{"template", "Game/Tools/Parts/PestFlea"},
                            {"name", "Flea " + std::to_string(i)},
                            {"position", Vec(SPOTS[size_t(i)])}});
        for (size_t i = 0; i < extra.size(); ++i)
            list.push_back({{"template", "Game/Tools/Parts/PestFlea"},
                            {"name", "Stray " + std::to_string(i)},
                            {"position", Vec(extra[i])}});
        // Slow hops, so the fleas stay near their spots while the test aims.
        if (container)
            s.Add({{"name", "Fleas"},
                   {"components", Json::array({{{"type", "FleaData"},
                                                {"posArray", "/Pos Flea"},
                                                {"SpeedFlyMin", 50},
                                                {"SpeedFlyMax", 60},
                                                {"SpeedRotMin", 50},
                                                {"SpeedRotMax", 60}}})},
                   {"children", list}});
        s.Add(Reaching("Game/Tools/Tool 6", {1.5f, 1.5f}, {{"type", "MayHutBuiController"}}));
        Build(s);
    }
    MayHutBuiController& Vac() { return static_cast<MayHutBuiController&>(*tool); }
    bool Gone(int i) const { return !engine->FindByName("Flea " + std::to_string(i)); }
};

// A flea under the nozzle is caught, flies into it and pops; the task waits for the last one and
// is done about a second after it is caught.
TEST_F(Vacuum, EveryFleaUnderTheNozzleIsSuckedIn) {
    Make(2);
    EXPECT_EQ(Count("tutorial " + Localizes::GetString(Const::TUT_6)), 1u);
    Seconds(1.1); // it has come in
    MoveTool(glm::vec2(SPOTS[0]));
    ASSERT_TRUE(RunUntil([&] { return Count("caught Flea 0") == 1; }, 1));
    // The box meets it afresh on its way in: a caught flea is not caught again.
    auto* box = tool->Object().GetComponent<wag::Collider>();
    ASSERT_TRUE(box);
    box->SetEnabled(false);
    Frames(2);
    box->SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return Gone(0); }, 1));
    EXPECT_EQ(Count("caught Flea 0"), 1u) << "once, however often it meets the box";
    EXPECT_GE(Count("sfx Pop_Flea"), 1u);
    Seconds(1.5);
    EXPECT_FALSE(Done()) << "one flea is left";
    MoveTool(glm::vec2(SPOTS[1]));
    ASSERT_TRUE(RunUntil([&] { return Count("caught Flea 1") == 1; }, 1));
    Seconds(0.9);
    EXPECT_FALSE(Done());
    EXPECT_TRUE(Gone(1));
    Seconds(0.2);
    EXPECT_TRUE(Done());
}

// Its flight in from the level's corner passes over a flea: nothing is caught on the way.
TEST_F(Vacuum, ItSucksOnlyOnceItHasComeIn) {
    Make(1, true, {{0.75f, 0.75f, 0}});
    Seconds(1.5);
    EXPECT_EQ(Count("caught Stray 0"), 0u);
    MoveTool({0.75f, 0.75f});
    ASSERT_TRUE(RunUntil([&] { return Count("caught Stray 0") == 1; }, 1)) << "once in, it does";
}

TEST_F(Vacuum, PuttingItAwayStopsTheSuctionAndTheSound) {
    Make(1);
    auto* sound = tool->Object().GetComponent<wag::AudioSource>();
    ASSERT_TRUE(sound && Vac().eff);
    EXPECT_TRUE(Vac().eff->IsEmitting());
    tool->NonuseTool(GameController::TOOL_OUT_POS, GameController::TOOL_OUT_TIME);
    Frames(1);
    EXPECT_FALSE(Vac().eff->IsEmitting());
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(Vacuum, BadContentIsNamedAndNeverHangs) {
    {
        wag::LogCapture log;
        Make(0, false);
        EXPECT_TRUE(
            log.HasError("MayHutBuiController on \"Tool\": the level has no flea container (FleaData)"));
        EXPECT_TRUE(Done());
    }
    StartRun();
    wag::LogCapture log;
    SceneText s;
    s.Add({{"name", "Tool"}, {"components", Json::array({{{"type", "MayHutBuiController"}}})}});
    Build(s);
    EXPECT_TRUE(log.HasError("MayHutBuiController on \"Tool\": field \"MiengOng\" is not set"));
}

// --- the shipped content

class CareContent : public ToolFixture {};

// Every id of the three slots loads clean as its tool with its icon; the golden ones sparkle.
TEST_F(CareContent, EveryToolTemplateLoadsCleanAsItsTool) {
    struct Case {
        const char* path;
        bool golden;
    };
    const Case cases[] = {{"Game/Tools/Tool 4", false},
                          {"Game/Tools/Tool 10", false},
                          {"Game/Tools/Tool 27", true},
                          {"Game/Tools/Tool 6", false},
                          {"Game/Tools/Tool 26", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        wag::LogCapture log;
        wag::SceneObject* root = InstantiateShippedTool(c.path);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->FindChild("Sparkle") != nullptr, c.golden);
        engine->Destroy(root);
        Frames(1);
        EXPECT_FALSE(log.HasError()) << (log.Entries().empty() ? "" : log.Entries().front().text);
    }
}

// The two levels load clean with what their tools need: clouds for the perfume, the big pad alone
// for the cream, fleas in their container for the vacuum.
TEST_F(CareContent, TheLevelsHoldWhatTheirToolsWorkOn) {
    for (int level : {12, 14}) {
        SCOPED_TRACE(level);
        wag::LogCapture log;
        wag::SceneObject* root = InstantiateShipped("Level/Level " + std::to_string(level));
        ASSERT_TRUE(root);
        Frames(1);
        if (level == 12) {
            EXPECT_GE(engine->FindAllWithTag(Thoi::TAG).size(), 3u);
            const auto pads = engine->FindObjectsOfType<wag::PaintableMesh>();
            ASSERT_EQ(pads.size(), 1u);
            EXPECT_EQ(pads.front()->Object().Name(), CreamControler::BIG_PAD);
            EXPECT_TRUE(pads.front()->Object().CompareTag(CreamControler::PAD_TAG));
            EXPECT_TRUE(engine->FindByName(CreamControler::CREAM_POS));
        } else {
            auto* fleas = engine->FindObjectOfType<FleaData>();
            ASSERT_TRUE(fleas);
            EXPECT_GE(fleas->GetTransform().Children().size(), 3u);
            EXPECT_GE(fleas->posFlea.size(), 3u);
        }
        engine->Destroy(root);
        Frames(1);
        EXPECT_FALSE(log.HasError()) << (log.Entries().empty() ? "" : log.Entries().front().text);
    }
}

} // namespace
