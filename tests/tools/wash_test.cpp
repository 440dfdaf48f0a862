// The soap, the foam it brings out and the sprayer that washes foam, dirt and mud off. A small
// scene: the camera looks along +Z at the plane z = 0 where the foam sits; the shipped tool hangs
// in front, its reach running along the line of sight through it. Bubble cases move the tool straight over
// a spot (no finger); the scrubbing sound needs a finger, so those cases drag the tool.
#include "ToolFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/paint/LineHitterComponent.h"
#include "engine/paint/PaintableMesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/Const.h"
#include "game/tools/wash/BubbleController.h"
#include "game/tools/wash/SoapController.h"
#include "game/tools/wash/SprayerController.h"
#include "game/ui/Localizes.h"

using namespace tooltest;

namespace {

constexpr float TOOL_Z = -0.8f;
constexpr glm::vec3 REST{0, 1, TOOL_Z};
constexpr glm::vec2 LEG{0.4f, 1.0f};

// A grid of spots a quarter apart, clear of the tool's way in (x = 0): the reach touches one at a time.
glm::vec2 Spot(int k) {
    static constexpr float XS[] = {-0.55f, -0.3f, 0.3f, 0.55f};
    return {XS[k % 4], 0.6f + 0.25f * float(k / 4)};
}

Json Bubble(int k, bool shown) {
    const glm::vec2 at = Spot(k);
    return {{"name", "Bubble " + std::to_string(k + 1)},
            {"tag", "Bubble"},
            {"position", Vec({at.x, at.y, 0})},
            {"components",
             Json::array({{{"type", "MeshRenderer"},
                           {"m_Mesh", "sphere"},
                           {"m_Materials", Json::array({"Materials/WashFoam"})},
                           {"m_Radius", 0.032},
                           {"enabled", shown}},
                          {{"type", "SphereCollider"}, {"m_IsTrigger", true}, {"m_Radius", 0.032}}})}};
}

// The foam container with `hidden` bubbles the soap has not shown and `shown` it has, in that order.
Json Foam(int hidden, int shown = 0, bool sized = true) {
    Json bubbles = Json::array();
    for (int k = 0; k < hidden + shown; ++k)
        bubbles.push_back(Bubble(k, k >= hidden));
    Json foam = {{"name", "Bubbles "}, {"children", bubbles}};
    if (sized) foam["components"] = Json::array({{{"type", "BubbleController"}}});
    return foam;
}

// The shipped tool, in this scene's view, its reach along +Z, free to go anywhere.
Json Tool(const std::string& path, const std::string& type) {
    Json limit = {{"type", "LimitScript"},
                  {"minX", -3},
                  {"maxX", 3},
                  {"minY", -2},
                  {"maxY", 4},
                  {"minZ", -3},
                  {"maxZ", 3}};
    Json own = {{"type", type},
                {"m_CameraPosition", Vec(SceneText::CAMERA)},
                {"m_CameraRotation", Vec({0, 0, 0})},
                {"m_CameraFov", 60}};
    return {{"template", path},
            {"position", Vec(REST)},
            {"rotation", Vec({-90, 0, 0})},
            {"components", Json::array({own, limit})}};
}

Json Leg() {
    return {
        {"name", SoapController::LEG_NAME},
        {"position", Vec({LEG.x, LEG.y, 0})},
        {"components", Json::array({{{"type", "CapsuleCollider"}, {"m_Radius", 0.1}, {"m_Height", 0.5}}})}};
}

class Wash : public ToolFixture {
public:
    SceneText Soap(Json foam) {
        SceneText s;
        s.Add(Tool("Game/Tools/Tool 5", "SoapController")).Add(Leg());
        if (!foam.is_null()) s.Add(std::move(foam));
        return s;
    }

protected:
    void SetUp() override {
        ToolFixture::SetUp();
        m_events = wag::Events::AddListener([this](std::string_view kind, const wag::Json& f) {
            if (kind == "bubble_shown") journal.push_back("shown " + f["bubble"].get<std::string>());
            if (kind == "bubble_washed")
                journal.push_back("washed " + f["bubble"].get<std::string>() +
                                  (f["counted"].get<bool>() ? " counted" : " uncounted"));
            if (kind == "dirt_washed") journal.push_back("dirt " + f["dirt"].get<std::string>());
            if (kind == "scrub_sound") journal.push_back(f["on"].get<bool>() ? "scrub on" : "scrub off");
        });
    }
    void TearDown() override {
        wag::Events::RemoveListener(m_events);
        ToolFixture::TearDown();
    }

