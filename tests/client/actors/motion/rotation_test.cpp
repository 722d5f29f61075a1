/*
 * Checks that components which spin or attach an object place it by elapsed time, first on bare
 * game objects and then on nodes built from view records. A test sets the fields, advances the
 * clock with Step and compares the transform with an angle worked out as speed times time. Because
 * the tests pick the frame length, the expected angles hold up to float error. The later tests
 * cover what a node keeps while disabled, what a reused one starts with and how a record is read
 * from bytes.
 */
#include <gmock/gmock.h>

#include "client/actors/motion/rgui_rotation.h"
#include "client/actors/motion/rotation.h"
#include "engine/scene/game_object.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/engine_test.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

using namespace std::string_view_literals;

constexpr float kDegreesApart = 0.05f;

// Compares the rotations themselves rather than Euler triples, since several triples can describe
// one rotation.
MATCHER_P(TurnedBy, euler, "") {
    return Quaternion::Angle(arg, Quaternion::Euler(euler)) < kDegreesApart;
}

class SpinTest : public EngineTest {
protected:
    Handle<GameObject> object = GameObject::Create("Prop");
};

TEST_F(SpinTest, RotateThisTurnsAboutItsOwnXAxisAtTheSpeedsTakenAtStart) {
    const Handle<RotateThis> spin = object->AddComponent<RotateThis>();
    object->GetTransform()->SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // A frame of no length lets the component start without turning, so the 500 written next comes
    // too late to count. The 25 frames of 20 ms then make 0.5 s, which at the default 90 degrees a
    // second is 45.
    Step(1, 0ms);
    spin->rotationSpeedY = 500.0f;
    Step(25, 20ms);
    EXPECT_THAT(object->GetTransform()->GetLocalRotation(), TurnedBy(Vector3(45.0f, 90.0f, 0.0f)));

    // The ratio is read every frame: backwards at twice the speed undoes the turn in half the time.
    spin->rotateSpeedRadio = -2.0f;
    // 12 frames of 20 ms and one of 10 ms make 0.25 s, and 0.25 * 90 * -2 is -45.
    Step(12, 20ms);
    Step(1, 10ms);
    EXPECT_THAT(object->GetTransform()->GetLocalRotation(), TurnedBy(Vector3(0.0f, 90.0f, 0.0f)));
    spin->rotateSpeedRadio = 0.0f;
    Step(10);
    EXPECT_THAT(object->GetTransform()->GetLocalRotation(), TurnedBy(Vector3(0.0f, 90.0f, 0.0f)));
}

