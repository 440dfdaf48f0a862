// The nail clippers on the shipped paw, driven by a finger: line the clippers' hole up with a
// claw and tap. A cut on the ring's line counts the claw once; a cut into the quick or a squeeze on
// the toe bean hurts the dog; a long press only clicks.
#include "ToolFixture.h"

#include "engine/geom/MeshCut.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/tools/nails/BamMongTayController.h"
#include "game/tools/nails/BladeScript.h"
#include "game/tools/nails/CatMongTayController.h"
#include "game/tools/nails/NailRingScript.h"

using namespace tooltest;

namespace {

class Clippers : public ToolFixture {
protected:
    std::vector<std::string> events; // claw_cut and claw_pinched, as "kind field=value ..."
    int m_events = 0;

    void SetUp() override {
        ToolFixture::SetUp();
        m_events = wag::Events::AddListener([this](std::string_view kind, const wag::Json& f) {
            if (kind == "claw_cut")
                events.push_back(
                    "cut " + f["claw"].get<std::string>() + (f["split"].get<bool>() ? " split" : "") +
                    (f["counted"].get<bool>() ? " counted" : "") + (f["hurt"].get<bool>() ? " hurt" : ""));
            else if (kind == "claw_pinched")
                events.push_back("pinched " + f["part"].get<std::string>());
        });
    }
    void TearDown() override {
        wag::Events::RemoveListener(m_events);
        ToolFixture::TearDown();
    }

    void Start(const std::string& path = "Game/Tools/Tool 2", Json paw = NailPawOf(5)) {
        StartRun();
        events.clear();
        SceneText s;
        s.Add(std::move(paw));
        s.Add({{"template", path}, {"name", "Tool"}});
        Build(s);
        Seconds(1.6); // the slide in, the close-up, and the rings coming on
        journal.clear();
    }
    CatMongTayController& Root() { return *static_cast<CatMongTayController*>(tool.Get()); }
    BamMongTayController& Bam() { return *Root().Clippers(); }
    // A point on a claw's axis, `along` from the ring towards the tip.
    glm::vec3 OnClaw(int n, float along) {
        const wag::SceneObject* ring = Find("Claw " + std::to_string(n) + "/Ring");
        const wag::SceneObject* claw = Find("Claw " + std::to_string(n));
        if (!ring || !claw) return glm::vec3(0);
        return ring->GetTransform().Position() + claw->GetTransform().Up() * along;
    }
    // Brings the clippers over a point slowly (a drag is no tap), lets go, then taps there.
    void Clip(glm::vec3 at, bool tap = true) {
        Press(Screen(tool->GetTransform().Position()));
        Glide(Screen(at), 24);
        Release();
        Frames(2);
        if (!tap) return;
        journal.clear();
        Press(Screen(at));
        Release();
    }
    std::string ClawTag(int n) {
        const wag::SceneObject* claw = Find("Claw " + std::to_string(n));
        return claw ? claw->Tag() : "";
    }
    // The piece that drops is the tip: the smaller one, the claw keeps the rest.
    bool TipFalling(int n) {
        const wag::SceneObject* tip = engine->FindByName("Claw " + std::to_string(n) + " (cut)");
        const wag::SceneObject* claw = engine->FindByName("Claw " + std::to_string(n));
        if (!tip || !claw || !tip->GetComponent<wag::Rigidbody>()) return false;
        const wag::MeshData* off = tip->GetComponent<wag::MeshRenderer>()->Mesh();
        const wag::MeshData* kept = claw->GetComponent<wag::MeshRenderer>()->Mesh();
        return off && kept && wag::MeshVolume(*off) < wag::MeshVolume(*kept);
    }
};

// The whole task: each claw cut on its line counts once, its ring shrinks away, its tip falls, and
// the task is reported when the fourth is done, not before.
TEST_F(Clippers, FourClawsCutOnTheLineFinishTheTask) {
    Start();
    EXPECT_EQ(Bam().countNail, 4);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("Claw " + std::to_string(n));
        Clip(OnClaw(n, 0.004f));
        Seconds(0.5);
        EXPECT_EQ(Bam().doneNail, n);
        EXPECT_EQ(ClawTag(n), "Untagged") << "cannot be cut again";
        EXPECT_TRUE(TipFalling(n)) << "the tip drops off";
        EXPECT_EQ(Count("sfx Nail Clipper Done"), 1u);
        EXPECT_EQ(Count("sfx Nail Clipper Fail"), 0u);
        EXPECT_EQ(tool->done, n == 4);
        Seconds(0.7);
        EXPECT_FALSE(engine->FindByName("Claw " + std::to_string(n))->FindChild("Ring"))
            << "the ring is gone";
        EXPECT_TRUE(Bam().isAutoRotate) << "facing the camera again after the stroke";
    }
    const std::vector<std::string> expected = {"cut Claw 1 split counted", "cut Claw 2 split counted",
                                               "cut Claw 3 split counted", "cut Claw 4 split counted"};
    EXPECT_EQ(events, expected);
    // Tapping the same claw again does not count it twice.
    Clip(WorldOf("Claw 1"));
    Seconds(0.5);
    EXPECT_EQ(Bam().doneNail, 4);
    EXPECT_EQ(events.size(), expected.size());
}

