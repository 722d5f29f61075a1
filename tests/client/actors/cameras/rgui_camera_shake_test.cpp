/*
 * Checks the camera shake from its record bytes, through the pool that reads a block of records,
 * up to the live component driven by static calls, Lua and a cooked template. The record test
 * builds its bytes by hand and needs no scene. The others share a fixture, advance frames and
 * mostly compare the camera's world-to-camera matrix with one taken earlier. The static calls act
 * on the current instance, which is the shake added last, so the order of the AddShake calls
 * matters.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "base/random.h"
#include "client/actors/cameras/bindings.h"
#include "client/actors/cameras/rgui_camera_shake.h"
#include "client/actors/cameras/rgui_ui_camera_snapshot_f4.h"
#include "client/rgui/core/nodes/rgui_entity.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "engine/graphics/view/camera.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/rgui_test.h"

namespace Lightfoot {
namespace {

// Appends the bytes of the float as they lie in memory, so the body has the byte order of the
// machine that runs the test.
void PutFloat(Bytes& bytes, float value) {
    const size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

/// Two link ids, four cycles, the pooled amounts 1 and 0, four floats, and the time-scale byte given.
Bytes MakeBody(uint8_t multiplyByTimeScale) {
    // The first byte counts the links, and each id takes two bytes, low byte first: 3, 0 is 3 and
    // 5, 0 is 5. The cycle count 4 is a single byte, and the two pool indices after it take four
    // bytes each.
    Bytes body{2, 3, 0, 5, 0, 4, 1, 0, 0, 0, 0, 0, 0, 0};
    for (const float value : {0.5f, 30.0f, 0.25f, 2.0f}) {
        PutFloat(body, value);
    }
    body.push_back(multiplyByTimeScale);
    return body;
}

// The two entries differ so that swapped indices would show: index 1 gives the shake amount (1, 2,
// 0) and index 0 the rotation amount (0, 0, 3).
RGUIValuePools MakePools() {
    RGUIValuePools pools;
    pools.float3Pool = {{0.0f, 0.0f, 3.0f}, {1.0f, 2.0f, 0.0f}};
    return pools;
}

TEST(RGUICameraShakeRecordTest, ReadsItsLinksCyclesPooledAmountsAndFloats) {
    ASSERT_EQ(ToUnderlying(ComType::CameraShake), 103);
    const Bytes body = MakeBody(1);
    // Link count 1, cycles 1, indices 8, floats 16 and flag 1 make the constant 27 bytes, and two
    // links add 2 * 2, for 31.
    ASSERT_EQ(body.size(), 27u + 2 * 2);
    const auto item = ReadItem<CameraShakeItem>(body, MakePools());
    EXPECT_THAT(item.cameraLinkIds, testing::ElementsAre(3, 5));
    EXPECT_EQ(item.numberOfShakes, 4);
    EXPECT_EQ(item.shakeAmount, (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(item.rotationAmount, (Vector3{0.0f, 0.0f, 3.0f}));
    EXPECT_EQ(item.distance, 0.5f);
    EXPECT_EQ(item.speed, 30.0f);
    EXPECT_EQ(item.decay, 0.25f);
    EXPECT_EQ(item.guiShakeModifier, 2.0f);
    EXPECT_TRUE(item.multiplyByTimeScale);
    // Only 1 is true.
    EXPECT_FALSE(ReadItem<CameraShakeItem>(MakeBody(2), MakePools()).multiplyByTimeScale);
}

class RGUICameraShakeTest : public RGUITest {
protected:
    RGUICameraShakeTest() {
        state->Bind(BindCameras);
        Random::Shared().Seed(3);
    }

    /// A node whose object has a camera, with a shake that has no record.
    RGUICameraShake& AddShake(std::string_view name) {
        RGUINode* node = RGUIGameObjects::CreateTransformNode(name, GetUILayer().transform);
        // The camera goes on before the shake, which has no record to name its cameras and takes
        // the one on its own object.
        node->GetGameObject()->AddComponent<Camera>();
        return *ComAs<RGUICameraShake>(node->entity->GetOrAddCom(ComType::CameraShake));
    }
};

TEST_F(RGUICameraShakeTest, ABlockIsReadByItsOwnPoolAndOneThatDoesNotAddUpIsReported) {
    Bytes block{32, 0, 0, 0};
    const Bytes body = MakeBody(1);
    block.insert(block.end(), body.begin(), body.end());
    // The leading 32 covers the 31 body bytes and this extra one, which the record does not use.
    // With the four bytes in front the block is 36 long, and from offset 10 it ends at 46: the two
    // numbers in the message. The record still counts although the error is logged.
    block.push_back(0);
    RGUIComDataPools pools;
    pools.ReadBuffer(ComType::CameraShake, {.count = 1, .bytes = block, .offset = 10}, MakePools());
    EXPECT_EQ(pools.GetPool(ComType::CameraShake)->GetCount(), 1u);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr(
                                      "[RGUICameraShakeComDataPool] ReadBuffer，反序列化失败! 46, 36, 个数：1")));
}

TEST_F(RGUICameraShakeTest, ShakesTheViewOfItsNodesCameraAndNotItsTransform) {
    RGUICameraShake& shake = AddShake("shaker");
    const Handle<Camera> camera = shake.GetGameObject()->GetComponent<Camera>();
    EXPECT_THAT(shake.cameras, testing::ElementsAre(camera));
    EXPECT_EQ(RGUICameraShake::GetInstance(), &shake);
    const Matrix4x4 rest = camera->GetWorldToCameraMatrix();
    const Vector3 position = camera->GetTransform()->GetPosition();
    state->SetGlobal("up", Vector3{0.0f, 1.0f, 0.0f});
    Run(R"(
        ended = 0
        RGUICameraShake.Shake(2, up, up, 0.5, 30, 0, 1, true, function() ended = ended + 1 end)
    )");
    // A shake may pass through the rest view on some frame, so a single differing frame is enough.
    bool moved = false;
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        moved = moved || camera->GetWorldToCameraMatrix() != rest;
        ASSERT_EQ(camera->GetTransform()->GetPosition(), position);
    }
    EXPECT_TRUE(moved);
    Step(100);
    EXPECT_EQ(Eval<int>("ended"), 1);
    EXPECT_EQ(camera->GetWorldToCameraMatrix(), rest);
}

TEST_F(RGUICameraShakeTest, ACancelStopsEveryRoutineOfTheEntity) {
    RGUICameraShake& shake = AddShake("shaker");
    const Handle<Camera> camera = shake.cameras.front();
    const Matrix4x4 rest = camera->GetWorldToCameraMatrix();
    int neighbourSteps = 0;
    const auto count = [](int& steps) -> Routine {
        while (true) {
            ++steps;
            co_await Wait::NextFrame();
        }
    };
    shake.GetNode()->entity->StartRoutine(count(neighbourSteps));
    // Twenty cycles outlast the three steps, so the cancel meets a shake in progress.
    RGUICameraShake::Shake({.numberOfShakes = 20});
    Step(3);
    // The view is back at rest as soon as the call returns, before another frame runs. The cancel
    // reaches wider than the shake: the neighbour's counter stands still from here on.
    RGUICameraShake::CancelShake();
    EXPECT_EQ(camera->GetWorldToCameraMatrix(), rest);
    const int stepsAtTheCancel = neighbourSteps;
    Step(3);
    EXPECT_EQ(neighbourSteps, stepsAtTheCancel);
}

TEST_F(RGUICameraShakeTest, OnlyTheCurrentInstanceClearsItselfAndAReleaseKeepsNothing) {
    RGUICameraShake& first = AddShake("first");
    RGUICameraShake& second = AddShake("second");
    EXPECT_EQ(RGUICameraShake::GetInstance(), &second);
    RGUIGameObjects::Destroy(first.GetGameObject());
    Step();
    EXPECT_EQ(RGUICameraShake::GetInstance(), &second);

    second.numberOfShakes = 50;
    second.distance = 1.0f;
    // Without arguments the shake takes the fields of the current instance, here 50 cycles.
    RGUICameraShake::Shake();
    Step();
    // The handle is taken before Release, which empties the camera list. Release leaves the view
    // as last shaken, so a routine still running would show as a changed matrix.
    const Handle<Camera> camera = second.cameras.front();
    const Matrix4x4 shaken = camera->GetWorldToCameraMatrix();
    second.Release();
    EXPECT_TRUE(second.cameras.empty());
    EXPECT_EQ(second.numberOfShakes, 0);
    EXPECT_FALSE(second.IsShaking());
    // Its routines end with its use, though the entity lives on.
    Step(2);
    EXPECT_EQ(camera->GetWorldToCameraMatrix(), shaken);
}

TEST_F(RGUICameraShakeTest, ACookedTemplateLinksItsCamerasAndKeepsItsSettings) {
    LoadTemplates({{"ui/shaker.rgui", R"({
        "components": [{"class": "CameraShake", "cameras": ["Eye", "Plain"], "numberOfShakes": 3,
                        "shakeAmount": [1, 0, 0], "rotationAmount": [0, 2, 0], "distance": 0.5, "speed": 20,
                        "decay": 0.1, "guiShakeModifier": 1, "multiplyByTimeScale": true}],
        "children": [{"name": "Eye", "components": [{"class": "Camera"},
                                                     {"class": "UICameraSnapshotF4", "rtSise": "Percent50"}]},
                     {"name": "Plain"}]})"}});
    const Handle<GameObject> identifier =
        RGUIPrefabPools::TryGetPrefabIdentifier("ui", "shaker.prefab", LoadPriority::Sync, false);
    RGUINode& root = *RGUIGameObjects::InstantiateNode(identifier, GetUILayer().transform);
    auto& shake = *ComAs<RGUICameraShake>(root.GetCom(ComType::CameraShake));
    RGUINode& eye = *root.FindChildNodeByName("Eye", false);
    // A linked node without a camera adds none.
    EXPECT_THAT(shake.cameras, testing::ElementsAre(eye.GetGameObject()->GetComponent<Camera>()));
    EXPECT_EQ(shake.numberOfShakes, 3);
    EXPECT_EQ(shake.rotationAmount, (Vector3{0.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(shake.multiplyByTimeScale);
    EXPECT_EQ(ComAs<RGUIUICameraSnapshotF4>(eye.GetCom(ComType::UICameraSnapshotF4))->rtSise,
              RtDimensionSize::Percent50);
    RGUICameraShake::Shake();
    EXPECT_TRUE(shake.IsShaking());
}

}  // namespace
}  // namespace Lightfoot