TEST_F(SpinTest, SelfRotateTurnsOneAndAHalfDegreesAFrameAtThirtyFrames) {
    const Handle<SelfRotate> spin = object->AddComponent<SelfRotate>();
    spin->y = 45.0f;
    const std::chrono::nanoseconds thirtieth = std::chrono::nanoseconds(1'000'000'000 / 30);
    Step(1, thirtieth);
    EXPECT_NEAR(object->GetTransform()->GetLocalEulerAngles().y, 1.5f, 0.01f);
    Step(29, thirtieth);
    EXPECT_NEAR(object->GetTransform()->GetLocalEulerAngles().y, 45.0f, 0.05f);
}

TEST_F(SpinTest, AnAttachedObjectSitsAtItsTargetsRotatedOffsetAndStaysWhenTheTargetGoes) {
    const Handle<GameObject> bone = GameObject::Create("Bone");
    bone->GetTransform()->SetPosition({2.0f, 0.0f, 0.0f});
    bone->GetTransform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    const Handle<AttachTransform> attach = object->AddComponent<AttachTransform>();
    attach->target = bone->GetTransform();
    attach->offset = Vector3::kUp;
    attach->rotation = {0.0f, 90.0f, 0.0f};
    Step();
    const Transform& placed = *object->GetTransform();
    // A quarter turn about z carries the offset (0, 1, 0) to (-1, 0, 0), and from the bone at x =
    // 2 that gives x = 1.
    EXPECT_LT(Vector3::Distance(placed.GetPosition(), {1.0f, 0.0f, 0.0f}), 1e-5f);
    EXPECT_LT(Quaternion::Angle(placed.GetRotation(),
                                Quaternion::Euler(0.0f, 0.0f, 90.0f) * Quaternion::Euler(0.0f, 90.0f, 0.0f)),
              kDegreesApart);

    Object::Destroy(bone);
    Step(2);
    EXPECT_LT(Vector3::Distance(placed.GetPosition(), {1.0f, 0.0f, 0.0f}), 1e-5f);
}

using RGUISpinTest = TemplateTest;

TEST_F(RGUISpinTest, NodesSpinFromTheirRecordsOrTheDefaultsAndOnlyWhileEnabled) {
    Show(R"({"children": [{"name": "Fan", "components": [{"class": "RotateThis"}]},
                          {"name": "Top", "components": [{"class": "SelfRotate", "y": 45}]}]})");
    Step(50, 20ms);
    EXPECT_THAT(Find("Fan").transform->GetLocalRotation(), TurnedBy(Vector3(90.0f, 0.0f, 0.0f)));
    EXPECT_NEAR(Find("Top").transform->GetLocalEulerAngles().y, 45.0f, 0.05f);

    Find("Top").SetGoActive(false);
    // This second passes while Top is off and must add nothing: 45 degrees before and 45 after
    // make 90.
    Step(50, 20ms);
    Find("Top").SetGoActive(true);
    Step(50, 20ms);
    EXPECT_NEAR(Find("Top").transform->GetLocalEulerAngles().y, 90.0f, 0.05f);
}

TEST_F(RGUISpinTest, APooledSpinnerReusedWithoutARecordStartsFromTheDefaults) {
    Show(R"({"children": [{"name": "Fast", "components": [{"class": "RotateThis", "rotationSpeedY": 30,
                                                           "rotateSpeedRadio": 3}]},
                          {"name": "Top", "components": [{"class": "SelfRotate", "x": 10, "y": 20, "z": 30}]}]})",
         {{"views/plain.rgui", R"({"children": [{"name": "Fan", "components": [{"class": "RotateThis"}]},
                                               {"name": "Top", "components": [{"class": "SelfRotate"}]}]})"}});
    Step();
    RGUIGameObjects::Destroy(view->GetGameObject());
    Step(3);
    Open("views/plain.rgui");
    const auto& fan = Find<RGUIRotateThis>("Fan", ComType::RotateThis);
    EXPECT_EQ(fan.rotationVec, Vector3(90.0f, 0.0f, 0.0f));
    EXPECT_EQ(fan.settings.rotateSpeedRadio, 1.0f);
    // Starting from 1 shows that the zeros below were written by the call.
    float x = 1.0f;
    float y = 1.0f;
    float z = 1.0f;
    Find<RGUISelfRotate>("Top", ComType::SelfRotate).GetInspectorInfo(x, y, z);
    EXPECT_TRUE(x == 0.0f && y == 0.0f && z == 0.0f);
}

TEST(RotationRecordTest, FloatsFollowTheLengthInOrder) {
    // The sv suffix keeps the zero bytes, where a plain char pointer would end at the first one.
    // Four different values expose any two fields read in the wrong order.
    const auto item = ReadItem<RGUIRotationRecords::RotateThisItem>(
        ToBytes("\x00\x00\x80\x3f\x00\x00\x00\x40\x00\x00\x40\x40\x00\x00\x80\x40"sv));
    EXPECT_TRUE(item.rotationSpeedX == 1.0f && item.rotationSpeedY == 2.0f && item.rotationSpeedZ == 3.0f &&
                item.rotateSpeedRadio == 4.0f);
}

}  // namespace
}  // namespace Lightfoot
