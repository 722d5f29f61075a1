#include "client/actors/cameras/ui_scene_camera_follow.h"

#include <array>

#include "base/log.h"
#include "base/numbers.h"
#include "client/actors/cameras/orbit.h"
#include "client/actors/movement/click_manager.h"
#include "client/rgui/controls/input/rgui_clickables.h"
#include "client/shell/webgl_bridge.h"
#include "engine/physics/colliders.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

constexpr size_t kMaxHits = 20;
// Shared by all instances, so that a tap allocates nothing.
std::array<RaycastHit, kMaxHits> clickableHits;
std::array<RaycastHit, kMaxHits> groundHits;

/// A smooth pan ends this near its target, squared.
constexpr float kSmoothSwipeEnd = 0.1f;
constexpr float kRotateEndDegrees = 0.01f;
constexpr int kEndedByScript = 1;
constexpr int kEndedByClick = 2;

Handle<ClickableObject> FindOwner(const RaycastHit& hit) {
    const Handle<Clickable> part = hit.collider->GetGameObject()->GetComponent<Clickable>();
    return part ? part->GetOwner() : nullptr;
}

void RunCallback(const UISceneCameraFollow::CodeCallback& callback, bool isClick) {
    if (callback) {
        // The callback may replace itself, so call a copy.
        const UISceneCameraFollow::CodeCallback copy = callback;
        copy(isClick ? kEndedByClick : kEndedByScript);
    }
}

}  // namespace

void UISceneCameraFollow::Awake() {
    lookCamera = GetGameObject()->GetComponent<Camera>();
    WebGLBridge::On_SimpleTap.Add(this, &UISceneCameraFollow::HandleOnTap);
}

void UISceneCameraFollow::OnDestroy() {
    // The event would otherwise keep calling into freed memory.
    WebGLBridge::On_SimpleTap.Remove(this, &UISceneCameraFollow::HandleOnTap);
}

void UISceneCameraFollow::Start() {
    angle = OriginAngle;
    oldRotation = Orbit::RotationFor(angle);
}

void UISceneCameraFollow::Update() {
    if (stopCameraUpdate) {
        return;
    }
    if (isSwipe) {
        if (isSwipeLimitTime) {
            StepTimedSwipe();
        } else {
            StepSmoothSwipe();
        }
    }
    if (isRotate) {
        if (isRotateLimitTime) {
            DoTimeRotate();
        } else {
            StepSmoothRotate();
        }
    }
}

UISceneCameraFollow::ClickGroundDelegate UISceneCameraFollow::ListenClickGround(ClickGroundDelegate listener) {
    clickGroundEvent.Add(listener);
    return listener;
}

void UISceneCameraFollow::ResetSwipeTiming() {
    isSwipeLimitTime = false;
    curSwipeTime = 0.0f;
    allSwipeTime = 0.0f;
    swipeTimeStartPos = {};
    isSwipeClick = false;
}

void UISceneCameraFollow::ResetRotateTiming() {
    isRotateLimitTime = false;
    curRotateTime = 0.0f;
    allrotateTime = 0.0f;
    rotateTimeStartAngle = {};
    isRotateClick = false;
}

void UISceneCameraFollow::Swipe(float x, float y) {
    const Vector3 position = GetTransform()->GetPosition();
    swipePos = CheckRect({position.x + swipeRatio * x, position.y, position.z + swipeRatio * y});
    ResetSwipeTiming();
    isSwipe = true;
}

void UISceneCameraFollow::DoTimeSwipePos(float x, float y, float z, float time, bool isClick) {
    if (time <= 0.0f) {
        Log::Error("DoTimeSwipePos Error");
        return;
    }
    swipePos = CheckRect({x, y, z});
    curSwipeTime = 0.0f;
    allSwipeTime = time;
    isSwipeLimitTime = true;
    swipeTimeStartPos = GetTransform()->GetPosition();
    isSwipe = true;
    isSwipeClick = isClick;
}

