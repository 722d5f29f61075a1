/*
 * Checks projectiles, a look-at constraint and a billboard on views built from JSON, and reads one
 * projectile record from raw bytes. In the view tests Show builds the nodes, Step advances time,
 * and positions, directions or callbacks are compared afterwards. The projectile is played once
 * from a script and once from C++ over the same distance, so the flight time found by the first
 * test explains the waits in the second.
 */
#include <gmock/gmock.h>

#include "client/actors/projectiles/rgui_projectiles.h"
#include "engine/graphics/view/camera.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

using namespace std::string_view_literals;
using RGUIProjectileTest = TemplateTest;

TEST_F(RGUIProjectileTest, AScriptPlaysANodesProjectileThroughItsClassKey) {
    Show(R"({"children": [{"name": "Arrow", "components": [{"class": "ProjectileSingle", "speed": 5}]},
                          {"name": "Target", "components": [{"class": "Transform", "localPosition": [10, 0, 0]}]}]})");
    Run(R"(calls = ""
           local arrow = view.transform:Find("Arrow"):GetComponent(Projectile)
           arrow:Play(Vellum.Vector3.one, view.transform:Find("Target"), 0,
                      function() calls = calls .. "hit " end, function() calls = calls .. "end" end))");
    // 99 steps of 10 ms are 0.99 s and three more make 1.02 s, so both callbacks must fall within
    // that window, the hit before the end.
    Step(99, 10ms);
    EXPECT_EQ(Eval<std::string>("calls"), "");
    Step(3, 10ms);
    EXPECT_EQ(Eval<std::string>("calls"), "hit end");
    EXPECT_EQ(Find("Arrow").transform->GetPosition(), Find("Target").transform->GetPosition());
}

TEST_F(RGUIProjectileTest, APendingPlayWaitsWhileItsNodeIsHidden) {
    Show(R"({"children": [{"name": "Arrow", "components": [{"class": "ProjectileSingle", "speed": 5}]},
                          {"name": "Target", "components": [{"class": "Transform", "localPosition": [10, 0, 0]}]}]})");
    auto& arrow = Find<RGUIProjectileSingle>("Arrow", ComType::ProjectileSingle);
    bool isEnded = false;
    arrow.Play(Vector3::kOne, Find("Target").transform, 0, {}, [&] { isEnded = true; });
    Step(10, 10ms);
    const Vector3 stopped = Find("Arrow").transform->GetPosition();
    // The arrow is hidden after 0.1 s. The 2 s that follow are longer than the whole flight, about
    // 1 s in the test above, so a flight that ran on while hidden would set isEnded.
    Find("Arrow").SetGoActive(false);
    Step(200, 10ms);
    EXPECT_FALSE(isEnded);
    Find("Arrow").SetGoActive(true);
    EXPECT_EQ(Find("Arrow").transform->GetPosition(), stopped);
    Step(200, 10ms);
    EXPECT_TRUE(isEnded);
}

TEST_F(RGUIProjectileTest, AConstraintFacesItsTargetAsSoonAsItIsLinked) {
    Show(R"({"children": [{"name": "Target", "components": [{"class": "Transform", "localPosition": [5, 0, 0]}]},
                          {"name": "Eye", "components": [{"class": "LookAtConstraint", "target": "Target"}]},
                          {"name": "Head", "components": [{"class": "LookTarget"}]}]})");
    EXPECT_LT(Vector3::Distance(Find("Eye").transform->GetForward(), Vector3::kRight), 1e-5f);
    Handle<GameObject> targetObject;
    Find<RGUILookAtConstraint>("Eye", ComType::LookAtConstraint).GetInspectorInfo(targetObject);
    EXPECT_EQ(targetObject, Find("Target").GetGameObject());

    // The offset is taken from Eye, so the wanted direction is straight back wherever Eye stands.
    // Head names no target and must keep its rotation through the same step.
    Find("Target").transform->SetPosition(Find("Eye").transform->GetPosition() + Vector3(0.0f, 0.0f, -5.0f));
    Step();
    EXPECT_LT(Vector3::Distance(Find("Eye").transform->GetForward(), Vector3::kBack), 1e-5f);
    EXPECT_EQ(Find("Head").transform->GetRotation(), Quaternion::kIdentity);
}

TEST_F(RGUIProjectileTest, ABillboardFacesBackAtTheCameraOrHasNoDirectionAboutTheVerticalWhenLookedDownOn) {
    using Axis = RGUIBillboard::Axis;
    EXPECT_EQ(RGUIBillboard::GetAxis(nullptr, Axis::billboard), Vector3::kOne);
    const Handle<Camera> camera = GameObject::Create("Eye")->AddComponent<Camera>();
    camera->GetTransform()->SetRotation(Quaternion::Euler(30.0f, 0.0f, 0.0f));
    // Pitched down by 30 degrees, the camera looks along (0, -0.5, 0.87). Reversed and without its
    // height that is (0, 0, -0.87), which is back at unit length.
    EXPECT_LT(Vector3::Distance(RGUIBillboard::GetAxis(camera.Get(), Axis::up), Vector3::kBack), 1e-5f);
    EXPECT_LT(
        Vector3::Distance(RGUIBillboard::GetAxis(camera.Get(), Axis::billboard), -camera->GetTransform()->GetForward()),
        1e-5f);
    camera->GetTransform()->SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // Looking straight down, the reversed direction is all height, so nothing is left once the
    // height is dropped.
    EXPECT_EQ(RGUIBillboard::GetAxis(camera.Get(), Axis::up), Vector3());
}

TEST(RGUIProjectileRecordTest, TheFlagComesBetweenTheFloatsAndTheIdsAndIsTrueOnlyAsOne) {
    RGUIValuePools pools;
    pools.animationCurvePool = {AnimationCurve::Constant(0.0f, 1.0f, 3.0f), AnimationCurve::Constant(0.0f, 1.0f, 4.0f)};
    // The sv suffix keeps the full length of the literal; as a plain C string it would end at its
    // first byte, a zero.
    const Bytes bytes = ToBytes(
        "\x00\x00\xa0\x40"
        "\x00\x00\x20\x41"
        "\x00\x00\x80\x3f"
        "\x00\x00\x00\x40"
        "\x02"
        "\x01\x00\x00\x00"
        "\x07\x00\x00\x00"
        "\x03\x00\x00\x00"
        "\xff\xff\xff\xff"sv);
    // Four floats, one flag byte and four ids make 16 + 1 + 16 bytes, with no padding after the
    // flag.
    ASSERT_EQ(bytes.size(), 33u);
    const auto item = ReadItem<ProjectileSingleItem>(bytes, pools);
    EXPECT_TRUE(item.speed == 5.0f && item.acceleration == 10.0f && item.moveXMultiplier == 1.0f &&
                item.moveYMultiplier == 2.0f);
    // The flag byte is 2, which is not zero and still reads as false.
    EXPECT_FALSE(item.hitEffectWithRotation);
    // Ids count from zero, so id 1 picks the second curve, the constant 4.
    EXPECT_EQ(item.moveXCurve.Evaluate(0.5f), 4.0f);
    // Id 7 lies beyond the pool and leaves the constant curve of one.
    EXPECT_EQ(item.moveYCurve.Evaluate(0.5f), 1.0f);
    EXPECT_TRUE(item.bundleNameID == 3 && item.assetNameID == -1);
}

}  // namespace
}  // namespace Lightfoot
