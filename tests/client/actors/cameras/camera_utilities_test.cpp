/*
 * Checks how an orbiting camera keeps its distance and its clearance above ground, and how a table
 * of culling distances per layer takes bad input. The fixture builds a rig with a camera as its
 * child and gives it a target. Tests then step the engine, adding flat colliders where ground
 * matters, and compare world positions.
 */
#include <gmock/gmock.h>

#include "client/actors/cameras/camera_classes.h"
#include "client/actors/cameras/camera_utilities.h"
#include "client/shell/objects/game_layers.h"
#include "engine/graphics/view/camera.h"
#include "engine/physics/colliders.h"
#include "tests/support/engine_test.h"

namespace Lightfoot {
namespace {

/// A rig whose camera sits a little behind it, orbiting a target.
class OrbitCameraTest : public EngineTest {
protected:
    OrbitCameraTest() {
        GameLayers::DefineAll();
        RegisterCameraClasses();
        hero = GameObject::Create("hero")->GetTransform();
        hero->SetPosition({3.0f, 0.0f, -2.0f});
        rig = GameObject::Create("rig");
        const Handle<GameObject> eye = GameObject::Create("eye");
        eye->GetTransform()->SetParent(rig->GetTransform());
        eye->GetTransform()->SetLocalPosition({0.0f, 0.0f, -1.0f});
        camera = eye->AddComponent<Camera>();
        orbit = rig->AddComponent<CameraFollow2>();
        orbit->SetTarget(hero);
    }

    static void AddFloor(float top, int layer) {
        const Handle<GameObject> object = GameObject::Create("floor");
        object->SetLayer(layer);
        // The box is one unit tall, so its centre lies half a unit below `top`: a floor at 20
        // spans 19 to 20.
        object->GetTransform()->SetPosition({0.0f, top - 0.5f, 0.0f});
        object->AddComponent<BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    }

    Handle<Transform> hero;
    Handle<GameObject> rig;
    Handle<Camera> camera;
    Handle<CameraFollow2> orbit;
};

TEST_F(OrbitCameraTest, StaysAtItsDistanceWhileTheDistanceIsUnchanged) {
    for (int frame = 0; frame < 3; ++frame) {
        Step(10);
        EXPECT_NEAR(Vector3::Distance(rig->GetTransform()->GetPosition(), hero->GetPosition()), 9.0f, 1e-3f);
    }
    orbit->Pinch(100.0f);
    // The pinch changes the wanted distance from 9 to 6, and the many steps give the rig time to
    // arrive there.
    Step(100);
    EXPECT_NEAR(Vector3::Distance(rig->GetTransform()->GetPosition(), hero->GetPosition()), 6.0f, 1e-3f);
}

TEST_F(OrbitCameraTest, LiftsTheCameraAboveWalkableGroundButNotAboveWater) {
    AddFloor(30.0f, GameLayers::WaterSurface);
    Step(3);
    const float free = camera->GetTransform()->GetPosition().y;
    EXPECT_LT(free, 30.0f);
    AddFloor(20.0f, GameLayers::Walkable);
    Step(1);
    // The camera ends half a unit above the ground, 20 + 0.5, after a single step.
    EXPECT_NEAR(camera->GetTransform()->GetPosition().y, 20.5f, 1e-4f);
    // The point asked about lies below both floors, and the answer is the walkable top at 20, not
    // the water at 30.
    EXPECT_FLOAT_EQ(orbit->GetHeight({0.0f, -50.0f, 0.0f}), 20.0f);
}

TEST_F(OrbitCameraTest, CullingDistancesIgnoreLayersOutsideTheTableAndNegativeDistances) {
    const Handle<CameraCullingDistance> culling = rig->AddComponent<CameraCullingDistance>();
    culling->SetDistance(32, 10.0f);
    culling->SetDistance(-1, 10.0f);
    culling->SetDistance(3, -1.0f);
    culling->SetDistance(3, 50.0f);
    // Reading the whole table also catches a write for layer 32 or -1 that landed in another
    // layer's entry.
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        EXPECT_EQ(culling->GetDistance(layer), layer == 3 ? 50.0f : 0.0f) << layer;
    }
}

}  // namespace
}  // namespace Lightfoot
