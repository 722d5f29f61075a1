/*
 * Sends taps through the WebGL bridge to a click manager on a camera and checks who hears them,
 * then checks the curve-driven movement of an object. For the taps, listeners on the crate and on
 * the ground write into one list, and each tap returns what was added to it, so an empty list
 * means that nobody was told. The scene is a stack seen from above: whatever has the higher top is
 * nearer to the camera and is met first. The curve tests count frames of 20 ms against the length
 * of the move, and look at what the end callback sees and may do.
 */
#include <gmock/gmock.h>

#include "base/format.h"

#include "client/actors/movement/click_manager.h"
#include "client/actors/movement/curve_move.h"
#include "client/actors/movement/movement_classes.h"
#include "client/shell/objects/game_layers.h"
#include "client/shell/webgl_bridge.h"
#include "engine/graphics/view/camera.h"
#include "engine/physics/colliders.h"
#include "engine/scene/game_object.h"
#include "tests/support/graphics_test.h"
#include "tests/support/log_capture.h"

namespace Lightfoot {
namespace {

/// A camera ten units above the ground that looks straight down, and a crate on the ground under the screen's middle.
class TapTest : public GraphicsTest {
protected:
    TapTest() {
        GameLayers::DefineAll();
        RegisterMovementClasses();
        // The bridge keeps layer numbers of its own, which have to match the layers the boxes are
        // put on.
        WebGLBridge::GameLayers = {.Clickable = GameLayers::Clickable, .Walkable = GameLayers::Walkable};
        AddBox({0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}, GameLayers::Walkable);
        crate = GameObject::Create("crate")->AddComponent<ClickableObject>();
        lid = AddPart(crate, 2.0f);
        manager = AddManager();
        // The height of the hit is written with one decimal, so a tap on the floor, whose top is
        // at 0, reads "ground 0.0".
        manager->ListenClickGround(
            [this](const RaycastHit& hit) { heard.push_back(Format("ground {0:0.0}", hit.point.y)); });
        crate->SetClickListener([this] { heard.emplace_back("crate"); });
    }

