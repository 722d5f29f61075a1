/*
 * Pins the conventions of the maths types: left-handed axes, the order of Euler turns, the ranges
 * of angles read back, and the planes used for culling. Expected values are mostly simple enough
 * to check by hand. Comparing vectors with == allows a small difference, so tests that need a
 * stricter comparison call Equals, and those that need a looser one call Near.
 */
#include <gtest/gtest.h>

#include "engine/math/formatters.h"

namespace Vellum {
namespace {

// Serves as a distance for points and as degrees for angles.
constexpr float kTolerance = 1e-3f;

// A distance that is NaN fails too, because it does not compare as less.
testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    return testing::AssertionResult(Vector3::Distance(actual, expected) < kTolerance) << actual << " for " << expected;
}

TEST(QuaternionTest, TurnsLeftHandedAboutZThenXThenY) {
    EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::kForward, Vector3::kRight);
    EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::kForward, Vector3::kDown);
    EXPECT_EQ(Quaternion::Euler(0, 0, 90) * Vector3::kRight, Vector3::kUp);
    // These two lines fix the order. Z first turns right to up, then X turns up to forward; in the
    // next line X turns up to forward, then Y turns forward to right.
    EXPECT_EQ(Quaternion::Euler(90, 0, 90) * Vector3::kRight, Vector3::kForward);
    EXPECT_EQ(Quaternion::Euler(90, 90, 0) * Vector3::kUp, Vector3::kRight);
}

TEST(QuaternionTest, ReadsAnglesBackWithinOneTurn) {
    // Angles come back from 0 up to 360, so -10 reads as 350. At a pitch of 90 yaw and roll turn
    // about the same axis, so the roll reads as 0 and the yaw takes up both: 50 - 20 = 30 looking
    // down, 50 + 20 = 70 looking up.
    const std::pair<Vector3, Vector3> cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, 400}, {350, 340, 40}}, {{0, 360, 0}, {0, 0, 0}},
        {{30, 45, 0}, {30, 45, 0}},   {{90, 50, 20}, {90, 30, 0}},       {{-90, 50, 20}, {270, 70, 0}},
    };
    for (const auto& [written, read] : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(written).EulerAngles(), read));
    }
}

TEST(QuaternionTest, NormalisesToUnitLengthAndLeavesUnitsAsTheyAre) {
    const Quaternion unit{0.5f, -0.5f, 0.5f, -0.5f};
    EXPECT_TRUE(unit.Normalized().Equals(unit));
    EXPECT_TRUE((Quaternion{0, 3, 0, 4}.Normalized().Equals(Quaternion{0, 0.6f, 0, 0.8f})));
    // There is no length to divide by, so the result is the identity.
    EXPECT_TRUE((Quaternion{0, 0, 0, 0}.Normalized().Equals(Quaternion::kIdentity)));
}

TEST(QuaternionTest, LooksAlongAnyDirectionWithoutNaN) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::kZero), Quaternion::kIdentity);
    for (const Vector3 direction : {Vector3::kUp, Vector3::kDown, Vector3::kBack, Vector3{1, 2, -3}}) {
        EXPECT_EQ(Quaternion::LookRotation(direction) * Vector3::kForward, direction.Normalized());
        // With the direction as its own up vector the two are parallel and give no sideways axis;
        // the rotation must still face the right way. Looking straight up or down meets the same
        // case with the default up.
        EXPECT_EQ(Quaternion::LookRotation(direction, direction) * Vector3::kForward, direction.Normalized());
    }
    EXPECT_TRUE(Near(Quaternion::LookRotation({1, -1, 0}).EulerAngles(), {45, 90, 0}));
}

