/*
 * Checks animation curves and gradients at times whose results can be worked out by hand, between
 * keys, on them and beyond them.
 */
#include <gtest/gtest.h>

#include "engine/math/animation_curve.h"
#include "engine/math/formatters.h"
#include "engine/math/gradient.h"

namespace Vellum {
namespace {

TEST(AnimationCurveTest, FollowsTangentsWeightsAndSteps) {
    // A quarter of the way, 3 * 0.25^2 - 2 * 0.25^3 = 0.15625.
    AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 2, 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.15625f);

    curve.keys[0].outWeight = 1.0f;
    curve.keys[0].weightedMode = WeightedMode::In;
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.5f);
    // The out weight counts from here on. Its handle reaches the full 2 seconds, so the halfway
    // value moves from time 1 to 1.5.
    curve.keys[0].weightedMode = WeightedMode::Out;
    EXPECT_NEAR(curve.Evaluate(1.5f), 0.5f, 1e-4f);

    curve.keys[1].inTangent = kInfinity;
    EXPECT_EQ(curve.Evaluate(1.99f), 0.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 1.0f);
}

TEST(AnimationCurveTest, WrapsEachEndByItsOwnMode) {
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 2, 4);
    EXPECT_EQ(curve.Evaluate(0.75f), 0.0f);
    EXPECT_EQ(curve.Evaluate(2.25f), 4.0f);

    curve.preWrapMode = WrapMode::Loop;
    curve.postWrapMode = WrapMode::PingPong;
    // 0.75 loops to 1.75, and 2.25 is mirrored to 1.75; both read 3.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.25f), 3.0f);

    curve.keys.erase(curve.keys.begin());
    EXPECT_EQ(curve.Evaluate(0.0f), 4.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

TEST(GradientTest, BlendsOrHoldsColourAndOpacityApart) {
    Gradient gradient;
    EXPECT_EQ(gradient.Evaluate(0.5f), Color::kWhite);

    // Keys may come unsorted. At 0.75 the colour is halfway from red to blue.
    gradient.SetKeys({{Color::kBlue, 1.0f}, {Color::kRed, 0.5f}}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    EXPECT_EQ(gradient.Evaluate(0.25f), Color(1, 0, 0, 0.25f));
    EXPECT_EQ(gradient.Evaluate(0.75f), Color(0.5f, 0, 0.5f, 0.75f));
    EXPECT_EQ(gradient.Evaluate(9.0f), Color::kBlue);

    gradient.mode = GradientMode::Fixed;
    EXPECT_EQ(gradient.Evaluate(0.6f), Color::kBlue);
}

}  // namespace
}  // namespace Vellum