    static Handle<Collider> AddBox(Vector3 center, Vector3 size, int layer) {
        const Handle<GameObject> object = GameObject::Create("box");
        object->SetLayer(layer);
        object->GetTransform()->SetPosition(center);
        const Handle<BoxCollider> box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    /// A clickable part whose top is at that height, registered as it wakes.
    static Handle<Clickable> AddPart(const Handle<ClickableObject>& owner, float top) {
        const Handle<Collider> box = AddBox({0.0f, top - 0.5f, 0.0f}, Vector3::kOne, GameLayers::Clickable);
        const Handle<GameObject> object = box->GetGameObject();
        // Switched off so that the part doesn't wake while it is being added. The owner is set
        // first, and switching the object on then wakes the part with its owner in place.
        object->SetActive(false);
        const Handle<Clickable> part = object->AddComponent<Clickable>();
        part->SetOwner(owner);
        object->SetActive(true);
        return part;
    }

    static Handle<ClickManager> AddManager() {
        const Handle<GameObject> eye = GameObject::Create("eye");
        // A turn of 90 degrees about x points the camera's forward axis straight down, so the
        // middle of the screen looks at the origin.
        eye->GetTransform()->SetPositionAndRotation({0.0f, 10.0f, 0.0f}, Quaternion::Euler(90.0f, 0.0f, 0.0f));
        eye->AddComponent<Camera>();
        return eye->AddComponent<ClickManager>();
    }

    // Returns only what this tap caused: older entries are cleared first, and the exchange leaves
    // the list empty for the next one.
    std::vector<std::string> TapMiddle() {
        heard.clear();
        WebGLBridge::OnSimpleTap(0, kScreenSide / 2.0f, kScreenSide / 2.0f);
        return std::exchange(heard, {});
    }

    Handle<ClickableObject> crate;
    Handle<Clickable> lid;
    Handle<ClickManager> manager;
    std::vector<std::string> heard;
};

TEST_F(TapTest, AClickableInFrontWinsAndASwitchedOffOneLetsTheTapThrough) {
    EXPECT_THAT(TapMiddle(), testing::ElementsAre("crate"));
    crate->SetClickable(false);
    EXPECT_THAT(TapMiddle(), testing::ElementsAre("ground 0.0"));
    // A part that comes later takes the owner's state.
    AddPart(crate, 3.0f);
    EXPECT_THAT(TapMiddle(), testing::ElementsAre("ground 0.0"));
    crate->SetClickable(true);
    // With the crate on again but its listener empty, the tap is still taken by the crate and
    // doesn't fall through to the ground.
    crate->SetClickListener({});
    EXPECT_THAT(TapMiddle(), testing::IsEmpty());
}

TEST_F(TapTest, APartWithoutOwnerIsPassedOver) {
    const Handle<ClickableObject> nobody;
    // At a height of 5 this part lies in front of the lid, so the tap has to go past it to reach
    // the crate.
    AddPart(nobody, 5.0f);
    EXPECT_THAT(TapMiddle(), testing::ElementsAre("crate"));
}

TEST_F(TapTest, TheReservedAreaAndAManagerWithoutCameraIgnoreTaps) {
    // The reserved area covers the whole screen, so it takes in the tap at the middle. It is
    // emptied again before the second half, which would otherwise pass for the wrong reason.
    manager->reserve_rect = Rect::FromMinMax({0.0f, 0.0f}, {kScreenSide, kScreenSide});
    EXPECT_THAT(TapMiddle(), testing::IsEmpty());
    manager->reserve_rect = {};
    // Destroyed immediately, as no step runs before the tap.
    Object::DestroyImmediate(manager->GetGameObject()->GetComponent<Camera>());
    EXPECT_THAT(TapMiddle(), testing::IsEmpty());
}

// The newest manager is the instance. The older one must not clear that when it goes, and once
// both are gone neither the instance nor a subscription to the tap event is left.
TEST_F(TapTest, DestroyingAnOlderManagerKeepsTheNewerOne) {
    const Handle<ClickManager> newer = AddManager();
    EXPECT_EQ(ClickManager::GetInstance(), newer);
    Object::Destroy(manager->GetGameObject());
    Step();
    EXPECT_EQ(ClickManager::GetInstance(), newer);
    Object::Destroy(newer->GetGameObject());
    Step();
    EXPECT_FALSE(ClickManager::GetInstance());
    EXPECT_TRUE(WebGLBridge::On_SimpleTap.IsEmpty());
}

using CurveMoveTest = EngineTest;

TEST_F(CurveMoveTest, TheDefaultCurvesSlideAndGrowTheObjectOnceOverTheTime) {
    RegisterMovementClasses();
    const Handle<CurveMove> move = GameObject::Create("marker")->AddComponent<CurveMove>();
    int ends = 0;
    move->Move({2.0f, 0.0f, 0.0f}, 1.0f, [&] { ++ends; });
    // Twenty-five frames are 0.5 s, half the time, so the object is halfway along its 2 units and
    // at half its size. The thirty after that run past the end, and the callback must still count
    // once.
    Step(25);
    EXPECT_NEAR(move->GetTransform()->GetLocalPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(move->GetTransform()->GetLocalScale().x, 0.5f, 1e-4f);
    Step(30);
    EXPECT_NEAR(move->GetTransform()->GetLocalPosition().x, 2.0f, 1e-3f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(move->IsMoveing());

    // Toward -3 the distance is a length, and rising curves take the object along +x.
    move->GetTransform()->SetLocalPosition({});
    move->MoveTo({-3.0f, 0.0f, 0.0f}, 0.5f);
    Step(10);
    // Stopped after 0.2 s of 0.5. The object stays where it is, not going back or on to the end.
    move->StopMove();
    const Vector3 stopped = move->GetTransform()->GetLocalPosition();
    EXPECT_GT(stopped.x, 0.0f);
    Step(10);
    EXPECT_EQ(move->GetTransform()->GetLocalPosition(), stopped);
}

TEST_F(CurveMoveTest, TheEndCallbackComesBeforeTheLastScaleAndMayDestroyTheObject) {
    RegisterMovementClasses();
    const Handle<CurveMove> move = GameObject::Create("marker")->AddComponent<CurveMove>();
    const Handle<Transform> transform = move->GetTransform();
    // Four frames of 20 ms fall short of the time, and the fifth passes it.
    constexpr float kTime = 0.09f;
    float seen = 0.0f;
    move->Move({1.0f, 0.0f, 0.0f}, kTime, [&] {
        // Runs on the fifth frame, at 0.1 s, but still sees the scale of the fourth, at 0.08. The
        // 5 it sets is then overwritten by the scale for 0.1 s, which proves the order.
        seen = transform->GetLocalScale().x;
        transform->SetLocalScale({5.0f, 5.0f, 5.0f});
    });
    Step(5);
    EXPECT_NEAR(seen, move->scale.Evaluate(0.08f / kTime), 1e-4f);
    EXPECT_NEAR(transform->GetLocalScale().x, move->scale.Evaluate(0.1f / kTime), 1e-4f);

    LogCapture log;
    // The callback destroys the very object that is moving, so the mover must not touch its
    // transform afterwards. An error in the log would give that away.
    move->Move({1.0f, 0.0f, 0.0f}, kTime, [&] { Object::DestroyImmediate(move->GetGameObject()); });
    Step(5);
    EXPECT_FALSE(transform);
    EXPECT_THAT(log.GetErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Lightfoot
