// How a layered scene comes and goes with the default animation: its pose before it is shown, the
// run's two ends, one report of each end, and real time throughout, whatever the game's time scale.
#include "TransitionFixture.h"

#include "game/view/SceneDefaultAnimation.h"

#include <cmath>

using namespace wag;
using namespace wag::test;
using Lumo::View::SceneDefaultAnimation;
using Type = SceneDefaultAnimation::AnimationType;
using Ease = Lumo::View::Tweener::EaseType;

namespace {

// Takes one layered scene through adding, showing and closing, and compares the window's pose with
// the one expected at each end. Use stores a hook that gives the window its animation component
// and hands that to the page, so it has to be called before Manager::Add. The tests then run
// frames until the wanted line is in the journal and read the pose with Now. Out and In turn a
// table row into the poses of the two ends. Animation gives null while there is no window, so the
// waits check it before reading it.
class Transitions : public TransitionFixture {
protected:
    SceneDefaultAnimation* Animation() const {
        SceneObject* w = window.Get();
        return w ? w->GetComponent<SceneDefaultAnimation>() : nullptr;
    }
    void Use(Type type, Ease show = Ease::easeOutQuad, Ease hide = Ease::easeInQuad) {
        setUp = [type, show, hide](SceneObject& w, Lumo::View::Controller& page) {
            auto* a = w.AddComponent<SceneDefaultAnimation>([&](SceneDefaultAnimation& x) {
                x.m_AnimationType = type;
                x.m_ShowEaseType = show;
                x.m_HideEaseType = hide;
                x.m_Controller = Ref<Lumo::View::Controller>(&page);
            });
            page.Animation = Ref<Lumo::View::SceneAnimation>(a);
        };
    }
};

struct Row {
    const char* label;
    Type type;
    bool underCanvas;
    glm::vec2 travel; // the slide's reference size
};

// The canvas of a 720 x 1280 screen is 640 wide (width matched) and 1280 / 1.125 high; without one,
// the screen's pixels.
const glm::vec2 CANVAS{640, 1280 / 1.125f};
// The canvas scale is 720 / 640 = 1.125, so a slide from the top travels about 1137.8 canvas
// units, against 1280 where there is no canvas.
const glm::vec2 PIXELS{720, 1280};

// The defaults are the resting pose, with y at 50, so a row overrides just what its animation type
// moves.
struct Expected {
    glm::vec2 position{0, 50};
    glm::vec3 scale{1};
    float alpha = 1;
};

// The pose of each end: "out" is before showing and after hiding, "in" is when shown.
Expected Out(const Row& r) {
    Expected e;
    switch (r.type) {
    case Type::Fade:
        e.alpha = 0;
        break;
    case Type::Scale:
        e.scale = glm::vec3(0, 0, 1);
        break;
    case Type::SlideFromBottom:
        // A vertical slide gives up the resting y of 50: from the bottom under the canvas it
        // starts near (0, -1137.8) and ends at (0, 0).
        e.position = {0, -r.travel.y};
        break;
    case Type::SlideFromTop:
        e.position = {0, r.travel.y};
        break;
    case Type::SlideFromLeft:
        e.position = {-r.travel.x, 50};
        break;
    case Type::SlideFromRight:
        e.position = {r.travel.x, 50};
        break;
    case Type::None:
        break;
    }
    return e;
}
Expected In(const Row& r) {
    Expected e;
    if (r.type == Type::SlideFromBottom || r.type == Type::SlideFromTop) e.position = {0, 0};
    return e;
}

void ExpectPose(const TransitionFixture::Pose& p, const Expected& e, const std::string& when) {
    EXPECT_NEAR(p.position.x, e.position.x, 1e-3) << when;
    EXPECT_NEAR(p.position.y, e.position.y, 1e-3) << when;
    EXPECT_NEAR(p.scale.x, e.scale.x, 1e-5) << when;
    EXPECT_NEAR(p.scale.y, e.scale.y, 1e-5) << when;
    EXPECT_NEAR(p.alpha, e.alpha, 1e-5) << when;
}

TEST_F(Transitions, EachTypeStartsOutOfSightRunsBetweenItsEndsAndReportsEachEndOnce) {
    const Row rows[] = {
        {"none", Type::None, true, CANVAS},
        {"fade", Type::Fade, true, CANVAS},
        {"scale", Type::Scale, true, CANVAS},
        {"from bottom", Type::SlideFromBottom, true, CANVAS},
        {"from top", Type::SlideFromTop, true, CANVAS},
        {"from left", Type::SlideFromLeft, true, CANVAS},
        {"from right", Type::SlideFromRight, true, CANVAS},
        {"from right, no canvas", Type::SlideFromRight, false, PIXELS},
        {"from top, no canvas", Type::SlideFromTop, false, PIXELS},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        journal.clear();
        windowUnderCanvas = r.underCanvas;
        Use(r.type);
        Pose atHidden;
        // The pose is taken as the line is reported, not once the wait returns, when the window
        // may have moved on or be gone.
        onLine = [&](const std::string& line) {
            if (line == "Layer:hidden") atHidden = Now();
        };
        Manager::Add("Layer");
        ASSERT_TRUE(RunUntil([&] { return Has("Layer:active"); }));
        Frames(1);
        ExpectPose(Now(), Out(r), "before showing");

        bool ran = false;
        ASSERT_TRUE(RunUntil([&] {
            // Latched, because the run may already be over in the frame that reports shown.
            if (SceneDefaultAnimation* a = Animation(); a && a->m_IsPlaying) ran = true;
            return Has("Layer:shown");
        }));
        EXPECT_EQ(ran, r.type != Type::None) << "a run, or none for the type that has none";
        ExpectPose(Now(), In(r), "shown");
        Frames(20);
        EXPECT_EQ(Count("Layer:shown"), 1u);

        Manager::Close();
        ASSERT_TRUE(RunUntil([&] { return Has("Layer:hidden"); }));
        ExpectPose(atHidden, Out(r), "hidden");
        // The next row adds the same scene again, so the shield and the layer must be gone first.
        ASSERT_TRUE(RunUntil([] { return !Manager::IsActiveShield() && Manager::stackCount() == 1; }));
        Frames(5);
        EXPECT_EQ(Count("Layer:hidden"), 1u);
        // The hook holds a reference to atHidden, which ends with this pass of the loop.
        onLine = nullptr;
    }
}

TEST_F(Transitions, TheRunsEasesAreItsOwnAndTheDefaultCurveStopsJustShort) {
    // The default in-out exponential curve does not reach its end: 2^-11 of the way short.
    Use(Type::SlideFromRight, Ease::easeInOutExpo, Ease::linear);
    std::vector<float> hiding;
    Manager::Add("Layer");
    ASSERT_TRUE(RunUntil([&] { return Has("Layer:shown"); }));
    // 640 / 2048 leaves the window 0.3125 to the right of 0, far more than the tolerance, so a
    // curve that landed exactly on 0 would fail.
    EXPECT_NEAR(Now().position.x, CANVAS.x * std::exp2(-11.0f), 1e-3);
    Manager::Close();
    ASSERT_TRUE(RunUntil([&] {
        if (SceneDefaultAnimation* a = Animation(); a && a->m_IsPlaying) hiding.push_back(Now().position.x);
        return Has("Layer:hidden");
    }));
    // Linear on the way out: even steps of the width.
    ASSERT_GE(hiding.size(), 3u);
    // At 60 frames a second the run has LENGTH * 60 frames; a length of half a second would give
    // 640 / 30, about 21.3 units a frame.
    const float step = CANVAS.x / (LENGTH * 60);
    // A hide that set out from the 0.3125 left over by the show would miss this by more than the
    // tolerance.
    EXPECT_NEAR(hiding[1], step, 1e-2) << "the hide starts from the shown place, 0";
    for (size_t i = 2; i < hiding.size(); ++i)
        EXPECT_NEAR(hiding[i] - hiding[i - 1], step, 1e-2) << "frame " << i;
}

TEST_F(Transitions, RunOnRealTimeWhateverTheTimeScale) {
    Use(Type::Fade);
    std::vector<int> frames;
    for (double scale : {1.0, 0.0, 2.0}) {
        SCOPED_TRACE(scale);
        journal.clear();
        Time::SetScale(scale);
        Manager::Add("Layer");
        ASSERT_TRUE(RunUntil([&] { return Animation() && Animation()->m_IsPlaying; }));
        int n = 0;
        // Counts the frames from the start of the run to its report. A run on game time would
        // stand still at scale 0, and the cap of 600 would end the loop.
        for (; n < 600 && !Has("Layer:shown"); ++n)
            engine.RunFrame();
        frames.push_back(n);
        Manager::Close();
        ASSERT_TRUE(RunUntil([&] { return Has("Layer:hidden"); }));
        ASSERT_TRUE(RunUntil([] { return !Manager::IsActiveShield() && Manager::stackCount() == 1; }));
    }
    EXPECT_EQ(frames[0], int(std::lround(LENGTH * 60)));
    EXPECT_EQ(frames[1], frames[0]) << "paused game time held the show back";
    EXPECT_EQ(frames[2], frames[0]) << "fast game time hurried the show";
}

TEST_F(Transitions, NoLengthSetFallsBackToTheUsualOne) {
    Manager::SetSceneAnimationDuration(0);
    Use(Type::Fade);
    Manager::Add("Layer");
    // The length is read from the component, which exists only once the window has been built.
    ASSERT_TRUE(RunUntil([&] { return Animation() != nullptr; }));
    EXPECT_FLOAT_EQ(Animation()->m_AnimationDuration, SceneDefaultAnimation::FALLBACK_DURATION);
    ASSERT_TRUE(RunUntil([&] { return Has("Layer:shown"); }));
}

} // namespace
