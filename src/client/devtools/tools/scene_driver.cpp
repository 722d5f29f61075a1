/*
 * Drives a test actor through a scene: Awake instantiates a camera rig, an actor and a shadow, and
 * connects the touch gestures. Held keys and taps both end in a turn and a move on moveable with
 * the animator's status at 1, and the move callback sets it back to 0. Awake may stop before
 * moveable is set, so Update and the tap handler test it before they act. Swipes and pinches go
 * only to the camera. Templates come through one loader shared by all drivers.
 */
#include "client/devtools/tools/scene_driver.h"

#include <charconv>
#include <cmath>

#include "base/log.h"
#include "client/actors/cameras/camera_follow.h"
#include "client/actors/movement/moveable_object.h"
#include "client/actors/render/actor_render.h"
#include "client/devtools/tools/developer_tools.h"
#include "client/devtools/tools/editor_tools.h"
#include "client/scene/atmosphere/shadow_projector.h"
#include "client/scene/staged/scene_optimize.h"
#include "client/shell/objects/game_layers.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/animator/animator_controller.h"
#include "engine/assets/resources.h"
#include "engine/graphics/view/camera.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/touch_gestures.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kCameraRigBundle = "uis/view/scene_load_prefab";
constexpr std::string_view kCameraRigAsset = "CameraFollow.prefab";
constexpr std::string_view kActorBundle = "actors/role/10001_prefab";
constexpr std::string_view kActorAsset = "10001.prefab";
constexpr std::string_view kShadowBundle = "misc/projector_prefab";
constexpr std::string_view kShadowAsset = "HardShadowProjector.prefab";
constexpr std::string_view kStatus = "status";
constexpr float kStepLength = 8.0f;
constexpr float kTurnSpeed = 10.0f;
/// Actors of one thousand share a controller: 10001 takes that of 10.
constexpr int kActorsPerController = 1000;

SceneDriver::TemplateLoader templateLoader;

Handle<GameObject> LoadTemplate(std::string_view bundleName, std::string_view assetName) {
    return templateLoader ? templateLoader(bundleName, assetName)
                          : EditorResourceMgr::LoadGameObject(bundleName, assetName);
}

std::string ControllerPathOf(std::string_view assetName) {
    std::string_view stem = assetName;
    if (stem.ends_with(".prefab")) {
        stem.remove_suffix(std::string_view(".prefab").size());
    }
    // Stays 0 when the name does not start with digits, which selects controller 0. For
    // 10001.prefab the division gives 10 and the path TestController/Role/10_ Controller2, space
    // included.
    int number = 0;
    std::from_chars(stem.data(), stem.data() + stem.size(), number);
    return Format("TestController/Role/{0}_ Controller2", number / kActorsPerController);
}

}  // namespace

// Affects only templates loaded afterwards, so it has to be set before a driver awakes; an empty
// loader brings back EditorResourceMgr.
void SceneDriver::SetTemplateLoader(TemplateLoader loader) {
    templateLoader = std::move(loader);
}

void SceneDriver::Awake() {
    // IsRunning is itself a callable that may be unset, hence the first test. Under a running game
    // the driver destroys its own object and creates nothing.
    if (DeveloperGame::IsRunning && DeveloperGame::IsRunning()) {
        Destroy(GetGameObject());
        return;
    }
    // The rig is made before FollowWithCamera looks for a main camera with a CameraFollow; the
    // driver does not keep its handle.
    Handle<GameObject> rig;
    if (!Instantiate(kCameraRigBundle, kCameraRigAsset, rig)) {
        return;
    }
    actorAsset = {.bundleName = std::string(kActorBundle), .assetName = std::string(kActorAsset)};
    if (!Instantiate(actorAsset.bundleName, actorAsset.assetName, player)) {
        return;
    }
    // Has to come before the centre point is set, because it fills in moveable.
    SetUpActor();
    FollowWithCamera();
    SceneOptimizeMgr::SetCenterPoint(moveable->GetTransform());
    SceneOptimizeMgr::StartLoadVellumMeshs("", [](bool) {});
    // The engine recognises gestures by itself; the driver only listens.
    TouchGestures::swipe.Add(this, &SceneDriver::OnSwipe);
    TouchGestures::pinch.Add(this, &SceneDriver::OnPinch);
    TouchGestures::simpleTap.Add(this, &SceneDriver::OnSimpleTap);
    // Set only once the handlers are added, so OnDestroy removes nothing after an early return
    // from Awake.
    isSubscribed = true;
    // A missing shadow template is logged but does not stop the driver.
    HangShadow();
    SceneOptimizeMgr::SetCenterPoint(player->GetTransform());
}

void SceneDriver::OnDestroy() {
    if (isSubscribed) {
        TouchGestures::swipe.Remove(this, &SceneDriver::OnSwipe);
        TouchGestures::pinch.Remove(this, &SceneDriver::OnPinch);
        TouchGestures::simpleTap.Remove(this, &SceneDriver::OnSimpleTap);
    }
}

// On failure, made is left untouched and the missing template is logged; the caller decides
// whether to go on.
bool SceneDriver::Instantiate(std::string_view bundleName, std::string_view assetName, Handle<GameObject>& made) {
    const Handle<GameObject> prefab = LoadTemplate(bundleName, assetName);
    if (!prefab) {
        Log::Error("[SceneDriver] No template {0}, {1}", bundleName, assetName);
        return false;
    }
    made = Object::Instantiate(prefab);
    return true;
}