void UISceneCameraFollow::FingerPinch(float pinch) {
    ResetSwipeTiming();
    ResetRotateTiming();
    const Vector3 position = GetTransform()->GetPosition();
    swipePos = CheckRect(position + pinchEndDir * pinch);
    if (swipePos.y <= rectStartPoint.y) {
        swipePos = CheckRect(position + pinchStartDir * pinch);
    }
    isSwipe = true;
}

void UISceneCameraFollow::StepTimedSwipe() {
    curSwipeTime += Time::GetUnscaledDeltaTime();
    const float t = Clamp01(curSwipeTime / allSwipeTime);
    GetTransform()->SetPosition(swipeTimeStartPos + (swipePos - swipeTimeStartPos) * t);
    if ((GetTransform()->GetPosition() - swipePos).SqrMagnitude() == 0.0f) {
        EndSwipe();
    } else if (t >= 1.0f) {
        // Rounding may keep the rig a hair off its target for ever: at the end of the time it is put there.
        GetTransform()->SetPosition(swipePos);
        EndSwipe();
    }
}

void UISceneCameraFollow::StepSmoothSwipe() {
    const Vector3 position = GetTransform()->GetPosition();
    GetTransform()->SetPosition(Vector3::Lerp(position, swipePos, Clamp01(pinchRatioSmoothing * 0.5f)));
    if ((GetTransform()->GetPosition() - swipePos).SqrMagnitude() <= kSmoothSwipeEnd) {
        EndSwipe();
    }
}

void UISceneCameraFollow::EndSwipe() {
    const bool isClick = isSwipeClick;
    isSwipe = false;
    ResetSwipeTiming();
    RunCallback(moveCallback, isClick);
}

void UISceneCameraFollow::StopSwipe() {
    isSwipe = false;
    ResetSwipeTiming();
}

void UISceneCameraFollow::StopCameraMove() {
    StopSwipe();
    isRotate = false;
    ResetRotateTiming();
}

void UISceneCameraFollow::ChangeAngle(float x, float y) {
    OriginAngle = {x, y};
    angle = OriginAngle;
    ResetRotateTiming();
    isRotate = true;
}

void UISceneCameraFollow::DoCameraTimeRotate(float x, float y, float time, bool isClick) {
    if (time <= 0.0f) {
        Log::Error("DoTimeRotate Error");
        return;
    }
    OriginAngle = {x, y};
    angle = OriginAngle;
    curRotateTime = 0.0f;
    allrotateTime = time;
    isRotate = true;
    isRotateLimitTime = true;
    const Vector3 start = GetTransform()->GetLocalEulerAngles();
    rotateTimeStartAngle = {start.x, start.y};
    isRotateClick = isClick;
}

void UISceneCameraFollow::DoTimeRotate() {
    curRotateTime += Time::GetUnscaledDeltaTime();
    const float t = Clamp01(curRotateTime / allrotateTime);
    ShowRotation(Quaternion::Slerp(Orbit::RotationFor(rotateTimeStartAngle), Orbit::RotationFor(angle), t));
}

void UISceneCameraFollow::StepSmoothRotate() {
    const float t = Clamp01(Time::GetDeltaTime() * pinchRatioSmoothing);
    ShowRotation(Quaternion::Slerp(oldRotation, Orbit::RotationFor(angle), t));
}

void UISceneCameraFollow::ShowRotation(Quaternion rotation) {
    oldRotation = rotation;
    if (Quaternion::Angle(Orbit::RotationFor(angle), rotation) < kRotateEndDegrees) {
        EndRotate();
        return;
    }
    GetTransform()->SetRotation(rotation);
}

void UISceneCameraFollow::EndRotate() {
    const Quaternion wanted = Orbit::RotationFor(angle);
    oldRotation = wanted;
    GetTransform()->SetRotation(wanted);
    const bool isClick = isRotateClick;
    isRotate = false;
    ResetRotateTiming();
    RunCallback(rotateCallback, isClick);
}

void UISceneCameraFollow::SetCameraRotation(float x, float y) {
    OriginAngle = {x, y};
    angle = OriginAngle;
    oldRotation = Orbit::RotationFor(angle);
    GetTransform()->SetLocalRotation(oldRotation);
}

