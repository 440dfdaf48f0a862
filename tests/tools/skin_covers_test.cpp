// The claw covers on level 20's paw, driven by a finger: each cover snaps onto the first bare claw
// it touches, the next one slides in and becomes draggable, and the task ends a second after the
// last cover is on.
#include "ToolFixture.h"

#include "engine/input/DragMover.h"
#include "engine/render/Camera.h"
#include "game/tools/nails/BamMongTayController.h"
#include "game/tools/skin/CasingControler.h"
#include "game/tools/skin/CasingScript.h"
#include "game/ui/Localizes.h"

using namespace tooltest;

namespace {

// Adds each cover's landing to the shared journal, next to the sounds, vibrations and hints, so
// the tests can count what one drag caused.
class Covers : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        // The callback writes into this fixture, so its id is kept and TearDown removes it before
        // the base fixture is torn down.
        m_events = wag::Events::AddListener([this](std::string_view kind, const wag::Json& f) {
            if (kind == "claw_covered")
                journal.push_back("covered " + f["claw"].get<std::string>() + " by " +
                                  f["cover"].get<std::string>());
        });
    }
    void TearDown() override {
        wag::Events::RemoveListener(m_events);
        ToolFixture::TearDown();
    }
    // Overrides patch nodes inside the tool's template, and null leaves the shipped tool as it is.
    // What was logged during the close-up moves to `shown`, so Count in the tests starts from
    // zero.
    void Start(Json overrides = Json()) {
        StartRun();
        SceneText s;
        s.Add(NailPawOf(20));
        Json node = {{"template", "Game/Tools/Tool 3"}, {"name", "Tool"}};
        if (!overrides.is_null()) node["overrides"] = overrides;
        s.Add(node);
        Build(s);
        Seconds(1.2); // the close-up
        shown = journal;
        journal.clear();
    }
    CasingControler& Own() { return *static_cast<CasingControler*>(tool.Get()); }
    wag::SceneObject* Cover(int n) { return engine->FindByName("Cover " + std::to_string(n), true); }
    // A cover that is sliding in is already active while its DragMover is off, so being visible is
    // not enough.
    bool Draggable(int n) {
        wag::SceneObject* c = Cover(n);
        return c && c->ActiveInHierarchy() && c->GetComponent<wag::DragMover>()->Enabled();
    }
    std::string Seat(int claw) { return "Claw " + std::to_string(claw) + "/Seat"; }
    // Takes the object rather than its number, so a cover renamed by an override can be dragged
    // too.
    void Drag(wag::SceneObject* cover, glm::vec3 to) {
        Press(Screen(cover->GetTransform().Position()));
        Glide(Screen(to), 12);
        Release();
    }
    void Drag(int cover, glm::vec3 to) { Drag(Cover(cover), to); }
    std::vector<std::string> shown; // the journal while the tool came in
    int m_events = 0;
};

