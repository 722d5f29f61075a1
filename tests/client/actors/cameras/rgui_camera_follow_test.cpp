/*
 * Checks the RGUI follow cameras in two ways: how their settings are read from packed records, and
 * how they behave once attached to a node. The record tests build byte blocks by hand, with
 * vectors held as indices into shared pools, and feed them to the item and pool readers. The
 * behaviour tests run one Lua script against an engine camera and its RGUI counterpart and compare
 * them frame by frame, then cover release, script access and the scene camera. Components made
 * without a record start from defaults, which Release must bring back.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "client/actors/cameras/bindings.h"
#include "client/actors/cameras/camera_classes.h"
#include "client/actors/cameras/camera_follow.h"
#include "client/actors/cameras/rgui_camera_follow.h"
#include "client/actors/cameras/rgui_ui_scene_camera_follow.h"
#include "client/rgui/core/nodes/rgui_entity.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "client/shell/objects/game_layers.h"
#include "engine/graphics/view/camera.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/log_capture.h"
#include "tests/support/rgui_test.h"

namespace Lightfoot {
namespace {

// Five one-byte switches, fifteen four-byte floats and three two-byte pool ids: 5 + 60 + 6 = 71.
constexpr size_t kBodySize = 71;

// The bytes are copied, not written through a float pointer, because the floats of a record start
// at offset 5 and are not aligned. At least four bytes must be left in `bytes` from `at` on.
void PutFloat(Bytes& bytes, size_t at, float value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

/// A record body: the switches given, every float its offset, and the pool ids 1, 0 and 0.
Bytes MakeBody(std::array<uint8_t, 5> switches) {
    Bytes body(kBodySize, 0);
    std::copy(switches.begin(), switches.end(), body.begin());
    for (size_t at = 5; at < 65; at += 4) {
        PutFloat(body, at, static_cast<float>(at));
    }
    // This is the low byte of the first id. The other two ids stay 0, so the first vector comes
    // from a different pool entry than the second.
    body[65] = 1;
    return body;
}

RGUIValuePools MakePools() {
    RGUIValuePools pools;
    pools.float2Pool = {{5.0f, 6.0f}, {30.0f, 40.0f}};
    pools.float3Pool = {{0.0f, 2.0f, 0.0f}};
    return pools;
}

TEST(RGUICameraFollowRecordTest, ReadsItsSwitchesFloatsAndPooledVectors) {
    const CameraFollowItem item = ReadItem<CameraFollowItem>(MakeBody({1, 1, 0, 1, 2}), MakePools());
    EXPECT_TRUE(item.isAllowRotation && item.isAllowXRotation && item.isAutoSmoothing);
    // Only 1 is true.
    EXPECT_FALSE(item.isAllowYRotation || item.isAllowZoom);
    // As each float holds its own offset, a wrong value tells where it was read from. For example,
    // `minDistance` is the eighth float, at 5 + 7 * 4 = 33.
    EXPECT_EQ(item.fieldOfView, 5.0f);
    EXPECT_EQ(item.minPitchAngle, 13.0f);
    EXPECT_EQ(item.minDistance, 33.0f);
    EXPECT_EQ(item.autoRotationSpeedX, 53.0f);
    EXPECT_EQ(item.bestRotationX, 61.0f);
    // Id 1 picks the second entry of the float2 pool and id 0 the first, so swapped ids would
    // show.
    EXPECT_EQ(item.originAngle, (Vector2{30.0f, 40.0f}));
    EXPECT_EQ(item.rotationSensitivity, (Vector2{5.0f, 6.0f}));
    EXPECT_EQ(item.targetOffset, (Vector3{0.0f, 2.0f, 0.0f}));
}

TEST(RGUICameraFollowRecordTest, ABlockWhoseLengthsDoNotAddUpIsReportedAndKept) {
    // Builds two records, each a four-byte length followed by its body. The first length is always
    // 71. A second length of 72 adds one zero byte after the body, so the block does hold as many
    // bytes as its lengths claim, but one more than the fields use.
    const auto block = [](uint8_t secondLength) {
        Bytes bytes;
        for (const uint8_t length : {uint8_t{71}, secondLength}) {
            bytes.insert(bytes.end(), {length, 0, 0, 0});
            const Bytes body = MakeBody({1, 1, 1, 1, 1});
            bytes.insert(bytes.end(), body.begin(), body.end());
            bytes.resize(bytes.size() + (length - kBodySize), 0);
        }
        return bytes;
    };
    const RGUIValuePools pools = MakePools();
    LogCapture log;
    RGUIComDataPool<CameraFollowItem> pool;
    pool.ReadBuffer({.count = 2, .bytes = block(71), .offset = 0}, pools, "RGUICameraFollowComDataPool");
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    RGUIComDataPool<CameraFollowItem> longer;
    longer.ReadBuffer({.count = 2, .bytes = block(72), .offset = 0}, pools, "RGUICameraFollowComDataPool");
    // Both records stay in the pool although the error is logged. The 151 in the message is the
    // size of the block: 4 + 71 + 4 + 72.
    EXPECT_EQ(longer.GetCount(), 2u);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr(
                                      "[RGUICameraFollowComDataPool] ReadBuffer，反序列化失败! 151, 151, 个数：2")));
}

/// An engine follow camera and an RGUI one on the same target.
class RGUICameraFollowTest : public RGUITest {
protected:
    RGUICameraFollowTest() {
        GameLayers::DefineAll();
        RegisterCameraClasses();
        state->Bind(BindCameras);
        hero = GameObject::Create("hero")->GetTransform();
    }

    // The component belongs to the node's entity, so the returned reference is good only as long
    // as that entity keeps it.
    RGUICameraFollow& AddRGUIFollow() {
        RGUINode* node = RGUIGameObjects::CreateTransformNode("rig", GetUILayer().transform);
        return *ComAs<RGUICameraFollow>(node->entity->GetOrAddCom(ComType::CameraFollow));
    }

    Handle<Transform> hero;
};

TEST_F(RGUICameraFollowTest, TracesItsEngineTwinFrameByFrameUnderTheSameScript) {
    const Handle<GameObject> rig = GameObject::Create("rig");
    const Handle<CameraFollow> engine = rig->AddComponent<CameraFollow>();
    RGUICameraFollow& twin = AddRGUIFollow();
    Step();
    // The same settings and state, each with its own rig and focal point.
    FollowCameraData same = *engine;
    // The copy above also took the engine camera's focal point and transform. Without putting the
    // twin's own back, the twin would move the engine's rig and the comparison would prove
    // nothing.
    same.focalPoint = twin.GetFocalPoint();
    same.cachedTransform = twin.GetTransform();
    // Assigning through the base reference replaces just the shared settings and state, and leaves
    // the rest of the RGUI component as it was.
    static_cast<FollowCameraData&>(twin) = same;
    state->SetGlobal("engine", engine);
    state->SetGlobal("twin", &twin);
    state->SetGlobal("hero", hero);
    // The target moves before each step, so both cameras have something to follow in every frame.
    // A failed ASSERT leaves this lambda and not the test, which ends the trace at the first frame
    // that differs.
    const auto traceFrames = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            hero->SetPosition(hero->GetPosition() + Vector3{0.1f, 0.0f, 0.0f});
            Step();
            ASSERT_EQ(engine->GetTransform()->GetPosition(), twin.GetTransform()->GetPosition()) << frame;
            ASSERT_EQ(engine->GetTransform()->GetRotation(), twin.GetTransform()->GetRotation()) << frame;
        }
    };

    Run(R"(
        for _, follow in ipairs({engine, twin}) do
            follow.IsNeedAwlays = true
            follow.AutoRotation = true
            follow.Target = hero
            follow.NeedSwipeX = true
            follow.NeedSwipeRotX = 30
            follow:SyncRotation()
            follow:SyncImmediate()
        end
    )");
    // The target turns only after both cameras have been synced to it, so the swing to the new
    // heading takes place within the traced frames.
    hero->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    traceFrames(200);
    EXPECT_GT(twin.GetAngle().y, 10.0f + 20.0f);
    EXPECT_EQ(twin.GetAngle().x, 30.0f);

    // Timed changes of all three, without the swing, end on their targets on both.
    Run(R"(
        for _, follow in ipairs({engine, twin}) do
            follow.AutoRotation = false
            follow.NeedSwipeX = true
            follow.NeedSwipeRotX = 50
            follow.NeedSwipeY = true
            follow.NeedSwipeRotY = 10
            follow.NeedSwipeDis = true
            follow.NeedSwipeDisValue = 5
        end
    )");
    // The swing has taken the yaw past 80, and a timed change turns five degrees a second.
    traceFrames(900);
    // The list needs its type spelled out, since the two pointers are of different classes that
    // share this base. The yaw sets the number of frames traced above: from 80 down to 10 is 70
    // degrees, or 14 seconds at five degrees a second, while the pitch has just 20 degrees to go.
    for (FollowCameraCore* follow : std::initializer_list<FollowCameraCore*>{engine.Get(), &twin}) {
        EXPECT_FALSE(follow->NeedSwipeX || follow->NeedSwipeY || follow->NeedSwipeDis);
        EXPECT_EQ(follow->GetAngle(), (Vector2{50.0f, 10.0f}));
        EXPECT_EQ(follow->GetDistance(), 5.0f);
    }
}

TEST_F(RGUICameraFollowTest, StartsFromZeroSettingsAndReleasesToTheValuesOfCreation) {
    RGUICameraFollow& follow = AddRGUIFollow();
    EXPECT_EQ(follow.GetDistance(), 12.0f);
    EXPECT_EQ(follow.GetLateCorrectTime(), 1.5f);
    EXPECT_FALSE(follow.AllowZoom);
    EXPECT_EQ(follow.GetAutoRotationSpeedX(), 0.0f);
    EXPECT_EQ(follow.GetFocalPoint()->GetOwner().GetName(), "CamerafocalPoint");
    // With AllowZoom off, the pinch must leave the distance at 12.
    follow.Pinch(10.0f);
    EXPECT_EQ(follow.GetDistance(), 12.0f);

    // Each of these is moved away from its starting value first, so that the release has something
    // visible to undo: `SwipeSpeedX`, for one, goes to 2 and must come back as 10.
    follow.SetDistance(3.0f);
    follow.NeedSwipeDis = true;
    follow.SwipeSpeedX = 2.0f;
    follow.SetAutoRotation(true);
    follow.SetTarget(hero);
    follow.Release();
    EXPECT_EQ(follow.GetDistance(), 12.0f);
    EXPECT_FALSE(follow.NeedSwipeDis);
    EXPECT_EQ(follow.SwipeSpeedX, 10.0f);
    EXPECT_FALSE(follow.GetAutoRotation());
    EXPECT_FALSE(follow.GetTarget());
    // The focal point is given up as well, so after a release it can no longer be reached through
    // the component.
    EXPECT_FALSE(follow.GetFocalPoint());
}

TEST_F(RGUICameraFollowTest, ScriptsSteerItAndTweenItsCamerasFieldOfView) {
    RGUICameraFollow& follow = AddRGUIFollow();
    // This object stands on its own, not below the rig, and is made after the follow component.
    // The tween must therefore leave its camera at 60.
    const Handle<GameObject> eye = GameObject::Create("eye");
    const Handle<Camera> camera = eye->AddComponent<Camera>();
    state->SetGlobal("follow", &follow);
    state->SetGlobal("hero", hero);
    Run(R"(
        follow.Target = hero
        follow.AllowRotation = true
        follow.AllowYRotation = true
        assert(follow.Target == hero)
        follow:Swipe(2, 0)
        tween = follow:TweenFieldOfView(20, 1)
    )");
    EXPECT_EQ(follow.GetAngle().y, 0.0f);
    // The tween lasts one second, so 1200 milliseconds take it past its end.
    Advance(1200ms);
    // Its camera was looked for when it awoke, and there was none below it.
    EXPECT_EQ(follow.GetFieldOfView(), 20.0f);
    EXPECT_EQ(camera->fieldOfView, 60.0f);
}

TEST(RGUIUISceneCameraFollowRecordTest, ReadsItsPooledAnglesAndSevenFloats) {
    // Two two-byte pool ids, 1 and 0, fill the first four bytes. Seven floats follow, which makes
    // 4 + 28 = 32.
    Bytes body{1, 0, 0, 0};
    body.resize(32, 0);
    for (size_t at = 4; at < 32; at += 4) {
        PutFloat(body, at, static_cast<float>(at));
    }
    const auto item = ReadItem<UISceneCameraFollowItem>(body, MakePools());
    EXPECT_EQ(item.OriginAngle, (Vector2{30.0f, 40.0f}));
    EXPECT_EQ(item.RotationSensitivity, (Vector2{5.0f, 6.0f}));
    // The greater distance comes before the smaller in the record, at offsets 4 and 8.
    EXPECT_EQ(item.MaxDistance, 4.0f);
    EXPECT_EQ(item.MinDistance, 8.0f);
    EXPECT_EQ(item.RotationSmoothing, 28.0f);

    Bytes block;
    for (int record = 0; record < 3; ++record) {
        block.insert(block.end(), {32, 0, 0, 0});
        block.insert(block.end(), body.begin(), body.end());
    }
    // Three records of a four-byte length and a 32-byte body: 3 * 36 = 108.
    ASSERT_EQ(block.size(), 108u);
    LogCapture log;
    RGUIComDataPool<UISceneCameraFollowItem> pool;
    pool.ReadBuffer({.count = 3, .bytes = block, .offset = 0}, MakePools(), "RGUIUISceneCameraFollowComDataPool");
    EXPECT_EQ(pool.GetCount(), 3u);
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

TEST_F(RGUICameraFollowTest, TheSceneCameraTakesItsStartAngleAgainAtEveryEnableAndIsReusedClean) {
    RGUINode* node = RGUIGameObjects::CreateTransformNode("scene camera", GetUILayer().transform);
    auto& scene = *ComAs<RGUIUISceneCameraFollow>(node->entity->GetOrAddCom(ComType::UISceneCameraFollow));
    EXPECT_EQ(scene.OriginAngle, (Vector2{45.0f, 10.0f}));
    std::vector<int> codes;
    scene.SetRotateCallBack([&codes](int code) { codes.push_back(code); });
    scene.OriginAngle = {30.0f, 0.0f};
    // Going inactive and active again makes the component take up the changed `OriginAngle`. The
    // step that follows must not turn it any further.
    node->GetGameObject()->SetActive(false);
    node->GetGameObject()->SetActive(true);
    const Quaternion before = scene.GetTransform()->GetRotation();
    Step();
    EXPECT_EQ(scene.GetTransform()->GetRotation(), before);
    // The smoothed rotation is already the wanted one, so the turn ends in its first step.
    scene.ChangeAngle(30.0f, 0.0f);
    Step();
    EXPECT_EQ(scene.GetTransform()->GetRotation(), Quaternion::Euler(30.0f, 0.0f, 0.0f));
    EXPECT_THAT(codes, testing::ElementsAre(1));

    scene.Pinch(100.0f);
    // The ratio is changed so that the swipe after the release can show whether it was reset.
    scene.SetSwipeRatio(3.0f);
    EXPECT_EQ(scene.GetDistance(), 9.0f);
    scene.Release();
    EXPECT_EQ(scene.GetDistance(), 12.0f);
    EXPECT_EQ(scene.OriginAngle, (Vector2{45.0f, 10.0f}));
    scene.SetLimitRect({-10.0f, -10.0f, -10.0f}, {10.0f, 10.0f, 10.0f});
    const Vector3 start = scene.GetTransform()->GetPosition();
    // The swipe moves x by about 1 and not 3, so the ratio set before the release no longer
    // applies.
    scene.Swipe(1.0f, 0.0f);
    scene.ChangeAngle(0.0f, 0.0f);
    Step(400);
    EXPECT_NEAR(scene.GetTransform()->GetPosition().x, start.x + 1.0f, std::sqrt(0.1f));
    // The turn to zero after the release adds no code, so the callback went with the release too.
    EXPECT_THAT(codes, testing::ElementsAre(1));
}

}  // namespace
}  // namespace Lightfoot
