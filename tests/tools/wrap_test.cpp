// The bandage and the pad decal on the shipped paw, driven by a finger: drag the tool onto its
// point, it snaps there, then only strokes the right way move its clip on; one whole pass of the
// clip finishes the task, once. The decal leaves the pad drawn with the sticker over its own look.
#include "ToolFixture.h"

#include "engine/input/DragMover.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/LimitScript.h"
#include "game/tools/wrap/BandageController.h"
#include "game/tools/wrap/DecalController.h"
#include "game/tools/wrap/DecalLevel.h"
#include "game/tools/wrap/WrapKit.h"

#include <fstream>

using namespace tooltest;

namespace {

// The paw as a shipped level has it, carrying the level's parts of the paw itself.
Json PawNode(int level) {
    // Reads the level's own JSON, so the tests run on the node the level really has and a change
    // to the level shows up here.
    std::ifstream in(std::string(WAGWELL_RESOURCES_DIR) + "/Level/Level " + std::to_string(level) + ".json");
    const Json root = Json::parse(in);
    for (const Json& child : root["children"])
        if (child.value("name", "") == "Wrap Paw") {
            Json paw = child;
            // Replaces whatever components the node had. The Level entry has to stay at index 0
            // and DecalLevel at index 1, because MissingContentIsNamedInTheLog breaks the paw by
            // those indices.
            paw["components"] = Json::array({{{"type", "Level"}, {"m_id", level}, {"m_PawPad", "Pad"}}});
            // The whole node is searched as text, so an outline at any depth counts. A paw without
            // one gets no DecalLevel, whose paths would lead nowhere.
            if (paw.dump().find("Pad Outline") != std::string::npos)
                paw["components"].push_back({{"type", "DecalLevel"},
                                             {"m_GreenPawPad", "Pad Outline/Ring"},
                                             {"m_GreenPawPadAnim", "Pad Outline"}});
            return paw;
        }
    // A failure added here does not stop the test: the caller goes on with an empty node, and this
    // message tells why the later checks fail.
    ADD_FAILURE() << "level " << level << " has no \"Wrap Paw\"";
    return Json::object();
}

// Fixture for both wrap tools. Start builds the scene, DragOnto brings the tool to its point and
// Stroke works the clip, while `events` records in order what the tools report. Hints and
// vibrations are counted through the base fixture's Count instead.
class Wrap : public ToolFixture {
protected:
    std::vector<std::string> events;
    int m_events = 0;

    void SetUp() override {
        ToolFixture::SetUp();
        // The lambda holds `this`, so the id is kept for TearDown, which takes the listener off
        // before the fixture goes away. Other kinds of event are dropped, which lets the tests
        // compare the whole list exactly.
        m_events = wag::Events::AddListener([this](std::string_view kind, const wag::Json& f) {
            if (kind == "bandage_snapped" || kind == "bandage_wound" || kind == "decal_snapped" ||
                kind == "decal_applied")
                events.push_back(std::string(kind));
            else if (kind == "pad_outline")
                events.push_back(std::string("pad_outline ") + (f["on"].get<bool>() ? "on" : "off"));
        });
    }
    void TearDown() override {
        wag::Events::RemoveListener(m_events);
        ToolFixture::TearDown();
    }

    // The tool in the close-up of the level's paw, the camera there and settled.
    void Start(const std::string& path, Json paw) {
        StartRun();
        // Cleared before Build and not after it: the decal reports "pad_outline on" while the
        // scene starts, and its test expects to find that.
        events.clear();
        SceneText s;
        s.Add(std::move(paw));
        s.Add({{"template", "Game/Tools/" + path}, {"name", path}});
        Build(s);
        // The wait comes before any drag because finger positions are worked out with Screen from
        // world points; a camera still on its way would make them miss.
        Seconds(1.2);
    }
    void StartBandage(const std::string& path = "Tool 15") { Start(path, PawNode(13)); }
    void StartDecal() { Start("Tool 11", PawNode(16)); }

    wag::ClipState* Clip(const char* name) {
        // Null when the tool has no ClipPlayer below it, so a test asserts the clip once before it
        // reads times from it.
        auto* player = tool->Object().GetComponentInChildren<wag::ClipPlayer>(true);
        return player ? player->State(name) : nullptr;
    }

