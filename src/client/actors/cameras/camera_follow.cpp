#include "client/actors/cameras/camera_follow.h"

#include <cmath>

#include "base/numbers.h"
#include "client/actors/cameras/orbit.h"
#include "client/render/frame/cameras.h"
#include "client/scene/quality/layer_define.h"
#include "client/shell/objects/game_layers.h"
#include "engine/graphics/view/camera.h"
#include "engine/physics/physics.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/time.h"
#include "engine/tween/tweens.h"

namespace Lightfoot {
namespace {

constexpr const char* kFocalPointName = "CamerafocalPoint";
/// Within this of the lowest pitch, a vertical swipe zooms instead.
constexpr float kLowestPitchBand = 0.1f;
constexpr float kZoomRoom = 0.01f;
/// Half of the sideways distance within which the camera counts as behind the target.
constexpr float kBehindWidth = 1.0f;
/// A change of facing below this waits `lateCorrectTime` before the swing turns round.
constexpr float kLateCorrectAngle = 5.0f;
constexpr float kYawTolerance = 2.0f;
constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
constexpr float kAboveGround = 1.5f;
constexpr Vector3 kInvalidPosition{-999999.0f, -999999.0f, -999999.0f};

float ReduceAngle(float degrees) {
    const float reduced = std::fmod(degrees, kFullTurn);
    return reduced < 0.0f ? reduced + kFullTurn : reduced;
}

int GetGroundMask() {
    return EditorSupport::LayerMask::Walkable() | (1 << GameLayers::WaterSurface);
}

}  // namespace

Handle<CameraFollow> CameraFollow::Bind(GameObject& object) {
    return object.GetOrAddComponent<CameraFollow>();
}

void CameraFollow::Awake() {
    CreateFocalPoint({});
}

void CameraFollow::Start() {
    oldDistance = distance;
    cachedTransform = GetTransform();
    angle = OriginAngle;
    const Quaternion rotation = Orbit::RotationFor(angle);
    if (focalPoint) {
        const Vector3 focal = focalPoint->GetPosition();
        cachedTransform->SetPosition(focal - (rotation * Vector3::kForward) * distance);
        cachedTransform->LookAt(focal);
    }
    oldRotation = rotation;
}

bool CameraFollow::IsFollowing() const {
    if (stopCameraUpdate || !target) {
        return false;
    }
    return isNeedAwlays || Cameras::IsMainCameraEnable();
}

void CameraFollow::Update() {
    if (!IsFollowing()) {
        return;
    }
    const float dt = Time::GetDeltaTime();
    const Vector3 toTarget = target->GetPosition() - GetTransform()->GetPosition();
    StepAutoRotation(toTarget, target->GetForward());
    StepSwipeX(dt);
    StepSwipeY(dt);
    StepSwipeDis(dt);
}

void CameraFollow::StepAutoRotation(Vector3 toTarget, Vector3 facingDirection) {
    if (!autoRotation) {
        lastNor = 0.0f;
        lastAngle = 0.0f;
        lateCorrect = 0.0f;
        isLimitAutoRotation = true;
        return;
    }
    if (!AllowYRotation) {
        return;
    }
    // How far the rig lies to the side of the line along which the target faces, in the horizontal plane.
    const float cross = toTarget.x * facingDirection.z - toTarget.z * facingDirection.x;
    const float facing = Vector3::Dot(toTarget, facingDirection);
    if (std::abs(cross) <= kBehindWidth && facing >= 0.0f) {
        isLimitAutoRotation = true;
        return;
    }
    const float dir = cross < 0.0f ? 1.0f : -1.0f;
    const float diff = std::abs(lastAngle - facing);
    const bool inDeadZone = isLimitAutoRotation && AutoRotationAngle != 0.0f && diff < AutoRotationAngle;
    if (lastNor != 0.0f && inDeadZone) {
        return;
    }
    if (lastNor != 0.0f && dir != lastNor && diff < kLateCorrectAngle) {
        // A short reversal may be a stumble: only one that lasts turns the swing round.
        lateCorrect += Time::GetDeltaTime();
        if (lateCorrect < lateCorrectTime) {
            return;
        }
    }
    lastNor = dir;
    lastAngle = facing;
    isLimitAutoRotation = false;
    lateCorrect = 0.0f;
    Swipe(dir * GetAutoRotationSpeed(toTarget, facingDirection) * Time::GetDeltaTime(), 0.0f);
}

float CameraFollow::GetAutoRotationSpeed(Vector3 toTarget, Vector3 facingDirection) const {
    if (!autoSpeedRotation) {
        return autoRotationSpeedX;
    }
    const float between = Vector3::Angle(toTarget, facingDirection);
    const auto begin = static_cast<float>(changeSpeedRoBegin);
    const auto end = static_cast<float>(changeSpeedRoEnd);
    if (begin <= between && between <= end) {
        return changeSpeedRoStep;
    }
    const float span = changeSpeedRoEnd == 0 ? 1.0f : end;
    const float speed = changeSpeedRoStep + (changeSpeedRoNormal - changeSpeedRoStep) * (between - end) / span;
    return std::min(speed, changeSpeedRoNormal);
}

void CameraFollow::StepSwipeX(float dt) {
    if (!NeedSwipeX) {
        return;
    }
    const float step = SwipeSpeedX * dt * RotationSensitivity.x * Orbit::kSwipeScale;
    const bool rises = angle.x <= NeedSwipeRotX;
    const float pitch = rises ? angle.x + step : angle.x - step;
    if (rises ? pitch >= NeedSwipeRotX : pitch <= NeedSwipeRotX) {
        SwipeRotX(NeedSwipeRotX);
        NeedSwipeX = false;
        return;
    }
    SwipeRotX(pitch);
}

void CameraFollow::StepSwipeY(float dt) {
    if (!NeedSwipeY) {
        return;
    }
    const float step = SwipeSpeedY * dt * RotationSensitivity.x * Orbit::kSwipeScale;
    float yaw = ReduceAngle(angle.y);
    const float wanted = NeedSwipeRotY;
    const float wantedTurn = wanted < 0.0f ? wanted + kFullTurn : wanted;
    bool arrived = false;
    if (std::abs(wantedTurn - yaw) >= kHalfTurn) {
        // The short way crosses 0, and this path never arrives by itself.
        if (yaw < wanted) {
            yaw -= step;
            if (yaw <= 0.0f) {
                yaw += kFullTurn;
            }
        } else {
            yaw += step;
            if (yaw >= kFullTurn) {
                yaw -= kFullTurn;
            }
        }
    } else if (yaw <= wanted) {
        yaw += step;
        arrived = yaw >= wanted;
    } else if (kFullTurn - yaw + wanted >= yaw - wanted) {
        yaw -= step;
        arrived = yaw <= wanted;
    } else {
        yaw += step;
        arrived = yaw >= wanted - kYawTolerance && yaw <= wanted + kYawTolerance;
    }
    if (arrived) {
        SwipeRotY(wanted);
        NeedSwipeY = false;
        return;
    }
    SwipeRotY(yaw);
}

void CameraFollow::StepSwipeDis(float dt) {
    if (!NeedSwipeDis) {
        return;
    }
    const float step = SwipeSpeedDis * dt * Orbit::kSwipeScale;
    const bool grows = distance <= NeedSwipeDisValue;
    const float value = grows ? distance + step : distance - step;
    if (grows ? value >= NeedSwipeDisValue : value <= NeedSwipeDisValue) {
        SwipeDis(NeedSwipeDisValue);
        NeedSwipeDis = false;
        return;
    }
    SwipeDis(value);
}

void CameraFollow::LateUpdate() {
    if (!IsFollowing() || !focalPoint) {
        return;
    }
    focalPoint->SetPosition(target->GetPosition() + TargetOffset);
    if (isLimitRotationY) {
        LimitYaw();
    }
    Follow();
}

void CameraFollow::LimitYaw() {
    angle.y = ReduceAngle(angle.y);
    const float minimum = limitRotationYMin;
    const float maximum = limitRotationYMax;
    if (minimum > maximum) {
        // The allowed range wraps through 0: a yaw in the gap goes to the nearer end.
        if (angle.y > maximum && angle.y < minimum) {
            angle.y = minimum - angle.y < angle.y - maximum ? minimum : maximum;
        }
        return;
    }
    if (angle.y < minimum) {
        angle.y = minimum;
    } else if (maximum > 0.0f && angle.y > maximum) {
        angle.y = maximum;
    }
}

void CameraFollow::Follow() {
    const float dt = Time::GetDeltaTime();
    oldRotation = Quaternion::Slerp(oldRotation, Orbit::RotationFor(angle), dt * RotationSmoothing * 0.5f);
    oldDistance += (distance - oldDistance) * dt * ZoomSmoothing * 0.5f;
    const Vector3 focal = focalPoint->GetPosition();
    const Vector3 position = ClampAboveGround(focal - (oldRotation * Vector3::kForward) * oldDistance);
    if (cachedTransform) {
        cachedTransform->SetPosition(position);
        cachedTransform->LookAt(focal);
    }
    if (target && audioListener) {
        audioListener->GetTransform()->SetPosition(target->GetPosition());
    }
}

Vector3 CameraFollow::ClampAboveGround(Vector3 position) {
    // The ray is cast again only when the camera moved: a resting camera costs nothing.
    if (position != lastNewCameraPos) {
        const std::optional<RaycastHit> hit = Orbit::FindGround(position, GetGroundMask());
        isHit = hit.has_value();
        lastHitPoint = isHit ? hit->point : Vector3{};
    }
    lastNewCameraPos = position;
    if (isHit && position.y < lastHitPoint.y + kAboveGround) {
        position.y = lastHitPoint.y + kAboveGround;
    }
    return position;
}

void CameraFollow::SetTarget(Handle<Transform> value) {
    if (value && value == target) {
        return;
    }
    target = std::move(value);
    MoveToTarget();
}

void CameraFollow::SetDistance(float value) {
    distance = value;
    RunDistanceCallback();
}

void CameraFollow::RunDistanceCallback() const {
    if (onDistanceChangeHandle) {
        // The callback may replace itself, so call a copy.
        const DistanceCallback callback = onDistanceChangeHandle;
        callback();
    }
}

void CameraFollow::SetFieldOfView(float value) {
    if (value == fieldOfView) {
        return;
    }
    fieldOfView = value;
    SyncFieldOfView();
}

Handle<Camera> CameraFollow::FindCamera() const {
    return GetOwner().GetComponentInChildren<Camera>();
}

void CameraFollow::SyncFieldOfView() {
    if (const Handle<Camera> camera = FindCamera()) {
        camera->fieldOfView = fieldOfView;
    }
}

Tween CameraFollow::TweenFieldOfView(float endValue, float duration) {
    const Handle<CameraFollow> self(this);
    return Tweens::To([self] { return self->fieldOfView; },
                      [self](float value) {
                          self->fieldOfView = value;
                          self->SyncFieldOfView();
                      },
                      endValue, duration)
        .SetTarget(Handle<Object>(self));
}

void CameraFollow::Swipe(float x, float y, float, float, float) {
    if (!AllowRotation) {
        return;
    }
    if (AllowXRotation) {
        const bool atLowestPitch = angle.x - MinPitchAngle <= kLowestPitchBand;
        const bool canZoomIn = y > 0.0f && distance - MinDistance > kZoomRoom;
        const bool canZoomOut = y < 0.0f && MaxDistance - distance > kZoomRoom;
        if (atLowestPitch && (canZoomIn || canZoomOut)) {
            Pinch(2.0f * y);
        } else {
            angle.x = Clamp(angle.x - RotationSensitivity.x * y * Orbit::kSwipeScale, MinPitchAngle, MaxPitchAngle);
        }
    }
    if (AllowYRotation) {
        angle.y += RotationSensitivity.y * x * Orbit::kSwipeScale;
    }
}

void CameraFollow::Pinch(float delta) {
    if (!AllowZoom) {
        return;
    }
    distance -= Orbit::kPinchScale * delta;
    RunDistanceCallback();
    distance = Clamp(distance, MinDistance, MaxDistance);
    RunDistanceCallback();
}

void CameraFollow::SwipeRotX(float swipeX) {
    if (swipeX > 0.0f && NeedSwipeX) {
        angle.x = swipeX;
    }
}

void CameraFollow::SwipeRotY(float swipeY) {
    if (swipeY >= 0.0f && NeedSwipeY) {
        angle.y = swipeY;
    }
}

void CameraFollow::SwipeDis(float swipeDis) {
    if (swipeDis <= 0.0f || !NeedSwipeDis) {
        return;
    }
    distance = swipeDis;
    RunDistanceCallback();
    distance = Clamp(distance, MinDistance, MaxDistance);
    RunDistanceCallback();
}

void CameraFollow::SyncImmediate() {
    if (!target) {
        return;
    }
    MoveToTarget();
    lastNor = 0.0f;
    lastAngle = 0.0f;
    lateCorrect = 0.0f;
    if (focalPoint) {
        LateUpdate();
    }
}

void CameraFollow::SyncRotation() {
    oldRotation = Orbit::RotationFor(angle);
}

void CameraFollow::MoveToTarget() {
    if (!target || !focalPoint) {
        return;
    }
    // A jump to a new place always looks for the ground again.
    lastNewCameraPos = kInvalidPosition;
    focalPoint->SetPosition(target->GetPosition() + target->GetRotation() * TargetOffset);
}

void CameraFollow::ChangeAngle(Vector2 newAngle) {
    OriginAngle = newAngle;
    angle = newAngle;
    lastNor = 0.0f;
    lastAngle = 0.0f;
    lateCorrect = 0.0f;
}

void CameraFollow::CreateFocalPoint(const Handle<GameObject>& focalObject) {
    if (!focalObject) {
        focalPoint = GameObject::Create(kFocalPointName)->GetTransform();
    } else {
        if (focalPoint) {
            Object::Destroy(Handle<Object>(&focalPoint->GetOwner()));
        }
        focalPoint = focalObject->GetTransform();
    }
    MoveToTarget();
}

void CameraFollow::SetLimitRotationY(bool isLimit, float minimum, float maximum) {
    isLimitRotationY = isLimit;
    limitRotationYMin = minimum;
    limitRotationYMax = maximum;
}

void CameraFollow::SetChangeSpeedRotation(int begin, int end, float speed1, float speed2) {
    changeSpeedRoBegin = begin;
    changeSpeedRoEnd = end;
    changeSpeedRoStep = speed1;
    changeSpeedRoNormal = speed2;
}

void CameraFollow::ClampRotationAndDistance() {
    distance = Clamp(distance, MinDistance, MaxDistance);
    RunDistanceCallback();
    angle.x = Clamp(angle.x, MinPitchAngle, MaxPitchAngle);
}

void CameraFollow::UpdateChangeSpeedRotation() {
    if (!autoSpeedRotation || !target || curAutoSpeedRoAngle >= allAutoSpeedRoAngle) {
        return;
    }
    const Vector3 toTarget = target->GetPosition() - GetTransform()->GetPosition();
    const Vector3 facingDirection = target->GetForward();
    const float cross = toTarget.x * facingDirection.z - toTarget.z * facingDirection.x;
    if (std::abs(cross) <= kBehindWidth && Vector3::Dot(toTarget, facingDirection) >= 0.0f) {
        return;
    }
    const float step = Time::GetDeltaTime() * autoRotationSpeedX * static_cast<float>(autoSpeedRoDir);
    curAutoSpeedRoAngle += step;
    Swipe(step, 0.0f);
}

void CameraFollow::OnDisable() {
    if (const Handle<Camera> camera = FindCamera()) {
        camera->GetTransform()->SetLocalPosition(freeCameraLocalPosition);
    }
    autoRotation = false;
}

void CameraFollow::OnDestroy() {
    if (focalPoint) {
        Object::Destroy(Handle<Object>(&focalPoint->GetOwner()));
    }
}

void CameraFollow::Fields(FieldArchive& archive) {
    archive.Value("fieldOfView", fieldOfView);
    archive.Value("audioListener", audioListener);
    archive.Value("TargetOffset", TargetOffset);
    archive.Value("AllowRotation", AllowRotation);
    archive.Value("AllowXRotation", AllowXRotation);
    archive.Value("AllowYRotation", AllowYRotation);
    archive.Value("OriginAngle", OriginAngle);
    archive.Value("RotationSensitivity", RotationSensitivity);
    archive.Value("MinPitchAngle", MinPitchAngle);
    archive.Value("MaxPitchAngle", MaxPitchAngle);
    archive.Value("RotationSmoothing", RotationSmoothing);
    archive.Value("AllowZoom", AllowZoom);
    archive.Value("MaxDistance", MaxDistance);
    archive.Value("MinDistance", MinDistance);
    archive.Value("ZoomSmoothing", ZoomSmoothing);
    archive.Value("lateCorrectTime", lateCorrectTime);
    archive.Value("AutoRotationAngle", AutoRotationAngle);
    archive.Value("autoRotationSpeedX", autoRotationSpeedX);
    archive.Value("autoRotation", autoRotation);
    archive.Value("autoSpeedRotation", autoSpeedRotation);
    archive.Value("isNeedAwlays", isNeedAwlays);
    archive.Value("freeCameraLocalPosition", freeCameraLocalPosition);
    archive.Value("distance", distance);
    archive.Value("SmoothOffsetSpeed", SmoothOffsetSpeed);
    archive.Value("IsChangeAngle", IsChangeAngle);
    archive.Value("MinYawAngle", MinYawAngle);
    archive.Value("MaxYawAngle", MaxYawAngle);
    archive.Value("AutoSmoothing", AutoSmoothing);
    archive.Value("autoRotationCD", autoRotationCD);
    archive.Value("autoRotationSpeedY", autoRotationSpeedY);
    archive.Value("bestRotationX", bestRotationX);
}

}  // namespace Lightfoot
