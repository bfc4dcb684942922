/*
 * Checks EvaluateEase, which maps a tween's elapsed share of time to its share of progress,
 * without running an engine. Curves in the hand-kept list must meet both ends exactly and approach
 * them without a jump. Single points are then compared with values worked out from the usual
 * formulas, and the back and elastic curves must leave the range from 0 to 1 on the way.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Ease;

// A curve added to the enum gets its ends tested only once it is listed here too.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAll) {
        EXPECT_EQ(engine::EvaluateEase(e, 0), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(engine::EvaluateEase(e, 1), 1.0f) << static_cast<int>(e);
        // Time outside 0 to 1 is clamped, so -0.5 gives the start value and 1.5 the end value,
        // even for curves that overshoot in between.
        EXPECT_EQ(engine::EvaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(engine::EvaluateEase(e, 1.5f), 1.0f);
        // Continuous near both ends (no jump into the clamped values).
        EXPECT_NEAR(engine::EvaluateEase(e, 1e-6f), 0.0f, 0.01f) << static_cast<int>(e);
        EXPECT_NEAR(engine::EvaluateEase(e, 1 - 1e-6f), 1.0f, 0.01f) << static_cast<int>(e);
    }
}

// Worked by hand: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, InExpo at 0.5 is 2^(5 - 10) =
// 0.03125, and OutCirc at 0.5 is sqrt(1 - 0.25).
TEST(EaseTest, KnownPointsOfTheStandardCurves) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, BackCurvesOvershoot) {
    // Each starts at the far end of the normal range, so the samples alone decide the extremes.
    float minIn = 1, maxOut = 0;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100;
        minIn = std::min(minIn, engine::EvaluateEase(Ease::InBack, t));
        maxOut = std::max(maxOut, engine::EvaluateEase(Ease::OutBack, t));
    }
    // The classic back constant pulls back and overshoots by about 10 %.
    EXPECT_NEAR(minIn, -0.1f, 0.01f);
    EXPECT_NEAR(maxOut, 1.1f, 0.01f);
    // The usual elastic formula gives about 1.25 here, well past the end value.
    EXPECT_GT(engine::EvaluateEase(Ease::OutElastic, 0.1f), 1.0f);
}

}  // namespace