    // Drags the tool from where it rests onto the point, lets go, and waits for the snap to end.
    void DragOnto(const std::string& point) {
        // The press lands on the tool itself, wherever an earlier stroke has left it. Tests that
        // need the tool settled then wait with RunUntil for the controller's next state.
        Press(Screen(tool->GetTransform().Position()));
        Glide(Screen(WorldOf(point)), 12);
        Release();
    }
    // One stroke: press in the middle of the screen and move by `by` pixels over `frames`.
    void Stroke(glm::vec2 by, int frames = 10, glm::vec2 from = {320, 700}) {
        // Screen y grows downward, so a stroke up has a negative y: {0, -120} from {320, 700} ends
        // at {320, 580}. Each stroke lifts the finger again, so the next one starts with a fresh
        // press.
        Press(from);
        Glide(from + by, frames);
        Release();
    }
    // The casts are unchecked: Bandage() is only valid after StartBandage, and Decal() after
    // StartDecal.
    BandageController& Bandage() { return *static_cast<BandageController*>(tool.Get()); }
    DecalController& Decal() { return *static_cast<DecalController*>(tool.Get()); }
};

TEST_F(Wrap, BandageSnapsOntoTheWoundBehindItsCoverAndWindsOnlyWhileTheFingerGoesLeft) {
    StartBandage();
    EXPECT_EQ(Count("tutorial Drag the bandage onto the wound!"), 1u);
    EXPECT_NEAR(glm::distance(wag::Camera::Main()->GetTransform().Position(), WrapKit::CAMERA_POSITION), 0,
                1e-3f);
    wag::SceneObject* cover = Find("Cover");
    ASSERT_TRUE(cover);
    EXPECT_FALSE(cover->ActiveSelf());

    // A stroke that does not reach the wound moves the roll and nothing else.
    const glm::vec3 rest = tool->GetTransform().Position();
    // Starts on the roll, not in the middle of the screen, since before the snap the finger has to
    // take hold of the tool to move it.
    Stroke({-60, 0}, 6, Screen(rest));
    EXPECT_GT(glm::distance(tool->GetTransform().Position(), rest), 0.01f) << "the finger drags the roll";
    EXPECT_TRUE(events.empty());

    DragOnto("BandagePoint");
    EXPECT_EQ(events, (std::vector<std::string>{"bandage_snapped"}));
    EXPECT_TRUE(cover->ActiveSelf()) << "the cover hides the snap";
    // Dragging ends with the snap. With the mover still on, the strokes that wind the clip could
    // pull the roll off the wound as well.
    EXPECT_FALSE(tool->Object().GetComponent<wag::DragMover>()->Enabled());
    EXPECT_FALSE(tool->Object().GetComponent<LimitScript>()->Enabled());
    EXPECT_FALSE(tool->Object().GetComponent<wag::BoxCollider>()->Enabled()) << "so the snap runs once";
    ASSERT_TRUE(RunUntil([&] { return Bandage().m_State == BandageController::State::APPLYING_BANDAGE; }, 2));
    EXPECT_NEAR(glm::distance(tool->GetTransform().Position(), WorldOf("BandagePoint")), 0, 1e-4f);
    EXPECT_EQ(Count("tutorial Swipe left to wrap the bandage!"), 1u);
    ASSERT_TRUE(Clip("Ugo"));
    EXPECT_EQ(Clip("Ugo")->time, 0.0);

    // The winding clip is held at its start: a while with no finger is no pass.
    Seconds(2.2);
    // A clip left running would move on during the wait and could finish the task with no finger
    // down, so both `done` and the clip's time are checked.
    EXPECT_FALSE(tool->done);
    EXPECT_EQ(Clip("Ugo")->time, 0.0);
    EXPECT_NEAR(cover->GetTransform().LocalPosition().z, BandageController::COVER_Z, 1e-3f) << "slid away";

    // Each kind of finger move, from the clip where the last left it.
    struct Case {
        const char* what;
        glm::vec2 by;
        bool winds;
    };
    // The cases share one clip and run in order, so "down" is tried on a clip already part wound.
    // The last case shows that a slanted stroke winds too, as long as it goes left.
    const Case cases[] = {
        {"still", {0, 0}, false},  {"right", {120, 0}, false}, {"up", {0, -120}, false},
        {"left", {-120, 0}, true}, {"down", {0, 120}, false},  {"left and up", {-120, -60}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double before = Clip("Ugo")->time;
        Stroke(c.by, 12);
        const double moved = Clip("Ugo")->time - before;
        // Twelve frames of gliding should add twelve frames of clip time; the margin of 1.5 frames
        // leaves room for the press and the release. The other directions must add exactly
        // nothing.
        if (c.winds)
            EXPECT_NEAR(moved, 12 * FRAME, 1.5 * FRAME) << "at normal speed, a frame for a frame";
        else
            EXPECT_EQ(moved, 0.0);
        // Lifted, the clip stays where it is.
        const double lifted = Clip("Ugo")->time;
        Frames(10);
        EXPECT_EQ(Clip("Ugo")->time, lifted);
    }
    EXPECT_FALSE(tool->done) << "not a whole pass yet";

    // The number of strokes needed depends on the clip's length, so the loop stops at `done`. The
    // limit of 20 strokes, 300 gliding frames in all, turns a clip that never ends into a failed
    // assert instead of a hang.
    for (int i = 0; i < 20 && !tool->done; ++i)
        Stroke({-200, 0}, 15);
    ASSERT_TRUE(tool->done);
    EXPECT_EQ(Bandage().m_State, BandageController::State::DONE);
    EXPECT_GE(Count("vibrate"), 1u);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(Find("Wraps/Wrap " + std::to_string(i))->ActiveSelf()) << "turn " << i << " is on";

    // Done once: more strokes wind nothing and report nothing.
    Stroke({-200, 0}, 15);
    // The full list is compared after one stroke too many, so a second "bandage_wound" or a
    // repeated snap would show.
    EXPECT_EQ(events, (std::vector<std::string>{"bandage_snapped", "bandage_wound"}));
}

TEST_F(Wrap, GoldenBandagePlaysTheSame) {
    // A different tool template on the same paw; Bandage() still applies because the golden roll
    // is run by the same controller.
    StartBandage("Tool 25");
    DragOnto("BandagePoint");
    ASSERT_TRUE(RunUntil([&] { return Bandage().m_State == BandageController::State::APPLYING_BANDAGE; }, 2));
    for (int i = 0; i < 20 && !tool->done; ++i)
        Stroke({-200, 0}, 15);
    EXPECT_TRUE(tool->done);
    EXPECT_TRUE(Find("Sparkle")) << "the golden roll sparkles";
}

TEST_F(Wrap, DecalPeelsOnThePadAndPressesOnOnlyWhileTheFingerGoesUp) {
    StartDecal();
    EXPECT_EQ(Count("tutorial Drag the sticker onto the paw pad!"), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"pad_outline on"}));
    ASSERT_TRUE(Clip("Boc ra"));
    // One clip serves both phases. It rests at DEFAULT_CURVE, drops below that while the backing
    // peels, and is then played from 0 by the upward strokes.
    EXPECT_NEAR(Clip("Boc ra")->NormalizedTime(), DecalController::DEFAULT_CURVE, 1e-6) << "the sheet rests";