    // Builds the scene and waits until the tool has slid in.
    void Start(const SceneText& s) {
        Build(s);
        Seconds(GameController::TOOL_IN_TIME + 0.2);
    }
    SoapController& SoapTool() { return static_cast<SoapController&>(*tool); }
    SprayerController& SprayerTool() { return static_cast<SprayerController&>(*tool); }

    // Puts the tool's reach over a spot of the plane for a few steps.
    // On the line of sight to the spot, at the tool's depth: the reach runs along that line.
    void Over(glm::vec2 at) {
        const glm::vec3 cam = SceneText::CAMERA;
        const float share = (TOOL_Z - cam.z) / -cam.z;
        tool->GetTransform().SetPosition(cam + (glm::vec3(at, 0) - cam) * share);
        Frames(7);
    }
    void Away() { Over({0, 2.5f}); }
    void ShowBubbles(int n) {
        for (int k = 0; k < n; ++k)
            Over(Spot(k));
        Away();
    }
    bool Shown(int k) {
        return Find("Bubble " + std::to_string(k + 1))->GetComponent<wag::MeshRenderer>()->Enabled();
    }

    int m_events = 0;
};

// The soap brings the hidden foam out; it is done at 95 % of the bubbles, or 3 s after 85 %, and
// not before either.
TEST_F(Wash, SoapFinishesAtNinetyFivePercentOrThreeSecondsAfterEightyFive) {
    struct Case {
        const char* what;
        int show; // of 20
        bool doneAtOnce;
        bool doneLater; // 3.5 s on
    };
    const Case cases[] = {
        {"19 of 20", 19, true, true}, {"17 of 20, 85 %", 17, false, true}, {"16 of 20", 16, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        Start(Soap(Foam(20)));
        EXPECT_EQ(SoapTool().countBubble, 20);
        ShowBubbles(c.show);
        EXPECT_EQ(SoapTool().doneBubble, c.show);
        // One vibration a bubble, at most one each 0.1 s.
        EXPECT_GT(Count("vibrate"), 0u);
        EXPECT_LE(Count("vibrate"), size_t(c.show));
        EXPECT_EQ(tool->done, c.doneAtOnce);
        Seconds(2.5);
        EXPECT_EQ(tool->done, c.doneAtOnce) << "the timer has not run out";
        Seconds(1.0);
        EXPECT_EQ(tool->done, c.doneLater);
        for (int k = c.show; k < 20; ++k)
            EXPECT_FALSE(Shown(k)) << "what was never passed stays hidden";
    }
}

// Passing a bubble again puffs it to a new size but counts it once; once done, nothing shows.
TEST_F(Wash, SoapCountsEachBubbleOnceAndStopsWhenDone) {
    Start(Soap(Foam(3)));
    Over(Spot(0));
    Away();
    wag::SceneObject* first = Find("Bubble 1");
    Seconds(0.6);
    first->GetTransform().SetLocalScale(glm::vec3(5));
    Over(Spot(0));
    Away();
    Seconds(0.6);
    const float size = first->GetTransform().LocalScale().x;
    EXPECT_GE(size, SoapController::PUFF_MIN);
    EXPECT_LE(size, SoapController::PUFF_MAX) << "puffed again";
    EXPECT_EQ(SoapTool().doneBubble, 1);
    EXPECT_EQ(Count("shown Bubble 1"), 1u);

    Over(Spot(1));
    Over(Spot(2));
    ASSERT_TRUE(tool->done);
    StartRun();
    Start(Soap(Foam(3)));
    ShowBubbles(3);
    ASSERT_TRUE(tool->done);
    // A fresh hidden bubble after the task: the soap leaves it alone.
    wag::SceneObject* late = Find("Bubble 3");
    late->GetComponent<wag::MeshRenderer>()->SetEnabled(false);
    Over(Spot(2));
    EXPECT_FALSE(late->GetComponent<wag::MeshRenderer>()->Enabled());
    EXPECT_EQ(SoapTool().doneBubble, 3);
}

// The soap comes in with its hint and its bubbly sound; the scrubbing loop is heard only while a
// finger is down and the soap is over the leg.
TEST_F(Wash, SoapScrubsAudiblyOnlyOverTheLegWithAFingerDown) {
    Start(Soap(Foam(4)));
    EXPECT_EQ(Count("tutorial " + Localizes::GetString(Const::TUT_4)), 1u);
    EXPECT_EQ(Count("sfx " + std::string(SoapController::BUBBLE_SFX)), 1u);
    auto* loop = Find("Tool 5")->GetComponent<wag::AudioSource>();
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->m_Volume, 0) << "silent until scrubbing";

    auto heard = [&] {
        std::vector<std::string> out(journal.begin(), journal.end());
        journal.clear();
        return out;
    };
    journal.clear();
    // Held, from the rest onto the leg: heard; off the leg, still held: silent.
    DragToolOver({LEG.x, LEG.y, 0});
    Frames(3);
    EXPECT_EQ(loop->m_Volume, 1);
    EXPECT_EQ(heard(), std::vector<std::string>{"scrub on"});
    Glide(Screen({-0.4f, 1.5f, 0}), 12);
    Frames(3);
    EXPECT_EQ(loop->m_Volume, 0);
    EXPECT_EQ(heard(), std::vector<std::string>{"scrub off"});
    // Back onto it, then let go there.
    Glide(Screen({LEG.x, LEG.y, 0}), 12);
    Frames(3);
    Release();
    Frames(3);
    EXPECT_EQ(loop->m_Volume, 0);
    EXPECT_EQ(heard(), (std::vector<std::string>{"scrub on", "scrub off"}));
    // Over the leg with no finger down: no scrub.
    Over(LEG);
    Frames(5);
    EXPECT_EQ(loop->m_Volume, 0);
    EXPECT_EQ(Count("scrub on"), 0u);
}

// The foam container gives each bubble its own size and keeps its own.
TEST_F(Wash, FoamBubblesGetTheirOwnSizes) {
    SceneText s;
    Json foam = Foam(12);
    foam["scale"] = Vec({1, 1, 1});
    s.Add(foam);
    auto tmpl = wag::Templates::FromText(s.Text(), "foam");
    ASSERT_TRUE(tmpl);
    ASSERT_TRUE(wag::Templates::Instantiate(*tmpl));
    Frames(2);
    wag::SceneObject* container = Find(BubbleController::CONTAINER_NAME);
    EXPECT_EQ(container->GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_EQ(container->GetComponent<BubbleController>()->bubble.size(), 13u) << "itself and every bubble";
    float smallest = 9, largest = 0;
    for (int k = 0; k < 12; ++k) {
        const glm::vec3 scale = Find("Bubble " + std::to_string(k + 1))->GetTransform().LocalScale();
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.x, scale.z);
        EXPECT_GE(scale.x, BubbleController::SMALLEST);
        EXPECT_LE(scale.x, BubbleController::LARGEST);
        smallest = std::min(smallest, scale.x);
        largest = std::max(largest, scale.x);
    }
    EXPECT_GT(largest - smallest, 0.1f) << "not stamped out";
}

Json Dirt(const std::string& name, glm::vec2 at, bool body) {
    Json comps = Json::array({{{"type", "SphereCollider"}, {"m_IsTrigger", true}, {"m_Radius", 0.03}}});
    if (body) comps.push_back({{"type", "Rigidbody"}, {"m_IsKinematic", true}, {"m_UseGravity", false}});
    return {
        {"name", name},
        {"tag", "Dirt"},
        {"position", Vec({at.x, at.y, 0})},
        {"components", comps},
        {"children", Json::array({{{"name", "Smear"},
                                   {"components", Json::array({{{"type", "SpriteRenderer"},
                                                                {"m_Sprite", "Sprites/Level/Bubble"}}})}}})}};
}

// What the spray does to each thing it reaches, and when the task is done: 3 s after the last
// counted bubble or dirt, never while counted ones are left or for dirt that drops on its own.
TEST_F(Wash, SprayerWashesShownFoamAndLooseDirt) {
    struct Case {
        const char* what;
        int hidden, shown;     // foam bubbles, before the spray
        bool loose, bodied;    // dirt without a body at spot 8, dirt with one at spot 9
        std::vector<int> hits; // spots sprayed in turn
        std::vector<std::string> heard;
        bool done;
    };
    const Case cases[] = {
        {"a shown bubble", 0, 1, false, false, {0}, {"washed Bubble 1 counted", "vibrate"}, true},
        {"a hidden bubble: gone, not counted",
         1,
         1,
         false,
         false,
         {0},
         {"washed Bubble 1 uncounted", "vibrate"},
         false},
        {"hidden then shown",
         1,
         1,
         false,
         false,
         {0, 1},
         {"washed Bubble 1 uncounted", "vibrate", "washed Bubble 2 counted", "vibrate"},
         true},
        {"loose dirt", 0, 0, true, false, {8}, {"dirt Loose", "vibrate"}, true},
        {"dirt with its own body only drops", 0, 0, true, true, {8, 9}, {"dirt Loose", "vibrate"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        SceneText s;
        s.Add(Tool("Game/Tools/Tool 1", "SprayerController")).Add(Foam(c.hidden, c.shown, false));
        if (c.loose) s.Add(Dirt("Loose", Spot(8), false));
        if (c.bodied) s.Add(Dirt("Stuck", Spot(9), true));
        Start(s);
        EXPECT_EQ(Count("tutorial " + Localizes::GetString(Const::TUT_1)), 1u);
        EXPECT_EQ(SprayerTool().m_countBubble, c.shown);
        EXPECT_EQ(SprayerTool().m_countDirt, int(c.loose) + int(c.bodied));
        journal.clear();
        for (int spot : c.hits) {
            Over(Spot(spot));
            Away();
            Seconds(0.2);
        }
        Frames(1);
        EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.end()), c.heard);
        for (int spot : c.hits) {
            if (spot < c.hidden + c.shown) {
                EXPECT_FALSE(engine->FindByName("Bubble " + std::to_string(spot + 1), true)) << "washed off";
            }
        }
        if (c.loose) {
            wag::SceneObject* loose = Find("Loose");
            auto* body = loose->GetComponent<wag::Rigidbody>();
            ASSERT_TRUE(body) << "it falls";
            EXPECT_FALSE(body->m_IsKinematic);
            EXPECT_LT(loose->GetTransform().Position().y, Spot(8).y) << "falling";
            EXPECT_EQ(loose->GetComponentInChildren<wag::SpriteRenderer>()->GetColor().a, 0) << "faded";
        }
        if (c.bodied) {
            auto* body = Find("Stuck")->GetComponent<wag::Rigidbody>();
            EXPECT_FALSE(body->m_IsKinematic);
            EXPECT_TRUE(body->m_UseGravity);
        }
        EXPECT_FALSE(tool->done) << "not before 3 s";
        Seconds(2.0);
        if (c.loose) {
            EXPECT_FALSE(engine->FindByName("Loose", true)) << "gone 2 s after the spray";
        }
        if (c.bodied) {
            EXPECT_TRUE(engine->FindByName("Stuck", true)) << "dropping dirt stays";
        }
        Seconds(1.5);
        EXPECT_EQ(tool->done, c.done);
    }
}

Json MuddyLeg() {
    return {{"name", SprayerController::DIRTY_LEG},
            {"position", Vec({LEG.x, LEG.y, 0})},
            {"components", Json::array({{{"type", "MeshRenderer"},
                                         {"m_Mesh", "capsule"},
                                         {"m_Materials", Json::array({"Materials/WashLegCoat"})},
                                         {"m_Radius", 0.1},
                                         {"m_Height", 0.45}},
                                        {{"type", "PaintableMesh"},
                                         {"m_Width", 64},
                                         {"m_Height", 64},
                                         {"m_InitialColor", Json::array({0.46, 0.31, 0.18, 0.92})}}})}};
}

Json SprayLine() {
    return {{"name", "Spray Line"},
            {"components", Json::array({{{"type", "PaintSphere"},
                                         {"enabled", false},
                                         {"m_Radius", 0.075},
                                         {"m_Color", Json::array({1, 1, 1, 0})}},
                                        {{"type", "LineHitter"}, {"m_Sphere", "."}}})}};
}

// The share of the mud sleeve's texels still muddy.
float Muddy(wag::Engine& engine) {
    auto* leg = engine.FindByName(SprayerController::DIRTY_LEG, true);
    const wag::PaintSurface* s = leg ? leg->GetComponent<wag::PaintableMesh>()->Surface() : nullptr;
    if (!s) return -1;
    int muddy = 0;
    for (int y = 0; y < s->Height(); ++y)
        for (int x = 0; x < s->Width(); ++x)
            muddy += s->Texel(x, y).a > 128;
    return float(muddy) / float(s->Width() * s->Height());
}

// Where the spray line crosses the muddy leg the mud is painted away, and only there; the sleeve
// goes with the sprayer.
TEST_F(Wash, SprayCleansTheMuddyLegWhereItPasses) {
    SceneText s;
    s.Add(Tool("Game/Tools/Tool 1", "SprayerController"))
        .Add(Foam(0, 1, false))
        .Add(MuddyLeg())
        .Add(SprayLine());
    Start(s);
    ASSERT_TRUE(SprayerTool().m_dirtFoot);
    ASSERT_TRUE(SprayerTool().m_p3DHitThrough);
    const float before = Muddy(*engine);
    EXPECT_GT(before, 0.9f);
    Away();
    EXPECT_EQ(Muddy(*engine), before) << "the spray has not crossed the leg";
    Over(LEG);
    const float after = Muddy(*engine);
    EXPECT_LT(after, before) << "cleaned where it passed";
    EXPECT_GT(after, before * 0.5f) << "only there";
    Over(LEG + glm::vec2(0, 0.12f));
    EXPECT_LT(Muddy(*engine), after) << "a sweep cleans on";
    tool->NonuseTool(GameController::TOOL_IN_POS, GameController::TOOL_IN_TIME);
    Frames(1);
    EXPECT_FALSE(Find(SprayerController::DIRTY_LEG)->ActiveSelf()) << "the mud goes with the sprayer";
}

// Broken content says where it is broken, and a tool that could never finish says so.
TEST_F(Wash, BadContentIsNamed) {
    struct Case {
        const char* what;
        std::function<SceneText(Wash&)> scene;
        const char* error;
    };
    const Case cases[] = {
        {"soap with no foam", [](Wash& w) { return w.Soap(Json()); },
         "SoapController on \"Tool 5\": the level has no foam bubble"},
        {"soap with no loop",
         [](Wash& w) {
             SceneText s = w.Soap(Foam(2));
             s.children[4]["components"][0]["audioSource"] = nullptr;
             return s;
         },
         "SoapController on \"Tool 5\": field \"audioSource\" is not set"},
        {"sprayer with nothing to wash",
         [](Wash&) {
             SceneText s;
             s.Add(Tool("Game/Tools/Tool 1", "SprayerController"));
             return s;
         },
         "SprayerController on \"Tool 1\": the level has nothing to wash off"},
        {"muddy leg, no line",
         [](Wash&) {
             SceneText s;
             s.Add(Tool("Game/Tools/Tool 1", "SprayerController")).Add(Foam(0, 1, false)).Add(MuddyLeg());
             return s;
         },
         "SprayerController on \"Tool 1\": the level has \"Chan_2_5_P3d\" but no LineHitter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        wag::LogCapture log;
        Start(c.scene(*this));
        EXPECT_TRUE(log.HasError(c.error));
        Over(LEG);
        Seconds(4);
        EXPECT_FALSE(tool->done) << "and it never finishes";
    }
}

} // namespace
