// The fur tools on the shipped parts, driven by a finger: the comb strokes tufts of matted fur
// (only downward strokes comb), the shaver cuts single long hairs (each counts once, the last one
// finishes the task after it has fallen and gone), and the pattern trimmer paints the level's
// pattern into the coat patch until the level's share of it is trimmed. A small scene: the camera
// looks along +Z at the plane z = 0 where the parts sit; each tool hovers just in front of it.
#include "ToolFixture.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/paint/ChannelCounterComponent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/Const.h"
#include "game/tools/fur/CaoLongController.h"
#include "game/tools/fur/CompController.h"
#include "game/tools/fur/GrassFur.h"
#include "game/tools/fur/HairScripts.h"
#include "game/tools/fur/PatternTrimmerController.h"
#include "game/tools/fur/PatternTrimmerLevel.h"
#include "game/tools/skin/ChannelCounter.h"
#include "game/ui/Localizes.h"

#include <cmath>
#include <fstream>

using namespace tooltest;

namespace {

constexpr float TOOL_Z = -0.08f; // the tools hover this far in front of the fur
constexpr glm::vec3 AT{0, 1, 0}; // the first part

// The shipped tool, turned to this scene's view and free to move anywhere on screen.
Json ToolNode(const std::string& path, const char* type, glm::vec3 rest, Json extra = Json::object()) {
    Json own = {{"type", type},
                {"m_CameraPosition", Vec(SceneText::CAMERA)},
                {"m_CameraRotation", Vec({0, 0, 0})},
                {"m_CameraFov", 60}};
    if (extra.is_object()) own.update(extra);
    return {{"template", path},
            {"name", "Tool"},
            {"position", Vec(rest)},
            {"rotation", Vec({0, 0, 0})},
            {"components", Json::array({own,
                                        {{"type", "LimitScript"},
                                         {"minX", -3},
                                         {"maxX", 3},
                                         {"minY", -2},
                                         {"maxY", 4},
                                         {"minZ", -3},
                                         {"maxZ", 3}}})}};
}

Json Tuft(const std::string& name, glm::vec3 at, Json own = Json::object()) {
    Json node = {{"template", "Game/Tools/Parts/FurTuft"},
                 {"name", name},
                 {"position", Vec(at)},
                 {"rotation", SceneText::Facing()}};
    if (!own.empty()) {
        own["type"] = "GrassFur";
        node["components"] = Json::array({own});
    }
    return node;
}

// A hair's picture faces the camera as it is.
Json Hair(const std::string& name, glm::vec3 at, wag::Color color = wag::Color(0.8f, 0.5f, 0.3f, 1)) {
    return {{"template", "Game/Tools/Parts/FurHair"},
            {"name", name},
            {"position", Vec(at)},
            {"components", Json::array({{{"type", "SpriteRenderer"},
                                         {"m_Color", Json::array({color.r, color.g, color.b, color.a})}}})}};
}

class Fur : public ToolFixture {
protected:
    std::vector<std::string> events; // tuft_combed, hair_shaved, pattern_shown
    int m_events = 0;

    void SetUp() override {
        ToolFixture::SetUp();
        m_events = wag::Events::AddListener([this](std::string_view kind, const wag::Json& f) {
            if (kind == "tuft_combed")
                events.push_back("combed " + f["tuft"].get<std::string>() + " left " + f["left"].dump());
            else if (kind == "hair_shaved")
                events.push_back("shaved " + f["hair"].get<std::string>() + " left " + f["left"].dump());
            else if (kind == "pattern_shown")
                events.push_back("pattern shown");
        });
    }
    void TearDown() override {
        wag::Events::RemoveListener(m_events);
        ToolFixture::TearDown();
    }