    // The outline flickers: seen on and off over a second.
    wag::SceneObject* ring = Find("Pad Outline/Ring");
    ASSERT_TRUE(ring);
    // Each frame sets one of the two flags, so both end up true only if the ring was seen shown
    // and hidden.
    bool on = false, off = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        (ring->ActiveSelf() ? on : off) = true;
    }
    EXPECT_TRUE(on && off);

    wag::MeshRenderer* pad = Find("Pad")->GetComponent<wag::MeshRenderer>();
    // Copied now, because once the sticker is on, the pad's first material is the sticker and its
    // own look has moved to second place.
    const std::string own = pad->FirstMaterial().path;
    DragOnto("DecalPoint");
    EXPECT_EQ(events, (std::vector<std::string>{"pad_outline on", "pad_outline off"}));
    // The renderer is checked, not the active flag: the flicker switches that flag, so a hidden
    // ring could just be between two blinks.
    EXPECT_FALSE(ring->GetComponent<wag::MeshRenderer>()->Enabled()) << "the outline is gone";
    // The vibration marks the end of the snap, so the position and "decal_snapped" are checked
    // only after it.
    ASSERT_TRUE(RunUntil([&] { return Count("vibrate") > 0; }, 1));
    EXPECT_EQ(events.back(), "decal_snapped");
    EXPECT_NEAR(glm::distance(tool->GetTransform().Position(), WorldOf("DecalPoint")), 0, 1e-4f);
    Frames(3);
    EXPECT_LT(Clip("Boc ra")->NormalizedTime(), DecalController::DEFAULT_CURVE) << "the backing peels back";
    EXPECT_EQ(pad->Materials().size(), 1u) << "not on the pad before the peel";

    ASSERT_TRUE(RunUntil([&] { return Decal().m_State == DecalController::State::APPLYING_DECAL; }, 1));
    EXPECT_EQ(Count("tutorial Swipe up to press it on!"), 1u);
    ASSERT_EQ(pad->Materials().size(), 2u);
    EXPECT_EQ(pad->Materials()[0].path, "Materials/WrapDecal") << "the sticker first";
    EXPECT_EQ(pad->Materials()[1].path, own) << "over the pad's own look";
    // The sticker must be see-through, or the pad's own material in the second slot would be
    // covered completely.
    EXPECT_TRUE(pad->Materials()[0].texture && pad->Materials()[0].transparent);
    Seconds(1);
    EXPECT_FALSE(tool->done) << "the applying starts at 0 and is no pass";

    struct Case {
        const char* what;
        glm::vec2 by;
        bool presses;
    };
    const Case cases[] = {
        {"down", {0, 120}, false}, {"left", {-120, 0}, false}, {"right", {120, 0}, false},
        {"still", {0, 0}, false},  {"up", {0, -120}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double before = Clip("Boc ra")->time;
        Stroke(c.by, 8);
        const double moved = Clip("Boc ra")->time - before;
        // Pressing on runs slower than the finger's frames: 8 frames at 0.75 should move the clip
        // by 6 frames of time, give or take 1.5.
        if (c.presses)
            EXPECT_NEAR(moved, 8 * FRAME * DecalController::APPLY_SPEED, 1.5 * FRAME) << "at 0.75 speed";
        else
            EXPECT_EQ(moved, 0.0);
    }
    EXPECT_FALSE(tool->done);

    wag::SceneObject* pivot = Find("Pivot");
    // These strokes start lower, at y 900, and end at y 600, which keeps the longer upward move
    // well inside the screen.
    for (int i = 0; i < 20 && !tool->done; ++i)
        Stroke({0, -300}, 15, {320, 900});
    ASSERT_TRUE(tool->done);
    EXPECT_EQ(events.back(), "decal_applied");
    // An exact count, so a vibration repeated during the strokes would fail here.
    EXPECT_EQ(Count("vibrate"), 2u) << "the snap and the end";
    Seconds(0.6);
    EXPECT_NEAR(glm::distance(pivot->GetTransform().LocalPosition(), DecalController::PIVOT_AWAY), 0, 1e-3f)
        << "the sheet is taken away";
    Stroke({0, -300}, 15, {320, 900});
    EXPECT_EQ(std::count(events.begin(), events.end(), "decal_applied"), 1);
}

