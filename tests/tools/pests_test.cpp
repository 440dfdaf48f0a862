// The newspaper against insects that fly in and land, and the fleas that hop about until the
// vacuum sucks them up. A small scene: the camera looks along +Z at the plane z = 0 where the
// insects land; the newspaper hangs in front of them, its down side towards the plane.
#include "ToolFixture.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenPlayer.h"
#include "game/app/Const.h"
#include "game/tools/pests/FleaController.h"
#include "game/tools/pests/FleaData.h"
#include "game/tools/pests/FliesScript.h"
#include "game/tools/pests/MagazineControler.h"
#include "game/ui/Localizes.h"

using namespace tooltest;

namespace {

constexpr float PAPER_Z = -0.3f;
constexpr float FLIGHT = 0.5f; // seconds an insect flies before it lands

// The kinds of insect, the operation their path's end calls, and their idle and death clips.
struct Kind {
    const char* name;
    const char* land;
    const char* idle;
    const char* death;
};
constexpr Kind KINDS[] = {{"Fly", "OnFlyComplete", "FlyStanding", "Die"},
                          {"Con gian", "OnCockRoachComplete", "Gian binh thuong", "Gian chet"},
                          {"Con kien", "OnAntComplete", "Con kien Idle", "Con kien chet"},
                          {"Con muoi", "OnMosquitoComplete", "Idle", "Die"}};

std::shared_ptr<wag::AnimationClip> Clip(const std::string& name, float length) {
    Json clip = {{"name", name}, {"length", length}, {"wrap", "once"}, {"curves", Json::array()}};
    return wag::AnimationClip::FromText(clip.dump(), name);
}

class Pests : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        m_events = wag::Events::AddListener([this](std::string_view kind, const wag::Json& fields) {
            if (kind == "insect_swatted") journal.push_back("swatted " + fields["insect"].get<std::string>());
            if (kind == "swat_missed") journal.push_back("ouch");
            if (kind == "insect_landed") journal.push_back("landed " + fields["insect"].get<std::string>());
        });
    }
    void TearDown() override {
        wag::Events::RemoveListener(m_events);
        ToolFixture::TearDown();
    }

    static Json Paper(glm::vec2 at, bool withAnim = true) {
        Json own = {{"type", "MagazineControler"},
                    {"m_CameraPosition", Vec(SceneText::CAMERA)},
                    {"m_CameraRotation", Vec({0, 0, 0})},
                    {"m_CameraFov", 60}};
        if (withAnim) own["anim"] = "/Tool 8/Model";
        // Turned so its down side looks along +Z, at the insects; the hit box reaches past them.
        return {{"name", "Tool 8"},
                {"position", Vec({at.x, at.y, PAPER_Z})},
                {"rotation", Vec({-90, 0, 0})},
                {"components", Json::array({own,
                                            {{"type", "BoxCollider"},
                                             {"m_IsTrigger", true},
                                             {"enabled", false},
                                             {"m_Size", Vec({0.3f, 1, 0.3f})},
                                             {"m_Center", Vec({0, -0.5f, 0})}}})},
                {"children",
                 Json::array(
                     {{{"name", "Model"},
                       {"components", Json::array({{{"type", "ClipPlayer"}, {"m_PlayAutomatically", false}},
                                                   {{"type", "MagazineScript"}}})}}})}};
    }
    // An insect flying in from above to `at` on the plane, landing after `flight` seconds.
    static Json Insect(const std::string& path, const Kind& kind, glm::vec3 at, float flight = FLIGHT,
                       bool willLand = true) {
        return {
            {"name", path},
            {"position", Vec(at + glm::vec3(0, 0.6f, 0))},
            {"components", Json::array({{{"type", "TweenPath"},
                                         {"m_Points", Json::array({Vec(at)})},
                                         {"m_Duration", flight},
                                         {"m_OnComplete",
                                          Json::array({{{"target", "/" + path}, {"operation", kind.land}}})}},
                                        {{"type", "FliesScript"},
                                         {"insect", "/" + path + "/" + kind.name},
                                         {"willLand", willLand}}})},
            {"children",
             Json::array(
                 {{{"name", kind.name},
                   {"components",
                    Json::array({{{"type", "SphereCollider"}, {"m_IsTrigger", true}, {"m_Radius", 0.05f}},
                                 {{"type", "Rigidbody"}, {"m_IsKinematic", true}, {"m_UseGravity", false}},
                                 {{"type", "ClipPlayer"}, {"m_PlayAutomatically", false}}})},
                   {"children",
                    Json::array({{{"name", "Splat"},
                                  {"components", Json::array({{{"type", "ParticleSystem"},
                                                               {"m_PlayOnEnable", false}}})}}})}}})}};
    }

    MagazineControler& Paper() { return *static_cast<MagazineControler*>(tool.Get()); }
    // Builds, gives every clip player its clips, and lets the first frame count the insects.
    void Start(SceneText& s) {
        Build(s);
        for (wag::ClipPlayer* player : engine->FindObjectsOfType<wag::ClipPlayer>(true)) {
            if (player->Object().Name() == "Model") {
                player->AddClip(Clip("Swat", 0.5f));
                continue;
            }
            for (const Kind& k : KINDS) {
                player->AddClip(Clip(k.idle, 1));
                player->AddClip(Clip(k.death, 1));
            }
        }
        Frames(1);
        journal.clear();
    }
    void MoveTo(glm::vec2 at) { tool->GetTransform().SetPosition({at.x, at.y, PAPER_Z}); }
    void Swat(double hold = 0) {
        Press(OnQuad({0, 1}));
        Seconds(hold);
        Release();
    }
    // Long enough for the hit window, the ouch and its gap.
    void Settle() { Seconds(1.0); }
    bool Playing(const std::string& path, const char* clip) {
        auto* player = Find(path)->GetComponent<wag::ClipPlayer>();
        return player && player->IsPlaying(clip);
    }

