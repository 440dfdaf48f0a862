/*
 * Checks the easing curves at fixed points, at their ends and outside the 0 to 1 range, then the
 * scaling between two values and the lookup by name. A constant table drives the curve test, while
 * two other tests walk the enum by casting 0 to EASE_COUNT - 1, so the enumerators must stay
 * contiguous from zero. No state is shared, so the tests can run in any order.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>
#include <string>

namespace wag {
namespace {

// 0.2 and 0.7 fall in different halves and do not mirror each other, so each half of an in-out
// curve is checked on its own; 0.5 is where the halves join.
struct EaseCase {
    Ease ease;
    float at02, at05, at07; // from the textbook equations, in double precision
};

// Back and elastic rows go below 0 or above 1: progress is clamped, the result is not.
constexpr EaseCase CASES[] = {
    {Ease::Linear, 0.2000000f, 0.5000000f, 0.7000000f},
    {Ease::InSine, 0.0489435f, 0.2928932f, 0.5460095f},
    {Ease::OutSine, 0.3090170f, 0.7071068f, 0.8910065f},
    {Ease::InOutSine, 0.0954915f, 0.5000000f, 0.7938926f},
    {Ease::InQuad, 0.0400000f, 0.2500000f, 0.4900000f},
    {Ease::OutQuad, 0.3600000f, 0.7500000f, 0.9100000f},
    {Ease::InOutQuad, 0.0800000f, 0.5000000f, 0.8200000f},
    {Ease::InCubic, 0.0080000f, 0.1250000f, 0.3430000f},
    {Ease::OutCubic, 0.4880000f, 0.8750000f, 0.9730000f},
    {Ease::InOutCubic, 0.0320000f, 0.5000000f, 0.8920000f},
    {Ease::InQuart, 0.0016000f, 0.0625000f, 0.2401000f},
    {Ease::OutQuart, 0.5904000f, 0.9375000f, 0.9919000f},
    {Ease::InOutQuart, 0.0128000f, 0.5000000f, 0.9352000f},
    {Ease::InQuint, 0.0003200f, 0.0312500f, 0.1680700f},
    {Ease::OutQuint, 0.6723200f, 0.9687500f, 0.9975700f},
    {Ease::InOutQuint, 0.0051200f, 0.5000000f, 0.9611200f},
    {Ease::InExpo, 0.0039062f, 0.0312500f, 0.1250000f},
    {Ease::OutExpo, 0.7500000f, 0.9687500f, 0.9921875f},
    {Ease::InOutExpo, 0.0078125f, 0.5000000f, 0.9687500f},
    {Ease::InCirc, 0.0202041f, 0.1339746f, 0.2858572f},
    {Ease::OutCirc, 0.6000000f, 0.8660254f, 0.9539392f},
    {Ease::InOutCirc, 0.0417424f, 0.5000000f, 0.9000000f},
    {Ease::InBack, -0.0464506f, -0.0876975f, 0.0928677f},
    {Ease::OutBack, 0.7058022f, 1.0876975f, 1.0801995f},
    {Ease::InOutBack, -0.0925557f, 0.5000000f, 1.0788335f},
    {Ease::InElastic, -0.0019531f, -0.0156250f, 0.1250000f},
    {Ease::OutElastic, 1.1250000f, 1.0156250f, 1.0039062f},
    {Ease::InOutElastic, -0.0039063f, 0.5000000f, 0.9760611f},
    {Ease::InBounce, 0.0600000f, 0.2343750f, 0.3193750f},
    {Ease::OutBounce, 0.3025000f, 0.7656250f, 0.9306250f},
    {Ease::InOutBounce, 0.1137500f, 0.5000000f, 0.9550000f},
};

TEST(Ease, EveryCurveMatchesItsEquationAndHitsItsEndsExactly) {
    // A new ease without a row here stops the build. Row order is free, since each row carries its
    // own ease.
    static_assert(std::size(CASES) == EASE_COUNT);
    for (const EaseCase& c : CASES) {
        const std::string name(EaseName(c.ease));
        SCOPED_TRACE(name);
        // Exact on purpose: the plain InExpo formula 2^(10t - 10) gives about 0.00098 at 0, not 0.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.2f), c.at02, 2e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.at05, 2e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 0.7f), c.at07, 2e-6f);
        // Out of range progress is clamped, not extrapolated.
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
    }
}

TEST(Ease, InOutCurvesAreContinuousAtTheMiddleAndPointSymmetric) {
    for (int i = 0; i < EASE_COUNT; ++i) {
        const Ease e = Ease(i);
        if (!EaseName(e).starts_with("inOut")) continue;
        SCOPED_TRACE(std::string(EaseName(e)));
        // InOutCirc gives about 0.499 and 0.501 on the two sides, a gap of 0.002 that a tighter
        // tolerance would reject.
        EXPECT_NEAR(Evaluate(e, 0.5f - 1e-6f), Evaluate(e, 0.5f + 1e-6f), 5e-3f); // circ is steep here
        for (float t : {0.1f, 0.23f, 0.37f, 0.45f})
            EXPECT_NEAR(Evaluate(e, t), 1.0f - Evaluate(e, 1.0f - t), 2e-6f);
    }
}

TEST(Ease, EaseValueScalesTheCurveBetweenStartAndEnd) {
    // OutQuad at 0.5 is 0.75, so 10 + 0.75 * (20 - 10) = 17.5; the third argument is the end
    // value, not the change.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 10.0f, 20.0f, 0.5f), 17.5f);
    EXPECT_EQ(EaseValue(Ease::InOutElastic, -3.0f, 7.25f, 1.0f), 7.25f);
    EXPECT_EQ(EaseValue(Ease::InBack, -3.0f, 7.25f, 0.0f), -3.0f);
    EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad);
}

TEST(Ease, NamesRoundTripAndAcceptCommonSpellings) {
    for (int i = 0; i < EASE_COUNT; ++i)
        EXPECT_EQ(EaseFromName(EaseName(Ease(i))), Ease(i)) << i;
    EXPECT_EQ(EaseFromName("linear"), Ease::Linear);
    EXPECT_EQ(EaseFromName("outQuad"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("inOutBack"), Ease::InOutBack);
    // The "ease" prefix is optional and case is ignored, but the rest must match a whole name.
    EXPECT_EQ(EaseFromName("easeInOutExpo"), Ease::InOutExpo);
    EXPECT_EQ(EaseFromName("OUTBOUNCE"), Ease::OutBounce);
    for (const char* bad : {"", "ease", "spring", "outquadx", "in"})
        EXPECT_EQ(EaseFromName(bad), std::nullopt) << bad;
}

} // namespace
} // namespace wag