void UISceneCameraFollow::SetCameraStartPoint(Vector3 point) {
    cameraStartPoint = point;
    GetTransform()->SetPosition(point);
}

void UISceneCameraFollow::ResetToInitial(float time) {
    DoTimeSwipePos(cameraStartPoint.x, cameraStartPoint.y, cameraStartPoint.z, time, false);
    DoCameraTimeRotate(endPointAngle.x, endPointAngle.y, time, false);
}

void UISceneCameraFollow::SetLimitRect(Vector3 startPos, Vector3 endPos) {
    rectStartPoint = {std::min(startPos.x, endPos.x), std::min(startPos.y, endPos.y), std::min(startPos.z, endPos.z)};
    rectEndPoint = {std::max(startPos.x, endPos.x), std::max(startPos.y, endPos.y), std::max(startPos.z, endPos.z)};
    pinchYTotalLen = rectEndPoint.y - rectStartPoint.y;
}

void UISceneCameraFollow::SetCameraLimitAnage(float startX, float startY, float endX, float endY) {
    startPointAngle = {startX, startY};
    endPointAngle = {endX, endY};
    pinchYRotate = endY - startY;
}

void UISceneCameraFollow::SetPinchDir(Vector3 startDir, Vector3 endDir) {
    pinchStartDir = startDir;
    pinchEndDir = endDir;
}

Vector3 UISceneCameraFollow::CheckRect(Vector3 position) const {
    const auto clamp = [](float value, float minimum, float maximum) {
        value = value < minimum ? minimum : value;
        return value > maximum ? maximum : value;
    };
    return {clamp(position.x, rectStartPoint.x, rectEndPoint.x), clamp(position.y, rectStartPoint.y, rectEndPoint.y),
            clamp(position.z, rectStartPoint.z, rectEndPoint.z)};
}

void UISceneCameraFollow::Pinch(float delta) {
    distance = Clamp(distance - Orbit::kPinchScale * delta, MinDistance, MaxDistance);
}

void UISceneCameraFollow::HandleOnTap(int /*fingerIndex*/, Vector2 position) {
    if (!lookCamera) {
        return;
    }
    Physics::SyncTransforms();
    const auto hasOwner = [](const RaycastHit& hit) { return static_cast<bool>(FindOwner(hit)); };
    const TapPick pick = PickTap(lookCamera->ScreenPointToRay(position), clickableHits, groundHits, hasOwner);
    if (pick.clickable) {
        FindOwner(*pick.clickable)->TriggerClick();
    } else if (pick.ground) {
        clickGroundEvent.Invoke(*pick.ground);
    }
}

void UISceneCameraFollow::Fields(FieldArchive& archive) {
    archive.Value("OriginAngle", OriginAngle);
    archive.Value("RotationSensitivity", RotationSensitivity);
    archive.Value("MinPitchAngle", MinPitchAngle);
    archive.Value("MaxPitchAngle", MaxPitchAngle);
    archive.Value("MinYawAngle", MinYawAngle);
    archive.Value("MaxYawAngle", MaxYawAngle);
    archive.Value("RotationSmoothing", RotationSmoothing);
    archive.Value("MaxDistance", MaxDistance);
    archive.Value("MinDistance", MinDistance);
    archive.Value("distance", distance);
    archive.Value("rectStartPoint", rectStartPoint);
    archive.Value("rectEndPoint", rectEndPoint);
    archive.Value("cameraStartPoint", cameraStartPoint);
    archive.Value("startPointAngle", startPointAngle);
    archive.Value("endPointAngle", endPointAngle);
    archive.Value("swipeRatio", swipeRatio);
    archive.Value("pinchRatio", pinchRatio);
    archive.Value("pinchRatioSmoothing", pinchRatioSmoothing);
    archive.Value("pinchStartDir", pinchStartDir);
    archive.Value("pinchEndDir", pinchEndDir);
}

}  // namespace Lightfoot