TEST_F(Covers, EachCoverSnapsOntoAClawAndTheNextSlidesIn) {
    Start();
    std::string hint = Localizes::GetString("TUT_5");
    // The 3 is the length of "{0}". If the text lacked that placeholder, find would give npos and
    // replace would throw.
    hint.replace(hint.find("{0}"), 3, Localizes::GetString("CLAW_COVERS"));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "tutorial " + hint), 1)
        << "the covers' name in the hint";
    EXPECT_NEAR(glm::distance(wag::Camera::Main()->GetTransform().Position(), Own().m_CameraPosition), 0,
                1e-3f);
    // The tool counts its covers itself; content that tries to set countCase is refused at load.
    EXPECT_EQ(Own().countCase, 4);
    EXPECT_TRUE(Draggable(1));
    for (int n = 2; n <= 4; ++n)
        EXPECT_FALSE(Cover(n)->ActiveInHierarchy()) << "cover " << n << " waits for its turn";

    // Covers go on in number order, but the claws are mixed: cover 1 goes to claw 2 and cover 4 to
    // claw 3.
    const std::vector<int> order = {2, 4, 1, 3}; // any claw takes any cover
    for (size_t k = 0; k < order.size(); ++k) {
        const int cover = int(k) + 1;
        const int claw = order[k];
        SCOPED_TRACE("cover " + std::to_string(cover));
        Drag(cover, WorldOf(Seat(claw)));
        Seconds(0.15);
        // Every claw's target is called "Seat", so the event proves only which cover landed. The
        // distance check below proves which claw took it.
        EXPECT_EQ(Count("covered Seat by Cover " + std::to_string(cover)), 1u);
        EXPECT_LT(glm::distance(Cover(cover)->GetTransform().Position(), WorldOf(Seat(claw))), 1e-4f)
            << "snapped on";
        EXPECT_TRUE(Find(Seat(claw))->CompareTag("Mong")) << "the claw takes no second cover";
        EXPECT_EQ(Own().doneCase, cover);
        EXPECT_FALSE(Draggable(cover));
        if (cover < 4) {
            // Counted from the release, this is 0.15 + 0.3 = 0.45 s, just short of the 0.5 s wait.
            // The next 0.1 s passes it, at 0.55 s.
            Seconds(0.3);
            EXPECT_FALSE(Cover(cover + 1)->ActiveInHierarchy()) << "shown 0.5 s after the last one went on";
            Seconds(0.1);
            EXPECT_TRUE(Cover(cover + 1)->ActiveInHierarchy());
            EXPECT_FALSE(Draggable(cover + 1)) << "still sliding in";
            Seconds(0.5);
            EXPECT_TRUE(Draggable(cover + 1));
            EXPECT_FALSE(tool->done);
            Seconds(1.0);
        }
    }
    // The last cover skips the block above, so this checks at 0.15 + 0.75 = 0.9 s and then at 1.1
    // s, either side of the one second.
    Seconds(0.75);
    EXPECT_FALSE(tool->done) << "a second after the last cover";
    Seconds(0.2);
    EXPECT_TRUE(tool->done);
    EXPECT_EQ(Count("sfx sfx_casing"), 4u);
    EXPECT_EQ(Count("vibrate"), 4u);
}

TEST_F(Covers, ACoverDroppedOffTheClawsStaysAndCanBeDraggedAgain) {
    Start();
    // Far enough to the side to touch no claw, so nothing is counted and the next cover is never
    // called in.
    const glm::vec3 beside = WorldOf(Seat(1)) + glm::vec3(-0.12f, 0, 0);
    Drag(1, beside);
    Seconds(1);
    EXPECT_EQ(Own().doneCase, 0);
    EXPECT_TRUE(Draggable(1));
    EXPECT_FALSE(Cover(2)->ActiveInHierarchy());
    EXPECT_EQ(Count("sfx sfx_casing"), 0u);
    // Dragging a placed cover over the next claw does not count it twice.
    Drag(1, WorldOf(Seat(1)));
    Seconds(0.2);
    EXPECT_EQ(Own().doneCase, 1);
    // A placed cover can no longer be dragged, so the bare claw is brought to it instead. The
    // count must stay at 1.
    Find(Seat(2))->GetTransform().SetPosition(Cover(1)->GetTransform().Position());
    Seconds(0.2);
    EXPECT_EQ(Own().doneCase, 1);
}

TEST_F(Covers, CoversFaceTheMarkerExceptTheOneThatKeepsItsTurn) {
    // The name alone exempts a cover from turning, so the override renames Cover 1 and changes
    // nothing else.
    Start(Json::array({{{"path", "Cover 1"}, {"name", "Mong_ngua_"}}}));
    wag::SceneObject* still = Find("Mong_ngua_");
    const glm::quat turn = still->GetTransform().Rotation();
    Drag(still, still->GetTransform().Position() + glm::vec3(0.05f, 0.02f, 0)); // dragged, never turned
    const glm::quat now = still->GetTransform().Rotation();
    // Compares the raw components, which is stricter than comparing rotations: q and -q turn alike
    // but would fail here.
    EXPECT_LT(glm::length(glm::vec4(now.x - turn.x, now.y - turn.y, now.z - turn.z, now.w - turn.w)), 1e-5f);
    // The others keep facing the marker beside the paw.
    Find("Mong_ngua_")->SetName("Cover 1");
    // One frame after losing the special name the cover must already face the marker, so the name
    // has to be checked while running, not just at the start.
    Frames(1);
    const wag::SceneObject* cover = Find("Cover 1");
    const wag::SceneObject* marker = cover->GetComponent<CasingScript>()->m_target.Get();
    ASSERT_TRUE(marker);
    const wag::Transform& t = cover->GetTransform();
    // Both vectors have unit length, so a dot product above 0.9999 means they are less than about
    // 0.8 degrees apart.
    EXPECT_GT(glm::dot(t.Forward(), glm::normalize(marker->GetTransform().Position() - t.Position())),
              0.9999f);
}

} // namespace
