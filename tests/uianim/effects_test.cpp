// Attention effects: Shake jitters the anchored position and PunchScale kicks the scale, each for
// 0.5 s and back to where it was; while one runs every further request is ignored. A hide that
// stops an effect frees the element for the next one.
#include "UiAnimFixture.h"

#include "engine/ui/RectTransform.h"
#include "game/ui/anim/MgAnimationScale.h"
#include "game/ui/anim/MgObject.h"

namespace wag::test {
namespace {

// A rest position away from the origin, so an effect that ended at zero instead of here would read
// as about 36 in Off.
const glm::vec2 HOME{30, -20};

enum class Effect { SHAKE, PUNCH };

class EffectsTest : public UiAnimTest {
protected:
    MgObject* Make() {
        SceneObject* o = Element("Coin");
        o->GetComponent<RectTransform>()->m_AnchoredPosition = HOME;
        auto* element = o->AddComponent<MgObject>();
        element->Show();
        return element;
    }
    static void Start(MgObject& element, Effect effect) {
        if (effect == Effect::SHAKE)
            element.Shake();
        else
            element.PunchScale();
    }
    // How far the effect's value strays from rest over `seconds`.
    float Stray(MgObject& element, Effect effect, double seconds) {
        float furthest = 0;
        // Seconds become frames at 60 a second, rounded: 0.45 s gives 27 frames, and the 0.5 keeps
        // a product just under a whole number from losing one.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            e.RunFrame();
            // The peak counts, not the last sample, because an effect can swing through rest and
            // read near 0 on the final frame.
            furthest = std::max(furthest, Off(element, effect));
        }
        return furthest;
    }
    static float Off(MgObject& element, Effect effect) {
        if (effect == Effect::SHAKE)
            return glm::length(element.Object().GetComponent<RectTransform>()->m_AnchoredPosition - HOME);
        // Rest is a scale of 1 on each axis, so a uniform kick to 1.1 reads as about 0.17; a shake
        // is measured in position units, hence the different thresholds.
        return glm::length(element.Object().GetTransform().LocalScale() - glm::vec3(1));
    }
};

TEST_F(EffectsTest, EachEffectStraysForHalfASecondAndSettlesBack) {
    for (Effect effect : {Effect::SHAKE, Effect::PUNCH}) {
        SCOPED_TRACE(effect == Effect::SHAKE ? "shake" : "punch");
        MgObject* element = Make();
        Start(*element, effect);
        EXPECT_FALSE(element->canAnimate);
        // These 27 frames stop three short of the 0.5 s effect, so the element must still be busy
        // on the next line.
        EXPECT_GT(Stray(*element, effect, 0.45), effect == Effect::SHAKE ? 2.0f : 0.05f);
        EXPECT_FALSE(element->canAnimate) << "busy for the whole effect";
        ASSERT_TRUE(Until([&] { return element->canAnimate; }, 10));
        EXPECT_NEAR(Off(*element, effect), 0, 1e-4f) << "back where it was";
        e.Destroy(&element->Object());
    }
}

struct BusyCase {
    const char* name;
    Effect first, second;
};

const BusyCase BUSY[] = {
    {"a shake during a punch", Effect::PUNCH, Effect::SHAKE},
    {"a punch during a shake", Effect::SHAKE, Effect::PUNCH},
    {"a second punch", Effect::PUNCH, Effect::PUNCH},
};

TEST_F(EffectsTest, ARequestWhileAnEffectRunsIsIgnored) {
    for (const BusyCase& c : BUSY) {
        SCOPED_TRACE(c.name);
        MgObject* element = Make();
        Start(*element, c.first);
        Seconds(0.25);
        Start(*element, c.second);
        // With two different effects the second one's value must stay exactly at rest, since the
        // first does not touch it. With two punches the running one moves the same scale, so this
        // look is skipped.
        if (c.first != c.second) {
            EXPECT_EQ(Stray(*element, c.second, 0.2), 0) << "nothing moved it";
        }
        ASSERT_TRUE(Until([&] { return element->canAnimate; }, 30));
        // A second effect accepted at 0.25 s would last until 0.75 s; this look comes at about 0.6
        // s, when it would still be moving.
        Seconds(0.1);
        EXPECT_NEAR(Off(*element, c.second), 0, 1e-4f) << "no second effect played on after the first";
        Start(*element, c.second);
        EXPECT_GT(Stray(*element, c.second, 0.3), 0) << "once it ended, a request plays";
        e.Destroy(&element->Object());
    }
}

TEST_F(EffectsTest, AnElementThatMustNotAnimateIgnoresBoth) {
    MgObject* element = Make();
    // The flag that marks a running effect also works as a switch: cleared by hand, it blocks both
    // requests.
    element->canAnimate = false;
    element->Shake();
    element->PunchScale();
    EXPECT_EQ(Stray(*element, Effect::SHAKE, 0.3), 0);
    EXPECT_EQ(Stray(*element, Effect::PUNCH, 0.3), 0);
}

TEST_F(EffectsTest, AHideThatCutsAPunchShortFreesTheNextOne) {
    SceneObject* o = Element("Coin");
    o->AddComponent<MgAnimationScale>();
    auto* element = o->AddComponent<MgObject>();
    element->Show();
    Seconds(0.6);
    element->PunchScale();
    // The punch still has 0.4 s to go when the hide starts, and the 0.6 s after the hide outlast
    // it, so a punch still writing the scale would show.
    Seconds(0.1);
    element->Hide(false);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 0) << "the punch did not outlive the hide";
    // If only a punch that ran to its end gave the flag back, it would still be false here and the
    // next punch would be ignored.
    EXPECT_TRUE(element->canAnimate);
    element->Show();
    Seconds(0.6);
    element->PunchScale();
    EXPECT_GT(Stray(*element, Effect::PUNCH, 0.3), 0.05f);
}

TEST_F(EffectsTest, AShakeLeftRunningBesideAScaleKeepsTheElementBusy) {
    SceneObject* o = Element("Coin");
    o->GetComponent<RectTransform>()->m_AnchoredPosition = HOME;
    o->AddComponent<MgAnimationScale>();
    auto* element = o->AddComponent<MgObject>();
    element->Show();
    Seconds(0.6);
    element->Shake();
    element->Show(); // the scale restarts; the shake is not its business
    // Freeing the element here would let a new effect start on top of a shake that is still moving
    // the position.
    EXPECT_FALSE(element->canAnimate);
    EXPECT_GT(Stray(*element, Effect::SHAKE, 0.3), 1.0f);
}

} // namespace
} // namespace wag::test