    // A fresh run with an empty event list.
    void Fresh() {
        StartRun();
        events.clear();
    }
    // The screen point over a place at the tools' depth.
    static glm::vec2 AtTool(glm::vec3 p) { return Screen({p.x, p.y, TOOL_Z}); }
    // Presses on the tool where it is and moves it (keeping the finger on it) to `to`.
    void PressTool() { Press(Screen(tool->GetTransform().Position())); }
    void MoveToolTo(glm::vec3 to, int frames, const std::function<void()>& each = {}) {
        Glide(AtTool(to), frames, each);
    }
    void PlaceTool(glm::vec3 p) { tool->GetTransform().SetPosition({p.x, p.y, TOOL_Z}); }
    // Builds the scene and waits for the tool to have slid in.
    void Ready(const SceneText& s) {
        Build(s);
        Seconds(GameController::TOOL_IN_TIME + 0.1);
    }
};

// --- comb

class Comb : public Fur {
protected:
    void Start(std::vector<Json> tufts, glm::vec3 rest = AT + glm::vec3(0.5f, 0.5f, 0)) {
        Fresh();
        SceneText s;
        s.Add(ToolNode("Game/Tools/Tool 16", "CompController", {rest.x, rest.y, TOOL_Z}));
        for (Json& t : tufts)
            s.Add(std::move(t));
        Ready(s);
    }
    CompController& Comber() { return *static_cast<CompController*>(tool.Get()); }
    GrassFur& TuftAt(const std::string& name) { return *Find(name)->GetComponent<GrassFur>(); }
    double ClipTime(const std::string& name) { return TuftAt(name).AnimState()->NormalizedTime(); }
};

// How the finger moves while the comb lies on a tuft: only a move down the screen combs, by any
// amount; still or upward strokes hold the tuft where it is.
TEST_F(Comb, OnlyDownwardStrokesComb) {
    struct Case {
        const char* what;
        float fromY, toY; // the comb's path over the tuft, world y
        bool advances;
    };
    const Case cases[] = {
        {"held still", AT.y, AT.y, false},
        {"stroked up", AT.y - 0.03f, AT.y + 0.03f, false},
        {"stroked down", AT.y + 0.03f, AT.y - 0.03f, true},
        {"down by a fraction of a pixel a frame", AT.y + 0.0005f, AT.y - 0.0005f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start({Tuft("Tuft 1", AT)});
        PlaceTool({AT.x, c.fromY, 0});
        Frames(2);
        PressTool();
        MoveToolTo({AT.x, c.toY, 0}, 30);
        Frames(1);
        if (c.advances)
            EXPECT_GT(ClipTime("Tuft 1"), 0.05);
        else
            EXPECT_EQ(ClipTime("Tuft 1"), 0.0);
        Release();
        // Letting go stops the combing: the clip holds where it is.
        const double held = ClipTime("Tuft 1");
        Seconds(0.3);
        EXPECT_EQ(ClipTime("Tuft 1"), held);
        EXPECT_EQ(Count("vibrate") > 0, c.advances);
        EXPECT_TRUE(Find("Tuft 1")->ActiveSelf());
    }
}

// A tuft whose clip is 1 s long combs out after 1.5 s of stroking down (0.9 of it at 0.6 speed):
// it goes, tells the comb once, and the task is done with the last tuft only.
TEST_F(Comb, TuftsCombOutAfterEnoughDownwardStrokingAndTheLastFinishes) {
    const glm::vec3 second = AT + glm::vec3(0.5f, 0, 0);
    Start({Tuft("Tuft 1", AT), Tuft("Tuft 2", second)});
    EXPECT_EQ(Comber().m_GrassFurList.size(), 2u);
    EXPECT_EQ(Count("tutorial " + Localizes::GetString(Const::TUT_16)), 1u);

    // One slow stroke down over the first tuft, 1.3 s then 0.5 s more.
    PlaceTool({AT.x, AT.y + 0.05f, 0});
    Frames(2);
    PressTool();
    MoveToolTo({AT.x, AT.y - 0.0222f, 0}, 78); // 1.3 s
    EXPECT_TRUE(Find("Tuft 1")->ActiveSelf()) << "not yet: " << ClipTime("Tuft 1");
    MoveToolTo({AT.x, AT.y - 0.05f, 0}, 30);
    EXPECT_FALSE(Find("Tuft 1")->ActiveSelf());
    Release();
    EXPECT_EQ(events, std::vector<std::string>{"combed Tuft 1 left 1"});
    EXPECT_FALSE(tool->done);

    // Reported again, it changes nothing.
    Comber().Done(TuftAt("Tuft 1"));
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(Comber().m_GrassFurList.size(), 1u);

    PlaceTool({second.x, second.y + 0.05f, 0});
    Frames(2);
    PressTool();
    MoveToolTo({second.x, second.y - 0.05f, 0}, 110);
    Release();
    EXPECT_EQ(events, (std::vector<std::string>{"combed Tuft 1 left 1", "combed Tuft 2 left 0"}));
    EXPECT_TRUE(tool->done);
    EXPECT_TRUE(Comber().m_GrassFurList.empty());
}

// A tuft whose clip is missing, or a level with no tuft, says so by name, and cannot hold the
// comb's task for good.
TEST_F(Comb, BadContentIsReportedAndLetGo) {
    {
        wag::LogCapture log;
        Start({Tuft("Tuft 1", AT, {{"m_AnimName", "NoSuchClip"}})});
        EXPECT_TRUE(log.HasError("m_AnimName"));
        EXPECT_TRUE(log.HasError("Tuft 1"));
        EXPECT_FALSE(Find("Tuft 1")->ActiveSelf());
        EXPECT_TRUE(tool->done);
    }
    {
        wag::LogCapture log;
        Start({});
        EXPECT_TRUE(log.HasError("no GrassFur"));
        EXPECT_TRUE(tool->done);
    }
}

// --- shaver

class Shaver : public Fur {
protected:
    static constexpr wag::Color HAIR_COLOR{0.2f, 0.6f, 0.9f, 1};

    void Start(Json extra = Json::object()) {
        Fresh();
        SceneText s;
        s.Add(ToolNode("Game/Tools/Tool 7", "CaoLongController", AT + glm::vec3(0.5f, 0.5f, 0), extra))
            .Add(Hair("Hair 1", AT, HAIR_COLOR))
            .Add(Hair("Hair 2", AT + glm::vec3(0.5f, 0, 0), HAIR_COLOR));
        Ready(s);
    }
    CaoLongController& Shaving() { return *static_cast<CaoLongController*>(tool.Get()); }
    // Runs the shaver across a hair, a little way out from its root, and lets go.
    void Pass(glm::vec3 root) {
        PlaceTool(root + glm::vec3(-0.15f, 0.04f, 0));
        Frames(2);
        PressTool();
        MoveToolTo(root + glm::vec3(0.1f, 0.04f, 0), 15);
        Release();
    }
};

// Each hair touched is cut once: it tilts, falls, and is gone 2.3 s after the cut, and cut hair
// flies off in its colour. The last one finishes the task 0.5 s after it has gone, not at the cut.
TEST_F(Shaver, EachHairCountsOnceAndTheLastFinishesAfterItHasGone) {
    Start();
    EXPECT_EQ(Shaving().m_countHair, 2);
    EXPECT_EQ(Count("tutorial " + Localizes::GetString(Const::TUT_12)), 1u);
    wag::ParticleSystem* fx = Shaving().m_eff.Get();
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->m_ColorOverLifetime);
    EXPECT_EQ(fx->LifetimeGradient().start, HAIR_COLOR);
    EXPECT_EQ(fx->LifetimeGradient().end, HAIR_COLOR);

    const float upright = Find("Hair 1")->GetTransform().EulerAngles().z;
    wag::Ref<wag::SceneObject> hair1 = Find("Hair 1");
    Pass(AT);
    EXPECT_EQ(events, std::vector<std::string>{"shaved Hair 1 left 1"});
    EXPECT_EQ(Count("vibrate"), 1u);
    EXPECT_TRUE(fx->IsPlaying());
    ASSERT_TRUE(hair1);
    EXPECT_TRUE(hair1->GetComponent<HairScripts>()->DoneShave);
    EXPECT_FALSE(hair1->GetComponent<wag::Rigidbody>()) << "it tilts first";

    // Passed over again while it tilts: no second count.
    Pass(AT);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(Shaving().m_countHair, 1);
    ASSERT_TRUE(hair1);
    EXPECT_TRUE(hair1->GetComponent<wag::Rigidbody>()) << "falling after 0.3 s";
    const float tilt = std::fmod(hair1->GetTransform().EulerAngles().z - upright + 540.0f, 360.0f) - 180.0f;
    EXPECT_LE(std::abs(tilt), HairScripts::TILT_DEGREES + 0.01f);
    const float y = hair1->GetTransform().Position().y;
    Seconds(0.2);
    ASSERT_TRUE(hair1);
    EXPECT_LT(hair1->GetTransform().Position().y, y);
    Seconds(2.0);
    EXPECT_FALSE(hair1) << "gone 2.3 s after the cut";
    EXPECT_FALSE(tool->done);

    Pass(AT + glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(Shaving().m_countHair, 0) << "counted at the cut";
    Seconds(2.6);
    EXPECT_FALSE(tool->done) << "the last hair is still falling";
    Seconds(0.4);
    EXPECT_TRUE(tool->done);
    EXPECT_EQ(events.back(), "shaved Hair 2 left 0");
}

// A pass beside the hairs cuts nothing; a shaver with no effect says so by name.
TEST_F(Shaver, PassesBesideTheHairsCutNothingAndAMissingEffectIsNamed) {
    Start();
    Pass(AT + glm::vec3(0.25f, 0.3f, 0));
    Seconds(3.5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Shaving().m_countHair, 2);
    EXPECT_FALSE(tool->done);

    wag::LogCapture log;
    Start({{"m_eff", nullptr}});
    EXPECT_TRUE(log.HasError("m_eff"));
}

// --- pattern trimmer

// The coat patch and the pattern settings as level 22 has them, taken from the level file.
struct PatternLevel {
    Json patch;
    Json settings;
};
PatternLevel ShippedPattern() {
    std::ifstream in(std::string(WAGWELL_RESOURCES_DIR) + "/Level/Level 22.json");
    const Json level = Json::parse(in);
    PatternLevel out;
    for (const Json& child : level["children"][0]["children"])
        if (child.value("name", "") == "Fur Patch") out.patch = child;
    for (const Json& c : level["components"])
        if (c.value("type", "") == "PatternTrimmerLevel") out.settings = c;
    EXPECT_FALSE(out.patch.is_null()) << "level 22 has no \"Fur Patch\"";
    EXPECT_FALSE(out.settings.is_null()) << "level 22 has no PatternTrimmerLevel";
    // Here the patch faces the camera at AT, and the settings' paths lead to it from the root.
    out.patch["position"] = Vec(AT);
    out.patch["rotation"] = Vec({0, 180, 0});
    for (const char* field : {"patternRenderer", "patternRendererGuide"}) {
        std::string path = out.settings[field].get<std::string>();
        out.settings[field] = path.substr(std::string("/Dog").size());
    }
    return out;
}

class Trimmer : public Fur {
protected:
    void Start(Json own = Json::object(), Json settings = Json::object()) {
        Fresh();
        PatternLevel shipped = ShippedPattern();
        if (settings.is_object()) shipped.settings.update(settings);
        SceneText s;
        s.Add(ToolNode("Game/Tools/Tool 7_1", "PatternTrimmerController", AT + glm::vec3(0.5f, 0.5f, 0), own))
            .Add(shipped.patch)
            .Add({{"name", "Level"}, {"components", Json::array({shipped.settings})}});
        Ready(s);
    }
    PatternTrimmerController& Trim() { return *static_cast<PatternTrimmerController*>(tool.Get()); }
    float Share() { return tool->GetComponent<ChannelCounter>()->GetChannelRatio(); }
    wag::SceneObject* Guide() { return engine->FindByName("Guide", true); }
    // Back and forth across the whole patch, row under row, the finger held down all the way.
    void Sweep(const std::function<void()>& each = {}) {
        const float half = 0.1f;
        for (int row = 0; row < 7; ++row) {
            const float y = AT.y + half * (0.9f - 1.8f * float(row) / 6.0f);
            const float side = row % 2 == 0 ? 1.0f : -1.0f;
            MoveToolTo({AT.x - 0.09f * side, y, 0}, 4, each);
            MoveToolTo({AT.x + 0.09f * side, y, 0}, 20, each);
        }
    }
};

// The guide pulses until the first touch and then goes for good; trimming paints the pattern while
// the finger is down, clippings fly while the trimmed share grows, and once the level's share is
// trimmed the pattern shows in full and the task is done, once.
TEST_F(Trimmer, TrimsThePatternWhileTouchedUntilTheSharePleasesTheLevel) {
    Start();
    EXPECT_EQ(Count("tutorial " + Localizes::GetString(Const::TUT_12)), 1u);
    ASSERT_TRUE(Guide() && Guide()->ActiveSelf());
    EXPECT_TRUE(Guide()->GetComponent<wag::ClipPlayer>()->IsPlaying());
    const float goal = Trim().m_furCount;
    EXPECT_GT(goal, 0.1f);
    EXPECT_EQ(goal, engine->FindObjectOfType<PatternTrimmerLevel>()->furCount);

    // Over the patch with no finger on the screen: nothing is trimmed.
    PlaceTool(AT);
    Seconds(0.3);
    EXPECT_EQ(Share(), 0.0f);
    EXPECT_TRUE(Guide()->ActiveSelf());

    PlaceTool(AT + glm::vec3(0.3f, 0.3f, 0));
    Frames(2);
    PressTool();
    Frames(1);
    EXPECT_FALSE(Guide()->ActiveSelf()) << "gone at the first touch";

    wag::ParticleSystem* fx = Trim().m_eff.Get();
    ASSERT_TRUE(fx);
    bool flew = false;
    Sweep([&] { flew = flew || fx->EmissionEnabled(); });
    EXPECT_TRUE(flew);
    EXPECT_TRUE(tool->done) << "trimmed " << Share() << " of " << goal;
    EXPECT_GE(Trim().m_furDone, goal);
    EXPECT_EQ(fx->LifetimeGradient().start, engine->FindObjectOfType<PatternTrimmerLevel>()->furColor);
    Frames(3);
    EXPECT_FALSE(fx->EmissionEnabled()) << "held still: nothing more is cut";
    Release();
    const auto* pattern = engine->FindObjectOfType<PatternTrimmerLevel>();
    EXPECT_EQ(pattern->patternRenderer->FirstMaterial().texture, pattern->patternTexture.Get());
    EXPECT_EQ(events, std::vector<std::string>{"pattern shown"});
    EXPECT_GT(Count("vibrate"), 0u);
}

// What finishes the trimmer: the first frame whose trimmed share reaches the level's, and never
// with its notice switched off in the template.
TEST_F(Trimmer, FinishesInTheFirstFrameTheShareIsReachedUnlessToldNotTo) {
    struct Case {
        const char* what;
        bool notify;
        float furCount;
    };
    const Case cases[] = {{"a share of 0.5", true, 0.5f}, {"notice switched off", false, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start({{"m_NotifyDone", c.notify}}, {{"furCount", c.furCount}});
        PlaceTool(AT + glm::vec3(0.3f, 0.3f, 0));
        Frames(2);
        PressTool();
        float before = 0;
        bool first = true;
        Sweep([&] {
            if (tool->done && first) {
                first = false;
                EXPECT_GE(Trim().m_furDone, c.furCount);
                EXPECT_LT(before, c.furCount) << "it should have finished a frame earlier";
            }
            if (!tool->done) before = Trim().m_furDone;
        });
        Sweep();
        Release();
        EXPECT_GE(Share(), c.furCount);
        EXPECT_EQ(tool->done, c.notify);
        EXPECT_EQ(events.size(), c.notify ? 1u : 0u);
    }
}

// Pattern content that cannot work says so by name.
TEST_F(Trimmer, BadContentIsReportedByName) {
    struct Case {
        const char* field;
        Json settings;
    };
    const Case cases[] = {{"patternTexture", {{"patternTexture", nullptr}}},
                          {"patternRendererGuide", {{"patternRendererGuide", nullptr}}},
                          {"furCount", {{"furCount", 1.5}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        wag::LogCapture log;
        Start({}, c.settings);
        EXPECT_TRUE(log.HasError(std::string("\"") + c.field + "\""));
        EXPECT_TRUE(log.HasError("PatternTrimmerLevel"));
    }
}

// Every tool id and version of the two slots loads as its tool, with its icon and no error.
TEST_F(Fur, EveryToolIdLoadsAsItsTool) {
    struct Case {
        const char* path;
        const char* type;
    };
    const Case cases[] = {{"Game/Tools/Tool 16", "CompController"},
                          {"Game/Tools/Tool 23", "CompController"},
                          {"Game/Tools/Tool 7", "CaoLongController"},
                          {"Game/Tools/Tool 7_1", "PatternTrimmerController"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        wag::LogCapture log;
        wag::SceneObject* root = InstantiateShippedTool(c.path);
        ASSERT_TRUE(root);
        auto* own = root->GetComponent<TaskController>();
        ASSERT_TRUE(own && own->Type());
        EXPECT_EQ(own->Type()->name, c.type);
        engine->Destroy(root);
        Frames(1);
        EXPECT_FALSE(log.HasError()) << (log.Entries().empty() ? "" : log.Entries().front().text);
    }
}

} // namespace
