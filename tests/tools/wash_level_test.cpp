// The shipped washing levels in the real level scene, played through the finger alone by the
// autoplayer's strategies. Day 11: the soap foams the muddy leg and shoulder, the sprayer washes
// the foam off and the mud away. Day 15: the newspaper swats the insects first, then the soap and
// the sprayer, which also washes the squashed insects off the dog.
#include "engine/paint/PaintableMesh.h"
#include "game/tools/pests/FliesScript.h"
#include "game/tools/pests/MagazineControler.h"
#include "game/tools/wash/SoapController.h"
#include "game/tools/wash/SprayerController.h"
#include "tests/tools/TaskByTouch.h"

namespace {

using namespace wag;
using namespace wag::test;

// Adds tallies of the wash events to the touch-driven level run, so a test can compare what the
// tools reported with the counts they keep themselves.
class WashLevel : public TaskByTouch {
protected:
    // Hides the base Play and hands it a listener that fills the tallies below. Nothing here
    // resets them, so a second Play in one test would add to the first one's counts.
    void Play(int level) {
        TaskByTouch::Play(level, [this](std::string_view kind, const Json& f) {
            if (kind == "bubble_shown") ++shown;
            // A bubble the soap never brought out can still be sprayed away, but it is reported as
            // uncounted. Keeping those apart lets washed be compared directly with shown.
            if (kind == "bubble_washed") ++(f["counted"].get<bool>() ? washed : washedHidden);
            if (kind == "dirt_washed") dirt.push_back(f["dirt"].get<std::string>());
            if (kind == "scrub_sound" && f["on"].get<bool>()) ++scrubs;
        });
        ASSERT_TRUE(GameController::instance());
    }
    // Share of the muddy leg's texels still muddy (mask alpha above half).
    float Muddy() const {
        auto* leg = engine_->FindByName(SprayerController::DIRTY_LEG, true);
        const PaintSurface* s = leg ? leg->GetComponent<PaintableMesh>()->Surface() : nullptr;
        // No leg or no paint surface gives -1, below any real share, so the check that the leg
        // starts muddy fails on it.
        if (!s) return -1;
        size_t muddy = 0, all = 0;
        for (int y = 0; y < s->Height(); ++y)
            for (int x = 0; x < s->Width(); ++x) {
                ++all;
                if (s->Texel(x, y).a > 128) ++muddy;
            }
        return float(muddy) / float(all);
    }

    int shown = 0, washed = 0, washedHidden = 0, scrubs = 0;
    std::vector<std::string> dirt;
};

TEST_F(WashLevel, SoapThenSprayerWashTheMuddyLeg) {
    Play(11);
    auto* soap = dynamic_cast<SoapController*>(Game().tool.Get());
    ASSERT_TRUE(soap) << "the soap comes first";
    const int bubbles = int(engine().FindAllWithTag(SoapController::BUBBLE_TAG).size());
    ASSERT_GE(bubbles, 20);
    const float mudBefore = Muddy();
    EXPECT_GT(mudBefore, 0.5f) << "the leg starts muddy";
    ASSERT_TRUE(PlayTask(ToolType::SOAP, 60));
    // countBubble is the total in the level, not the number brought out; the soap may finish with
    // some still hidden, which is why shown is only held to a share of it.
    EXPECT_EQ(soap->countBubble, bubbles);
    EXPECT_GE(float(shown), SoapController::AUTO_WIN_SHARE * float(bubbles));
    EXPECT_GT(scrubs, 0) << "the scrub is heard over the leg";

    auto* sprayer = WaitForTool<SprayerController>();
    ASSERT_TRUE(sprayer) << "then the sprayer";
    EXPECT_TRUE(Icon(0)._finnised);
    EXPECT_FALSE(Icon(1)._finnised) << "the soap reported once: the sprayer's task is still open";
    // The sprayer counts just the bubbles that are showing when it comes in, so its count has to
    // match the soap's events.
    EXPECT_EQ(sprayer->m_countBubble, shown);
    EXPECT_TRUE(sprayer->m_dirtFoot) << "it found the muddy leg";
    ASSERT_TRUE(PlayTask(ToolType::SPRAYER, 90));
    EXPECT_EQ(washed, shown) << "every bubble that showed was washed off";
    // Relative to the start: from a share of 0.9 the leg must drop below 0.63.
    EXPECT_LT(Muddy(), mudBefore * 0.7f) << "the spray cleaned the leg where it passed";
    EXPECT_TRUE(RunUntil([&] { return FakeHome::arrivals.size() > homes; }, 900)) << "the level ends";
    EXPECT_FALSE(engine().FindByName(SprayerController::DIRTY_LEG)) << "the mud is gone with the sprayer";
}

TEST_F(WashLevel, SwattedInsectsAreWashedOffWithTheFoam) {
    Play(15);
    ASSERT_TRUE(dynamic_cast<MagazineControler*>(Game().tool.Get())) << "the newspaper comes first";
    ASSERT_TRUE(PlayTask(ToolType::NEWSPAPERS, 90));
    // Counted after the swatting and before the spray, while the squashed insects are still in the
    // scene as dirt.
    const size_t insects = engine().FindObjectsOfType<FliesScript>().size();
    ASSERT_GE(insects, 3u);
    ASSERT_TRUE(WaitForTool<SoapController>());
    ASSERT_TRUE(PlayTask(ToolType::SOAP, 60));
    auto* sprayer = WaitForTool<SprayerController>();
    ASSERT_TRUE(sprayer);
    EXPECT_EQ(sprayer->m_countDirt, int(insects)) << "every swatted insect is dirt to wash";
    EXPECT_FALSE(sprayer->m_dirtFoot);
    ASSERT_TRUE(PlayTask(ToolType::SPRAYER, 90));
    EXPECT_EQ(dirt.size(), insects);
    EXPECT_EQ(washed, shown);
    // Washed dirt falls and fades first and is removed about 2 s after the spray, so the lookup by
    // tag has to wait that out.
    Seconds(2.5);
    EXPECT_TRUE(engine().FindAllWithTag(SprayerController::DIRT_TAG).empty()) << "washed off and gone";
    EXPECT_TRUE(RunUntil([&] { return FakeHome::arrivals.size() > homes; }, 900)) << "the level ends";
}

} // namespace