TEST(QuaternionTest, InterpolatesTheShortWayAndStopsAtTheEnds) {
    // The short way from 350 to 110 is 120 degrees through 0. A quarter of it is 30, which ends at
    // 20, and a limit of 15 ends at 5. A factor of 7 is held to 1.
    const Quaternion from = Quaternion::Euler(0, 350, 0);
    const Quaternion to = Quaternion::Euler(0, 110, 0);
    EXPECT_TRUE(Near(Quaternion::Slerp(from, to, 0.25f).EulerAngles(), {0, 20, 0}));
    EXPECT_TRUE(Near(Quaternion::Slerp(from, to, 7.0f).EulerAngles(), {0, 110, 0}));
    EXPECT_TRUE(Near(Quaternion::RotateTowards(from, to, 15.0f).EulerAngles(), {0, 5, 0}));
    EXPECT_NEAR(Quaternion::Angle(from, to), 120.0f, kTolerance);
}

TEST(VectorTest, SlerpTurnsEvenlyEvenBetweenOpposites) {
    // Direction and length are blended apart: halfway between lengths 2 and 4 is 3.
    EXPECT_EQ(Vector3::Slerp({2, 0, 0}, {0, 4, 0}, 0.5f), (Vector3{1, 1, 0}.Normalized() * 3.0f));
    // Opposite vectors have no single plane to turn in, so just the length is checked.
    EXPECT_NEAR(Vector3::Slerp(Vector3::kLeft, Vector3::kRight, 0.5f).Magnitude(), 1.0f, kTolerance);
    EXPECT_EQ(Vector3::Slerp(Vector3::kLeft, Vector3::kRight, 2.0f), Vector3::kRight);
    EXPECT_EQ(Vector3::Slerp(Vector3::kZero, {0, 4, 0}, 0.5f), (Vector3{0, 2, 0}));
}

TEST(VectorTest, TinyVectorsHaveNoDirection) {
    EXPECT_TRUE((Vector3{5e-6f, 0, 0}.Normalized().Equals(Vector3::kZero)));
    // The limit is 1e-5: smaller differences count as equal, while 1e-5 itself does not.
    EXPECT_EQ((Vector3{5e-6f, 0, 0}), Vector3::kZero);
    EXPECT_NE((Vector3{1e-5f, 0, 0}), Vector3::kZero);
    EXPECT_NE((Vector3{2e-5f, 0, 0}), Vector3::kZero);
    EXPECT_EQ(Vector3::Angle(Vector3::kZero, Vector3::kUp), 0.0f);
}

TEST(MatrixTest, ComposesDecomposesAndInverts) {
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::Euler(10, 200, 30);
    // The negative x mirrors the pose. The sign could be read back on another axis with another
    // rotation, so the checks below also pin that it stays on x.
    const Vector3 scale{-2, 3, 4};
    const Matrix4x4 pose = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 point{5, -6, 7};

    EXPECT_TRUE(Near(pose.MultiplyPoint3x4(point), position + rotation * (scale * point)));
    EXPECT_TRUE(Near((pose.Inverse() * pose).MultiplyPoint(point), point));
    EXPECT_TRUE(Near(pose.GetLossyScale(), scale));
    EXPECT_NEAR(Quaternion::Angle(pose.GetRotation(), rotation), 0.0f, kTolerance);
    // Indices are row, then column; the last column holds the position.
    EXPECT_EQ(pose(1, 3), position.y);
    // A scale of 0 on y cannot be undone, and the inverse is then the zero matrix.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::kZero);
}

TEST(GeometryTest, FrustumPlanesFaceInwardsAndCullBoxes) {
    // Flips z, since the projection looks along -z while the tested points lie along +z.
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1});
    const FrustumPlanes planes = CalculateFrustumPlanes(Matrix4x4::Perspective(90, 1, 1, 10) * view);

    EXPECT_TRUE(Near(planes[0].normal, Vector3{1, 0, 1}.Normalized()));
    EXPECT_TRUE(Near(planes[3].normal, Vector3{0, -1, 1}.Normalized()));
    EXPECT_NEAR(planes[4].distance, -1.0f, kTolerance);
    EXPECT_NEAR(planes[5].distance, 10.0f, kTolerance);
    // At 90 degrees the right edge runs along x = z. This box reaches from x = 5 and up to z = 6,
    // so a corner is inside; the next starts at x = 7 and is outside.
    EXPECT_TRUE(TestPlanesAABB(planes, {{6, 0, 5}, Vector3::kOne}));
    EXPECT_FALSE(TestPlanesAABB(planes, {{8, 0, 5}, Vector3::kOne}));
}