private:
    int m_events = 0;
};

// Each kind lands with its own clip and tag, and a swat on it plays its death: it stays on the dog
// as dirt, without its body or its path, and the task counts it and is done with the last one.
TEST_F(Pests, EachKindLandsAndIsSwattedIntoDirt) {
    for (const Kind& k : KINDS) {
        SCOPED_TRACE(k.name);
        StartRun();
        SceneText s;
        s.Add(Paper({0, 1})).Add(Insect("Path 1", k, {0, 1, 0}));
        Start(s);
        const std::string bug = std::string("Path 1/") + k.name;
        EXPECT_EQ(Paper().countFly, 1);
        EXPECT_TRUE(Find(bug)->CompareTag("Untagged")) << "in flight";
        Seconds(FLIGHT + 0.1);
        EXPECT_TRUE(Find(bug)->CompareTag(FliesScript::LANDED_TAG));
        EXPECT_TRUE(Playing(bug, k.idle));
        // The shake ends on the view's pose, wherever the camera was.
        Seconds(0.5);
        wag::Camera::Main()->GetTransform().SetPosition(SceneText::CAMERA + glm::vec3(0.3f, 0, 0));
        Swat();
        EXPECT_TRUE(Find("Tool 8/Model")->GetComponent<wag::ClipPlayer>()->IsPlaying("Swat"));
        Settle();
        EXPECT_TRUE(Playing(bug, k.death));
        EXPECT_TRUE(Find(bug)->CompareTag(FliesScript::DIRT_TAG));
        EXPECT_FALSE(Find(bug)->GetComponent<wag::Rigidbody>());
        EXPECT_TRUE(Find(bug + "/Splat")->GetComponent<wag::ParticleSystem>()->IsPlaying());
        EXPECT_EQ(Paper().doneFly, 1);
        EXPECT_TRUE(tool->done);
        EXPECT_EQ(wag::Camera::Main()->GetTransform().Position(), SceneText::CAMERA) << "shake came back";
        const std::vector<std::string> expected = {"landed " + std::string(k.name), "sfx sfx_button_tap",
                                                   "sfx sfx_nhao_nhoet", "swatted " + std::string(k.name),
                                                   "vibrate"};
        EXPECT_EQ(journal, expected);
    }
}