void SceneDriver::SetUpActor() {
    if (const Handle<ActorRender> render = player->GetComponent<ActorRender>()) {
        render->SetIsCastShadow(true);
    }
    animator = player->GetComponentInChildren<Animator>();
    moveable = player->GetOrAddComponent<MoveableObject>();
    // The actor starts where the driver's own object stands.
    moveable->SetPosition(GetTransform()->GetPosition());
    // The callback is held by the actor's component and may outlive the driver, so it captures a
    // handle and tests it before use.
    moveable->SetMoveCallback([self = Handle<SceneDriver>(this)](int /*code*/) {
        if (self) {
            self->SetStatus(0);
        }
    });
    if (animator) {
        animator->SetRuntimeAnimatorController(
            Resources::Load<RuntimeAnimatorController>(ControllerPathOf(actorAsset.assetName)));
    }
}

void SceneDriver::FollowWithCamera() {
    const Handle<Camera> camera = Camera::GetMain();
    cameraFollow = camera ? camera->GetGameObject()->GetComponentInParent<CameraFollow>() : nullptr;
    if (cameraFollow) {
        cameraFollow->SetTarget(player->GetTransform());
        cameraFollow->SyncImmediate();
    }
}

void SceneDriver::HangShadow() {
    Handle<GameObject> shadow;
    if (!Instantiate(kShadowBundle, kShadowAsset, shadow)) {
        return;
    }
    shadowProjector = shadow->GetComponent<ShadowProjector>();
    if (shadowProjector) {
        shadowProjector->SetTarget(player->GetTransform());
    }
}

void SceneDriver::Update() {
    if (!moveable) {
        return;
    }
    if (shadowProjector) {
        shadowProjector->UpdateForward();
    }
    // Repeated each frame so that the centre point stays on the walking actor.
    SceneOptimizeMgr::SetCenterPoint(moveable->GetTransform());
    // Several held keys give several steps in one frame, in this order.
    for (const auto& [key, fx, fy] : {std::tuple(KeyCode::W, 0.0f, 1.0f), std::tuple(KeyCode::S, 0.0f, -1.0f),
                                      std::tuple(KeyCode::A, -1.0f, 0.0f), std::tuple(KeyCode::D, 1.0f, 0.0f)}) {
        if (Input::GetKey(key)) {
            StepToward(fx, fy);
        }
    }
}

void SceneDriver::StepToward(float fx, float fy) {
    if (isFlyUp || isFlyDown) {
        return;
    }
    const Handle<Camera> camera = Camera::GetMain();
    if (!camera) {
        return;
    }
    // The turn from straight ahead to the key's direction is a turn about the vertical alone.
    const Quaternion turn = Quaternion::Euler(0.0f, std::atan2(fx, fy) * kRadToDeg, 0.0f);
    Vector3 cameraForward = camera->GetTransform()->GetForward();
    cameraForward.y = 0.0f;
    const Vector3 turned = turn * cameraForward;
    // Normalising keeps the step at 8 units however far the camera is tilted; a horizontal part of
    // length 0.5 would otherwise give 4.
    const Vector2 direction = Vector2{turned.x, turned.z}.Normalized();
    const Vector3 position = player->GetTransform()->GetPosition();
    const Vector3 target{position.x + kStepLength * direction.x, position.y, position.z + kStepLength * direction.y};
    // The turn precedes the ground test, so the actor faces the key's direction even when a height
    // of minus infinity refuses the step.
    moveable->RotateTo(target, kTurnSpeed);
    if (moveable->Height(GameLayers::Walkable, target) == -kInfinity) {
        return;
    }
    moveable->MoveTo(target, moveSpeed);
    SetStatus(1);
}

// The caller must have checked moveable. There is no height test as in StepToward, because the
// target is already a hit on the walkable layer.
void SceneDriver::WalkTo(Vector3 target) {
    moveable->RotateTo(target, kTurnSpeed);
    moveable->MoveTo(target, moveSpeed);
    SetStatus(1);
}

// Without an animator the actor still moves, only with no status to show.
void SceneDriver::SetStatus(int status) {
    if (animator) {
        animator->SetInteger(kStatus, status);
    }
}

void SceneDriver::OnSimpleTap(const Gesture& gesture) {
    const Handle<Camera> camera = Camera::GetMain();
    if (isFly || isFlyUp || isFlyDown || !moveable || !camera) {
        return;
    }
    // The raycast takes a bit mask, so the layer number is shifted (a layer 3 would give 8), while
    // Height in StepToward is passed the number itself.
    const std::vector<RaycastHit> hits =
        Physics::RaycastAll(camera->ScreenPointToRay(gesture.position), kInfinity, 1 << GameLayers::Walkable);
    if (!hits.empty()) {
        WalkTo(hits.front().point);
    }
}

void SceneDriver::OnSwipe(const Gesture& gesture) {
    if (cameraFollow) {
        cameraFollow->Swipe(gesture.swipeVector.x, gesture.swipeVector.y, 0.0f, 0.0f, 0.0f);
    }
}

void SceneDriver::OnPinch(const Gesture& gesture) {
    if (cameraFollow) {
        cameraFollow->Pinch(gesture.deltaPinch);
    }
}

}  // namespace Lightfoot