// What goes wrong, and what it leaves: the count, the claw's tag, the hurt feedback.
TEST_F(Clippers, MissesAndHurtsGiveFeedbackButNoProgress) {
    struct Case {
        const char* name;
        int claw;
        float along; // from the ring towards the tip
        bool tap;
        int counted;
        const char* tag; // the claw's afterwards
        bool hurt;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        // Into the quick and across the line: it counts, but the dog feels it.
        {"deep", 3, -0.024f, true, 1, "Untagged", true, {"cut Claw 3 split counted hurt"}},
        // Only the tip: the claw stays to be cut again.
        {"tip only", 3, 0.032f, true, 0, "Mong", false, {"cut Claw 3 split"}},
        // The toe bean behind the second claw.
        {"toe bean", 2, -0.075f, true, 0, "Mong", true, {"pinched Chan_2_5"}},
        // A long press over the line is no squeeze.
        {"long press", 1, 0.0f, false, 0, "Mong", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        const glm::vec3 at = OnClaw(c.claw, c.along);
        if (c.tap) {
            Clip(at);
        } else {
            Clip(at, false);
            journal.clear();
            Press(Screen(at));
            Seconds(0.3);
            Release();
        }
        Seconds(0.6);
        EXPECT_EQ(Bam().doneNail, c.counted);
        EXPECT_EQ(ClawTag(c.claw), c.tag);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(Count("sfx Nail Clipper Fail"), c.hurt ? 1u : 0u);
        EXPECT_EQ(Count("sfx Nail Clipper Done"), (!c.hurt && c.counted) ? 1u : 0u);
        EXPECT_EQ(Count("vibrate") > 0, c.tap) << "a squeeze buzzes";
        EXPECT_NEAR(glm::distance(wag::Camera::Main()->GetTransform().Position(), Root().m_CameraPosition), 0,
                    1e-4f)
            << "a shake ends in the close-up";
        if (!c.tap) {
            EXPECT_EQ(journal, std::vector<std::string>{"sfx Nail Clipper"});
        }
        EXPECT_FALSE(tool->done);
    }
}

// Content that cannot work says so by name instead of leaving a level that never ends.
TEST_F(Clippers, BadContentIsReportedByName) {
    {
        wag::LogCapture log;
        Json paw = NailPawOf(5);
        paw["children"][1]["name"] = "Claws";
        Start("Game/Tools/Tool 2", paw);
        EXPECT_TRUE(log.HasError("MongHolder"));
        EXPECT_FALSE(tool->done);
    }
    {
        wag::LogCapture log;
        auto tmpl = wag::Templates::FromText(
            R"({"name": "Bad", "components": [{"type": "CatMongTayController"}], "children": [
                {"name": "Clippers", "components": [{"type": "BamMongTayController"}], "children": [
                  {"name": "Blade", "components": [{"type": "BladeScript"}]}]}]})",
            "bad clippers");
        ASSERT_TRUE(tmpl);
        ASSERT_TRUE(wag::Templates::Instantiate(*tmpl));
        Frames(1);
        EXPECT_TRUE(log.HasError("capMaterial"));
    }
}

// Both ids of the slot load as the clippers with their blade below them.
TEST_F(Clippers, EveryToolIdLoadsAsTheClippers) {
    for (const char* path : {"Game/Tools/Tool 2", "Game/Tools/Tool 21"}) {
        SCOPED_TRACE(path);
        wag::LogCapture log;
        wag::SceneObject* root = InstantiateShippedTool(path);
        ASSERT_TRUE(root);
        auto* cat = root->GetComponent<CatMongTayController>();
        ASSERT_TRUE(cat && cat->Clippers()) << "the clippers are the first child";
        EXPECT_TRUE(root->GetComponentInChildren<BladeScript>());
        engine->Destroy(root);
        Frames(1);
        EXPECT_FALSE(log.HasError()) << (log.Entries().empty() ? "" : log.Entries().front().text);
    }
}

} // namespace