// What a release does: only a quick one over a landed insect counts; a slow one is no swat at all,
// and a quick one over nothing, a flying insect or a swatted one makes the dog say ouch.
TEST_F(Pests, OnlyAQuickSwatOverALandedInsectCounts) {
    struct Case {
        const char* what;
        double wait;     // after the start, before the swat
        glm::vec2 paper; // where the newspaper is then
        double hold;     // between press and release
        bool swatFirst;  // the insect was swatted once before
        int swatted;     // doneFly after it
        bool ouch;
    };
    const Case cases[] = {
        {"quick over a landed fly", FLIGHT + 0.1, {0, 1}, 0, false, 1, false},
        {"held 0.3 s over a landed fly", FLIGHT + 0.1, {0, 1}, 0.3, false, 0, false},
        {"quick over nothing", FLIGHT + 0.1, {0.6f, 1}, 0, false, 0, true},
        {"quick over a fly still in flight", 0.1, {0, 1}, 0, false, 0, true},
        {"quick over a swatted fly", FLIGHT + 0.1, {0, 1}, 0, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        SceneText s;
        // A second fly that never lands keeps the task open after one swat.
        s.Add(Paper({0, 1}))
            .Add(Insect("Path 1", KINDS[0], {0, 1, 0}))
            .Add(Insect("Path 2", KINDS[0], {-0.8f, 1.3f, 0}, FLIGHT, true));
        Start(s);
        if (c.swatFirst) {
            Seconds(c.wait);
            Swat();
            Settle();
            ASSERT_EQ(Paper().doneFly, 1);
        } else {
            Seconds(c.wait);
        }
        MoveTo(c.paper);
        journal.clear();
        Swat(c.hold);
        Settle();
        EXPECT_EQ(Paper().doneFly, c.swatted);
        EXPECT_EQ(Count("ouch"), c.ouch ? 1u : 0u);
        EXPECT_EQ(Count("sfx sfx_button_tap"), 1u);
        EXPECT_FALSE(tool->done);
    }
}

// The task waits only for insects that land, and only for those within reach (x below 2.5).
TEST_F(Pests, CountsOnlyInsectsThatLandAndCanBeReached) {
    SceneText s;
    s.Add(Paper({0, 1}))
        .Add(Insect("Path 1", KINDS[0], {0, 1, 0}))
        .Add(Insect("Path 2", KINDS[1], {-0.5f, 1, 0}, FLIGHT, false))
        .Add(Insect("Path 3", KINDS[2], {2.6f, 1, 0}));
    Start(s);
    EXPECT_EQ(Paper().countFly, 2);
    Seconds(FLIGHT + 0.1);
    MoveTo({2.6f, 1});
    Swat();
    Settle();
    EXPECT_EQ(Paper().doneFly, 0) << "out of reach";
    EXPECT_TRUE(Find("Path 3/Con kien")->CompareTag(FliesScript::LANDED_TAG));
    MoveTo({-0.5f, 1});
    Swat();
    Settle();
    EXPECT_EQ(Paper().doneFly, 1) << "one that was not waited for can still be swatted";
    EXPECT_FALSE(tool->done);
    MoveTo({0, 1});
    Swat();
    Settle();
    EXPECT_EQ(Paper().doneFly, 2);
    EXPECT_TRUE(tool->done) << "the count is reached, though it was not the insects it counted";
}

// Once done, a tap still clicks but swats nothing and no ouch follows.
TEST_F(Pests, AfterTheTaskTapsOnlyClick) {
    SceneText s;
    s.Add(Paper({0, 1}))
        .Add(Insect("Path 1", KINDS[0], {0, 1, 0}))
        .Add(Insect("Path 2", KINDS[3], {0.6f, 1, 0}, 3.0f, false));
    Start(s);
    Seconds(FLIGHT + 0.1);
    Swat();
    Settle();
    ASSERT_TRUE(tool->done);
    Seconds(2.5); // the mosquito lands
    MoveTo({0.6f, 1});
    journal.clear();
    Swat();
    Settle();
    EXPECT_EQ(journal, std::vector<std::string>{"sfx sfx_button_tap"});
    tool->StartRoutine(Paper().ShowMiss());
    Settle();
    EXPECT_EQ(Count("ouch"), 0u) << "no ouch once done";
    EXPECT_EQ(Paper().doneFly, 1);
    EXPECT_FALSE(Find("Tool 8")->GetComponent<wag::BoxCollider>()->Enabled());
}

// Ouch waits 0.4 s and then rests 0.4 s: misses that start before the first shows each show one,
// a miss during the rest shows none.
TEST_F(Pests, OuchRestsBetweenMisses) {
    struct Case {
        const char* what;
        double gap; // between the two misses
        size_t ouches;
    };
    const Case cases[] = {{"both before the first ouch", 0.2, 2},
                          {"the second while it rests", 0.5, 1},
                          {"the second after the rest", 0.9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        SceneText s;
        s.Add(Paper({0.6f, 1})).Add(Insect("Path 1", KINDS[0], {0, 1, 0}));
        Start(s);
        Swat();
        Seconds(c.gap);
        Swat();
        Seconds(1.5);
        EXPECT_EQ(Count("ouch"), c.ouches);
        EXPECT_TRUE(Paper().show);
    }
}

// Broken content says where it is broken and never leaves a task that cannot end.
TEST_F(Pests, BadContentIsNamed) {
    wag::LogCapture log;
    SceneText s;
    Json path = Insect("Path 1", KINDS[0], {0, 1, 0});
    path["components"][1].erase("insect");
    s.Add(Paper({0, 1}, false)).Add(path);
    Start(s);
    EXPECT_TRUE(log.HasError("FliesScript on \"Path 1\": field \"insect\" is not set"));
    EXPECT_TRUE(log.HasError("MagazineControler on \"Tool 8\": field \"anim\" is not set"));

    StartRun();
    SceneText boxless;
    Json paper = Paper({0, 1});
    paper["components"].erase(1);
    boxless.Add(paper).Add(Insect("Path 1", KINDS[0], {0, 1, 0}));
    Start(boxless);
    EXPECT_TRUE(log.HasError("MagazineControler on \"Tool 8\": no BoxCollider for the hit window"));
    Seconds(FLIGHT + 0.1);
    Swat();
    Settle();
    EXPECT_EQ(Paper().doneFly, 0) << "no hit window, no crash";

    // A hit box left on in the template: the insect flew in through it untagged, so only a
    // window opened by the swat itself can count it.
    StartRun();
    SceneText open;
    Json left = Paper({0, 1});
    left["components"][1]["enabled"] = true;
    open.Add(left).Add(Insect("Path 1", KINDS[0], {0, 1, 0}));
    Start(open);
    Seconds(FLIGHT + 0.1);
    Swat();
    Settle();
    EXPECT_EQ(Paper().doneFly, 1);

    StartRun();
    SceneText empty;
    empty.Add(Paper({0, 1}));
    Start(empty);
    EXPECT_TRUE(log.HasError("the level has no insect that lands"));
    EXPECT_TRUE(tool->done);
}

class Fleas : public ToolFixture {
protected:
    static constexpr glm::vec3 SPOTS[] = {{0.3f, 1, 0}, {-0.3f, 1.1f, 0}, {0, 0.8f, 0}};
    // The container at the origin, its markers under an unmoved parent beside it; quick hops.
    SceneText Scene(int fleas, bool markers = true) {
        SceneText s;
        Json marks = Json::array();
        if (markers)
            for (size_t i = 0; i < std::size(SPOTS); ++i)
                marks.push_back({{"name", "Pos " + std::to_string(i)}, {"position", Vec(SPOTS[i])}});
        s.Add({{"name", "Pos Flea"}, {"children", marks}});
        Json list = Json::array();
        for (int i = 0; i < fleas; ++i)
            list.push_back({{"name", "Flea " + std::to_string(i)},
                            {"tag", FleaController::TAG},
                            {"position", Vec({0.1f * float(i), 1, 0})},
                            {"components", Json::array({{{"type", "FleaController"}}})}});
        s.Add({{"name", "Fleas"},
               {"components", Json::array({{{"type", "FleaData"},
                                            {"posArray", "/Pos Flea"},
                                            {"SpeedFlyMin", 0.05f},
                                            {"SpeedFlyMax", 0.1f},
                                            {"SpeedRotMin", 0.05f},
                                            {"SpeedRotMax", 0.1f}}})},
               {"children", list}});
        s.Add({{"name", "MiengOng"}, {"position", Vec({1, 1.5f, -0.5f})}});
        return s;
    }
    void Make(const SceneText& s) {
        auto tmpl = wag::Templates::FromText(s.Text(), "fleas");
        ASSERT_TRUE(tmpl);
        ASSERT_TRUE(wag::Templates::Instantiate(*tmpl));
        Frames(2);
    }
    FleaController* Flea(int i) { return Find("Flea " + std::to_string(i))->GetComponent<FleaController>(); }
    bool AtASpot(glm::vec3 p) {
        for (glm::vec3 spot : SPOTS)
            if (glm::distance(p, spot) < 1e-3f) return true;
        return false;
    }
};

// The data lists the markers in order; every flea starts upside down and lands on marker after
// marker, never anywhere in between when it rests.
TEST_F(Fleas, HopFromMarkerToMarker) {
    Make(Scene(2));
    auto* data = Find("Fleas")->GetComponent<FleaData>();
    ASSERT_EQ(data->posFlea.size(), std::size(SPOTS));
    for (size_t i = 0; i < std::size(SPOTS); ++i)
        EXPECT_EQ(data->posFlea[i]->Name(), "Pos " + std::to_string(i));
    // Count each flea's landings (a stop after a move), and check it lands only on markers.
    int landings[2] = {0, 0};
    bool moving[2] = {false, false};
    glm::vec3 last[2] = {Flea(0)->GetTransform().Position(), Flea(1)->GetTransform().Position()};
    for (int f = 0; f < 60 * 40; ++f) {
        Frames(1);
        for (int i = 0; i < 2; ++i) {
            const glm::vec3 now = Flea(i)->GetTransform().Position();
            if (now == last[i] && moving[i]) {
                EXPECT_TRUE(AtASpot(now)) << "flea " << i << " stops off the markers";
                ++landings[i];
            }
            moving[i] = now != last[i];
            last[i] = now;
        }
    }
    EXPECT_GE(landings[0], 2) << "it hops on and on";
    EXPECT_GE(landings[1], 2);
}

// A caught flea stops at once, mid-jump, and flies into the nozzle, where it pops and is gone; its
// hops do not start again, and the others go on.
TEST_F(Fleas, ACaughtFleaFliesIntoTheNozzleAndPops) {
    Make(Scene(2));
    Seconds(0.3);
    wag::SceneObject* nozzle = Find("MiengOng");
    Flea(0)->Catch(*nozzle);
    const float before = glm::distance(Flea(0)->GetTransform().Position(), nozzle->GetTransform().Position());
    Frames(1);
    EXPECT_LT(glm::distance(Flea(0)->GetTransform().Position(), nozzle->GetTransform().Position()), before);
    ASSERT_TRUE(RunUntil([&] { return !engine->FindByName("Flea 0"); }, 3));
    EXPECT_EQ(journal, (std::vector<std::string>{"vibrate", "sfx Pop_Flea"}));
    EXPECT_TRUE(Flea(1));
    EXPECT_EQ(engine->FindAllWithTag(FleaController::TAG).size(), 1u);
}

// With no markers there is nowhere to hop: the fleas stay where they are.
TEST_F(Fleas, NoMarkersNoHops) {
    Make(Scene(1, false));
    Seconds(2);
    const wag::Transform& t = Flea(0)->GetTransform();
    EXPECT_EQ(t.Position(), glm::vec3(0, 1, 0));
    EXPECT_NEAR(t.Up().y, -1, 1e-4) << "upside down, as every flea starts";
}

} // namespace