// Content a tool cannot work with is named in the log when the tool first runs, never silent.
TEST_F(Wrap, MissingContentIsNamedInTheLog) {
    // Each case spoils one thing: `breakPaw` edits the paw's JSON before the scene is built,
    // `toolOverride` gives the tool another clip, and `error` is the text the log must then
    // contain.
    struct Case {
        const char* what;
        std::string tool;
        int level;
        std::function<void(Json&)> breakPaw;
        std::string toolOverride;
        const char* error;
    };
    const Case cases[] = {
        {"no wound point", "Tool 15", 13,
         [](Json& paw) {
             // The object stays in the scene under another name, so only the lookup by name fails.
             for (Json& c : paw["children"])
                 if (c["name"] == "BandagePoint") c["name"] = "Elsewhere";
         },
         "", "no object \"BandagePoint\""},
        {"an untagged pad point", "Tool 11", 16,
         [](Json& paw) {
             // Here the name stays and only the tag goes, which shows that the pad's point is
             // looked up by its tag.
             for (Json& c : paw["children"])
                 if (c["name"] == "DecalPoint") c.erase("tag");
         },
         "", "collider tagged \"DecalPoint\""},
        {"no outline on the level", "Tool 11", 16, [](Json& paw) { paw["components"].erase(1); }, "",
         "no DecalLevel"},
        {"no paw pad on the level", "Tool 11", 16, [](Json& paw) { paw["components"][0].erase("m_PawPad"); },
         "", "m_PawPad"},
        {"no winding clip", "Tool 15", 13, [](Json&) {}, "Game/Tools/Anim/DecalPeel", "no clip \"Ugo\""},
        {"no sticker material", "Tool 11", 16, [](Json&) {}, "", "m_DecalMaterial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        Json paw = PawNode(c.level);
        c.breakPaw(paw);
        Json node = {{"template", "Game/Tools/" + c.tool}, {"name", c.tool}};
        // The override restates a single field of a component on the tool. The sticker case is
        // picked by its `what` text, so that string and the one in the table have to stay equal.
        if (!c.toolOverride.empty())
            node["components"] = Json::array({{{"type", "ClipPlayer"}, {"m_Clip", c.toolOverride}}});
        else if (std::string(c.what) == "no sticker material")
            node["components"] = Json::array({{{"type", "DecalController"}, {"m_DecalMaterial", ""}}});
        SceneText s;
        s.Add(paw).Add(node);
        // Capturing starts before Build, so errors logged while the scene is being set up are
        // caught along with those of the first two frames.
        wag::LogCapture log;
        Build(s);
        Frames(2);
        EXPECT_TRUE(log.HasError(c.error))
            << (log.Entries().empty() ? "no error" : log.Entries().front().text);
        // The node was named after its template above, so the same string finds the tool in the
        // message.
        EXPECT_TRUE(log.HasError(c.tool)) << "the error names the tool";
    }
}

} // namespace
