/*
 * Checks which camera MinimapCamera::GetInstance gives as cameras are destroyed.
 */
#include "client/korbelt/minimap_camera.h"
#include "engine/scene/game_object.h"
#include "tests/support/engine_test.h"

namespace Lightfoot {
namespace {

using Korbelt::MinimapCamera;
using MinimapTest = Vellum::EngineTest;

TEST_F(MinimapTest, DestroyingAnOlderCameraLeavesTheNewerOneInPlace) {
    const Handle<MinimapCamera> older = GameObject::Create("Older")->AddComponent<MinimapCamera>();
    const Handle<MinimapCamera> newer = GameObject::Create("Newer")->AddComponent<MinimapCamera>();
    // The older camera's teardown must leave the shared instance alone once a newer camera holds
    // it; clearing it regardless would fail the next check.
    Object::DestroyImmediate(older->GetGameObject());
    EXPECT_EQ(MinimapCamera::GetInstance(), newer);
    Object::DestroyImmediate(newer->GetGameObject());
    EXPECT_FALSE(MinimapCamera::GetInstance());
}

}  // namespace
}  // namespace Lightfoot