TEST(GeometryTest, PlaneSetCullsAsEachPlaneDoesAlone) {
    // The set tests all planes at once; it must agree with the plain sum for each plane, to the last bit, also for a
    // point on the first plane and for boxes that are not numbers.
    const auto isBehind = [](const Plane& plane, const Bounds& box) {
        // The comparison is strict, so a box that touches the plane is kept, and so is one whose
        // sum is NaN.
        return plane.GetDistanceToPoint(box.center) + Vector3::Dot(Vector3::Abs(plane.normal), box.extents) < 0.0f;
    };
    std::vector<Plane> planes;
    for (int index = 0; index < 11; ++index) {
        const float turn = static_cast<float>(index) * 0.7f;
        planes.push_back(
            {Vector3{std::cos(turn), std::sin(turn), 0.3f}.Normalized(), 0.1f * static_cast<float>(index)});
    }
    // The box at the origin is the point on the first plane, whose distance is 0.
    std::vector<Bounds> boxes = {{{1, 0, 0}, {0, 0, 0}},
                                 {Vector3::kZero, Vector3::kZero},
                                 {{0, 0, 0}, {INFINITY, 0, 0}},
                                 {{NAN, 0, 0}, Vector3::kOne},
                                 {{-INFINITY, 0, 0}, Vector3::kOne}};
    for (int index = 0; index < 200; ++index) {
        const float step = static_cast<float>(index);
        boxes.push_back({{std::sin(step) * 3.0f, std::cos(step * 1.3f) * 3.0f, std::sin(step * 0.7f)},
                         Vector3::kOne * std::abs(std::cos(step * 2.1f))});
    }
    // No planes at all must cull nothing, and 11 is more than a PlaneSet takes, so that count
    // tests the span version alone.
    for (const size_t count : {0, 1, 6, 8, 11}) {
        const std::span<const Plane> some(planes.data(), count);
        const std::optional<PlaneSet> set =
            count <= PlaneSet::kMaxPlanes ? std::optional(PlaneSet(some)) : std::nullopt;
        for (const Bounds& box : boxes) {
            const bool expected = std::ranges::none_of(some, [&](const Plane& plane) { return isBehind(plane, box); });
            ASSERT_EQ(TestPlanesAABB(some, box), expected) << count << " planes, box " << box.center;
            if (set) {
                ASSERT_EQ(set->TestAABB(box), expected) << count << " planes, box " << box.center;
            }
        }
    }
    EXPECT_THROW(PlaneSet(std::span(planes)), std::exception);
}

TEST(GeometryTest, RaysHitOnlyWhatIsAhead) {
    const Bounds box{{0, 0, 5}, Vector3::kOne};
    // The distance is measured in units of length, not in multiples of the direction: the near
    // face is at 4, although the direction is 9 long.
    EXPECT_EQ(box.IntersectRay({Vector3::kZero, {0, 0, 9}}), 4.0f);
    EXPECT_FALSE(box.IntersectRay({Vector3::kZero, Vector3::kBack}));
    EXPECT_FALSE(box.IntersectRay({{2, 0, 0}, Vector3::kForward}));

    const Plane ground = Plane::FromNormalAndPoint(Vector3::kUp, {0, -2, 0});
    EXPECT_EQ(ground.Raycast({Vector3::kZero, Vector3::kDown}), 2.0f);
    EXPECT_FALSE(ground.Raycast({Vector3::kZero, Vector3::kUp}));
    // A ray parallel to the plane never meets it.
    EXPECT_FALSE(ground.Raycast({Vector3::kZero, Vector3::kRight}));
}

}  // namespace
}  // namespace Vellum
