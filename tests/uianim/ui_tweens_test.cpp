// The anchored-position tweens of engine/ui: a slide lands on its end along its ease; a shake stays
// within its strength, returns exactly to where it began and snaps to whole units when asked; both
// end quietly with their rect transform and with Tweens::Kill(object).
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace wag {
namespace {

// Both parts are exact in binary but not whole, so the shake test can tell whole offsets from
// whole positions: an offset of 3 leaves x at 3.25.
const glm::vec2 FROM{0.25f, 0.5f};

// One engine with one element. The members initialise in this order, because the object needs the
// engine and the transform needs the object.
struct World {
    Engine e{{.deterministic = true, .headless = true}};
    SceneObject* o = e.CreateObject("Element");
    RectTransform* rect =
        o->AddComponent<RectTransform>([](RectTransform& r) { r.m_AnchoredPosition = FROM; });
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            e.RunFrame();
    }
    glm::vec2 At() const { return rect->m_AnchoredPosition; }
};

TEST(UiAnchorTweens, ASlideFollowsItsEaseAndLands) {
    World w;
    int done = 0;
    Tweens::AnchorPos(*w.rect, {100.25f, -99.5f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    w.Frames(30);
    // The clock steps 60 frames a second, so 30 frames are half of the slide: 0.25 + 100 * 0.5 =
    // 50.25 and 0.5 - 100 * 0.5 = -49.5.
    EXPECT_NEAR(w.At().x, 50.25f, 1e-3f);
    EXPECT_NEAR(w.At().y, -49.5f, 1e-3f);
    // This makes 61 frames, one past the full second, so rounding in the summed time cannot leave
    // the slide just short of its end.
    w.Frames(31);
    EXPECT_EQ(w.At(), glm::vec2(100.25f, -99.5f));
    EXPECT_EQ(done, 1);
}

TEST(UiAnchorTweens, AShakeStaysWithinItsStrengthAndComesHome) {
    const struct {
        const char* name;
        glm::vec2 strength;
        bool snapping;
    } cases[] = {
        {"both axes", {10, 10}, false},
        {"only x", {8, 0}, false},
        {"snapped to whole units", {10, 10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        // Reseeded for each case, so the numbers drawn do not depend on the cases that ran before.
        Random::Seed(7);
        Tweens::ShakeAnchorPos(*w.rect, 0.5f, c.strength, 10, 40, c.snapping, true);
        float furthest = 0;
        // Half a second is 30 frames, so all 29 samples fall while the shake is still running.
        for (int i = 0; i < 29; ++i) {
            w.Frames(1);
            const glm::vec2 off = w.At() - FROM;
            EXPECT_LE(std::abs(off.x), c.strength.x + 1e-3f);
            // In the "only x" case the limit is just the tolerance, which pins y to its start.
            EXPECT_LE(std::abs(off.y), c.strength.y + 1e-3f);
            if (c.snapping) {
                EXPECT_FLOAT_EQ(off.x, std::round(off.x));
                EXPECT_FLOAT_EQ(off.y, std::round(off.y));
            }
            furthest = std::max(furthest, glm::length(off));
        }
        // A shake that never moved would pass the limits above, so it must also get clearly away
        // from the start.
        EXPECT_GT(furthest, 2.0f) << "it shook";
        w.Frames(3);
        EXPECT_EQ(w.At(), FROM);
    }
}

TEST(UiAnchorTweens, BothEndQuietlyWithTheirRectOrAKillOfTheObject) {
    const struct {
        const char* name;
        std::function<TweenHandle(RectTransform&)> start;
    } tweens[] = {
        {"slide",
         [](RectTransform& r) {
             return Tweens::AnchorPos(r, {300, 300}, 1.0f);
         }},
        {"shake",
         [](RectTransform& r) {
             return Tweens::ShakeAnchorPos(r, 1.0f, {10, 10});
         }},
    };
    for (const auto& t : tweens) {
        SCOPED_TRACE(t.name);
        for (bool killObject : {false, true}) {
            World w;
            int done = 0;
            TweenHandle h = t.start(*w.rect).OnComplete([&] { ++done; });
            w.Frames(10);
            if (killObject) {
                // The count covers the tween that targets the transform, although the kill names
                // its object. The handle must be dead at once here, while destroying the transform
                // is given one frame.
                EXPECT_EQ(Tweens::Kill(*w.o), 1);
            } else {
                w.e.Destroy(w.rect);
                w.Frames(1);
            }
            EXPECT_FALSE(h.IsActive());
            // Together with the first 10 frames this passes the tween's one second, so a tween
            // that had survived would have completed and raised the count.
            w.Frames(60);
            EXPECT_EQ(done, 0);
        }
    }
}

} // namespace
} // namespace wag
