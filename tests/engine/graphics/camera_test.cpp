/*
 * Checks the camera's conversions between world and screen and its oblique projection against
 * values worked out by hand, for a 200 x 100 screen and a camera at x = 10 that looks along +x.
 */
#include "tests/support/graphics_test.h"

namespace Vellum {
namespace {

class CameraTest : public GraphicsTest {
protected:
    CameraTest() : GraphicsTest(200, 100) {
        camera->fieldOfView = 90.0f;
        camera->GetTransform()->SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    }

    Handle<Camera> camera = GameObject::Create()->AddComponent<Camera>();
};

TEST_F(CameraTest, ConvertsBetweenWorldAndScreen) {
    const Vector3 upAndRight{20, 5, -10};
    // The point is 10 ahead, 10 to the right and 5 up. At 90 degrees the view there reaches 10 up
    // and 20 sideways, so the point lies halfway to both edges: (150, 75), with the depth 10 as z.
    EXPECT_LT(Vector3::Distance(camera->WorldToScreenPoint(upAndRight), {150, 75, 10}), 1e-3f);

    camera->rect = {0.25f, 0.0f, 0.5f, 1.0f};
    for (const bool isOrthographic : {false, true}) {
        camera->orthographic = isOrthographic;
        const Vector3 onScreen = camera->WorldToScreenPoint(upAndRight);
        const Ray ray = camera->ScreenPointToRay(onScreen.XY());
        EXPECT_LT(Vector3::Distance(camera->ScreenToWorldPoint(onScreen), upAndRight), 1e-3f);
        // Rays start on the near plane, not at the camera itself.
        EXPECT_NEAR(ray.origin.x, 10.0f + camera->nearClipPlane, 1e-4f);
        // Going the plain distance along the ray only meets the point if the direction has length
        // one.
        EXPECT_LT(Vector3::Distance(ray.GetPoint(Vector3::Distance(ray.origin, upAndRight)), upAndRight), 1e-3f);
    }
}

TEST_F(CameraTest, ObliqueProjectionClipsAtTheGivenPlane) {
    // Keeps the points with -y - 2 >= 0, that is, those at y = -2 or lower in camera space. A
    // point on the plane must land on the near limit -1, one above it beyond the limit, and one
    // below it inside.
    const Vector4 belowFloor{0, -1, 0, -2};
    const Matrix4x4 oblique = camera->CalculateObliqueMatrix(belowFloor);

    EXPECT_NEAR(oblique.MultiplyPoint({1, -2, -10}).z, -1.0f, 1e-4f);
    EXPECT_LT(oblique.MultiplyPoint({1, -1, -10}).z, -1.0f);
    EXPECT_LT(std::abs(oblique.MultiplyPoint({1, -3, -10}).z), 1.0f);
}

}  // namespace
}  // namespace Vellum
