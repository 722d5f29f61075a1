/*
 * Turns gestures, scripted changes and an automatic swing into a wanted angle and distance, then
 * eases the rig towards them around a focal point. Control runs in two halves: StepFrame changes
 * the wanted values, and StepLate moves the focal point to the target, limits the yaw and places
 * the rig. The wanted state is `angle` and `distance`; `oldRotation` and `oldDistance` are the
 * smoothed copies that trail them and decide where the rig stands. BeginFollow has to run first,
 * because it stores the rig's transform and makes both pairs equal.
 */
#include "client/actors/cameras/follow_camera_core.h"

#include <cmath>

#include "base/numbers.h"
#include "client/actors/cameras/orbit.h"
#include "client/render/frame/cameras.h"
#include "client/scene/quality/layer_define.h"
#include "client/shell/objects/game_layers.h"
#include "engine/graphics/view/camera.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

/// Within this of the lowest pitch, a vertical swipe zooms instead.
constexpr float kLowestPitchBand = 0.1f;
// A vertical swipe at the lowest pitch zooms only while the distance is further than this from the
// limit it heads for; otherwise it changes the pitch.
constexpr float kZoomRoom = 0.01f;
/// Half of the sideways distance within which the camera counts as behind the target.
constexpr float kBehindWidth = 1.0f;
/// A change of facing below this waits `lateCorrectTime` before the swing turns round.
constexpr float kLateCorrectAngle = 5.0f;
constexpr float kYawTolerance = 2.0f;
constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
constexpr float kAboveGround = 1.5f;
// Far from where a camera stands, so the comparison in ClampAboveGround fails and the ray is cast
// again.
constexpr Vector3 kInvalidPosition{-999999.0f, -999999.0f, -999999.0f};

// fmod keeps the sign of its input, hence the extra turn for negatives: 725 gives 5, and -30 gives
// 330.
float ReduceAngle(float degrees) {
    const float reduced = std::fmod(degrees, kFullTurn);
    return reduced < 0.0f ? reduced + kFullTurn : reduced;
}

// Water counts as ground here, so the camera stays above its surface too.
int GetGroundMask() {
    return EditorSupport::LayerMask::Walkable() | (1 << GameLayers::WaterSurface);
}

}  // namespace

// Starting the smoothed values at the wanted ones keeps the first frames from gliding in. Without
// a focal point the rig stays where it is, but the state is still set.
void FollowCameraCore::BeginFollow() {
    oldDistance = distance;
    cachedTransform = Handle<Transform>(&GetRig());
    angle = OriginAngle;
    const Quaternion rotation = Orbit::RotationFor(angle);
    if (focalPoint) {
        const Vector3 focal = focalPoint->GetPosition();
        cachedTransform->SetPosition(Orbit::PositionFor(focal, rotation, distance));
        cachedTransform->LookAt(focal);
    }
    oldRotation = rotation;
}

bool FollowCameraCore::IsFollowing() const {
    if (stopCameraUpdate || !target) {
        return false;
    }
    return isNeedAwlays || Cameras::IsMainCameraEnable();
}

// The swing goes first, so the timed changes start from the yaw it leaves and have the last word
// in the frame.
void FollowCameraCore::StepFrame() {
    if (!IsFollowing()) {
        return;
    }
    const float dt = Time::GetDeltaTime();
    const Vector3 toTarget = target->GetPosition() - GetRig().GetPosition();
    StepAutoRotation(toTarget, target->GetForward());
    StepSwipeX(dt);
    StepSwipeY(dt);
    StepSwipeDis(dt);
}

void FollowCameraCore::StepAutoRotation(Vector3 toTarget, Vector3 facingDirection) {
    if (!autoRotation) {
        // While the swing is off its memory stays cleared, so it starts without a wait once it is
        // turned on.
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
    // The second test rules out a camera straight in front of the target, where the sideways
    // distance is small as well.
    if (std::abs(cross) <= kBehindWidth && facing >= 0.0f) {
        isLimitAutoRotation = true;
        return;
    }
    // With the target 10 ahead along z and facing along x, `cross` is -10, so `dir` is 1 and the
    // yaw rises.
    const float dir = cross < 0.0f ? 1.0f : -1.0f;
    const float diff = std::abs(lastAngle - facing);
    // Once the camera has come to rest behind the target, a new swing waits until `facing` has
    // moved by AutoRotationAngle since the last swing step. An angle of 0 turns this wait off, and
    // so does a cleared `lastNor`.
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
    // Swipe applies the yaw sensitivity and scale: a speed of 50 with a sensitivity of 5 turns 50
    // * 5 * 0.1 = 25 degrees a second.
    Swipe(dir * GetAutoRotationSpeed(toTarget, facingDirection) * Time::GetDeltaTime(), 0.0f);
}

// Inside the begin to end range the speed is the step speed. Beyond the end it grows in a line up
// to the normal speed: with an end of 30 and speeds of 20 and 60, an angle of 45 gives 20 + 40 *
// 15 / 30 = 40, and 60 or more gives 60.
float FollowCameraCore::GetAutoRotationSpeed(Vector3 toTarget, Vector3 facingDirection) const {
    if (!autoSpeedRotation) {
        return autoRotationSpeedX;
    }
    const float between = Vector3::Angle(toTarget, facingDirection);
    const auto begin = static_cast<float>(changeSpeedRoBegin);
    const auto end = static_cast<float>(changeSpeedRoEnd);
    if (begin <= between && between <= end) {
        return changeSpeedRoStep;
    }
    // An end of 0 would divide by zero.
    const float span = changeSpeedRoEnd == 0 ? 1.0f : end;
    const float speed = changeSpeedRoStep + (changeSpeedRoNormal - changeSpeedRoStep) * (between - end) / span;
    return std::min(speed, changeSpeedRoNormal);
}

// The direction is chosen anew each frame from the current pitch, so a gesture in between does not
// derail the change. The pitch limits are not applied on this path.
void FollowCameraCore::StepSwipeX(float dt) {
    if (!NeedSwipeX) {
        return;
    }
    const float step = SwipeSpeedX * dt * RotationSensitivity.x * Orbit::kSwipeScale;
    const bool rises = angle.x <= NeedSwipeRotX;
    const float pitch = rises ? angle.x + step : angle.x - step;
    if (rises ? pitch >= NeedSwipeRotX : pitch <= NeedSwipeRotX) {
        // Set the final value before clearing the flag: SwipeRotX ignores calls once the flag is
        // off. The yaw and distance steps depend on the same order.
        SwipeRotX(NeedSwipeRotX);
        NeedSwipeX = false;
        return;
    }
    SwipeRotX(pitch);
}

void FollowCameraCore::StepSwipeY(float dt) {
    if (!NeedSwipeY) {
        return;
    }
    const float step = SwipeSpeedY * dt * RotationSensitivity.x * Orbit::kSwipeScale;
    float yaw = ReduceAngle(angle.y);
    const float wanted = NeedSwipeRotY;
    // A negative target is measured as its equal within one turn: -30 becomes 330.
    const float wantedTurn = wanted < 0.0f ? wanted + kFullTurn : wanted;
    bool arrived = false;
    // From 350 to 20 in steps of 5, the gap of 330 sends the yaw up through 355 and round to 0.
    // The gap is then 20, so the next branch takes over and arrives at 20.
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

void FollowCameraCore::StepSwipeDis(float dt) {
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

// The yaw is limited before Follow so that the easing already heads for an allowed angle.
void FollowCameraCore::StepLate() {
    if (!IsFollowing() || !focalPoint) {
        return;
    }
    focalPoint->SetPosition(target->GetPosition() + TargetOffset);
    if (isLimitRotationY) {
        LimitYaw();
    }
    Follow();
}

// The yaw is reduced to one turn first, so limits have to be given between 0 and 360.
void FollowCameraCore::LimitYaw() {
    angle.y = ReduceAngle(angle.y);
    const float minimum = limitRotationYMin;
    const float maximum = limitRotationYMax;
    if (minimum > maximum) {
        // The allowed range wraps through 0: a yaw in the gap goes to the nearer end.
        if (angle.y > maximum && angle.y < minimum) {
            // With limits of 300 and 60, a yaw of 100 goes to 60 and a yaw of 250 goes to 300.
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

void FollowCameraCore::Follow() {
    const float dt = Time::GetDeltaTime();
    // Each frame closes a share of the remaining gap: a smoothing of 20 and a frame of 0.02
    // seconds give 0.2. The distance eases in the same way with its own smoothing.
    oldRotation = Quaternion::Slerp(oldRotation, Orbit::RotationFor(angle), dt * RotationSmoothing * 0.5f);
    oldDistance += (distance - oldDistance) * dt * ZoomSmoothing * 0.5f;
    const Vector3 focal = focalPoint->GetPosition();
    const Vector3 position = ClampAboveGround(Orbit::PositionFor(focal, oldRotation, oldDistance));
    if (cachedTransform) {
        cachedTransform->SetPosition(position);
        // Aim after the ground clamp, so that a lifted camera still looks at the focal point.
        cachedTransform->LookAt(focal);
    }
    OnFollowed();
}

Vector3 FollowCameraCore::ClampAboveGround(Vector3 position) {
    // The ray is cast again only when the camera moved: a resting camera costs nothing.
    if (!IsWithinEpsilon(position, lastNewCameraPos)) {
        const std::optional<RaycastHit> hit = Orbit::FindGround(position, GetGroundMask());
        isHit = hit.has_value();
        if (isHit) {
            hitPoint = hit->point;
        }
    }
    // Keep the position from before the lift. Storing the lifted one would make a resting camera
    // near the ground differ from it every frame and cast the ray each time.
    lastNewCameraPos = position;
    // With ground at 2, a camera at 3 is lifted to 3.5. Where the ray found nothing, the height is
    // left alone.
    if (isHit && position.y < hitPoint.y + kAboveGround) {
        position.y = hitPoint.y + kAboveGround;
    }
    return position;
}

// An empty target stops both frame steps, which leaves the rig where it stands.
void FollowCameraCore::SetTarget(Handle<Transform> value) {
    if (value && value == target) {
        return;
    }
    target = std::move(value);
    MoveToTarget();
}

// The callback runs even when the value is unchanged. The rig eases to the new distance over the
// next late steps.
void FollowCameraCore::SetDistance(float value) {
    distance = value;
    RunDistanceCallback();
}

void FollowCameraCore::RunDistanceCallback() const {
    if (onDistanceChangeHandle) {
        // The callback may replace itself, so call a copy.
        const DistanceCallback callback = onDistanceChangeHandle;
        callback();
    }
}

void FollowCameraCore::SetFieldOfView(float value) {
    if (value == fieldOfView) {
        return;
    }
    fieldOfView = value;
    SyncFieldOfView();
}

// Without a camera the value is only stored, and a later call has to apply it.
void FollowCameraCore::SyncFieldOfView() {
    if (const Handle<Camera> camera = GetFollowCamera()) {
        camera->fieldOfView = fieldOfView;
    }
}

void FollowCameraCore::Swipe(float x, float y, float, float, float) {
    if (!AllowRotation) {
        return;
    }
    if (AllowXRotation) {
        const bool atLowestPitch = angle.x - MinPitchAngle <= kLowestPitchBand;
        const bool canZoomIn = y > 0.0f && distance - MinDistance > kZoomRoom;
        const bool canZoomOut = y < 0.0f && MaxDistance - distance > kZoomRoom;
        // A pitch of 15 at its minimum and a distance of 10 turn a swipe of 10 into a pinch of 20,
        // which brings the distance to 9.4. A swipe of -10 at the maximum distance has no room
        // left and raises the pitch instead.
        if (atLowestPitch && (canZoomIn || canZoomOut)) {
            Pinch(2.0f * y);
        } else {
            angle.x = Orbit::SwipePitch(*this, angle.x, y);
        }
    }
    if (AllowYRotation) {
        // The yaw may grow past a full turn here; StepSwipeY and LimitYaw reduce it when they need
        // to.
        angle.y += RotationSensitivity.y * x * Orbit::kSwipeScale;
    }
}

// The callback runs before and after the clamp, so it can see a distance outside the limits: from
// 1.5, a delta of 100 shows it -1.5 and then the minimum.
void FollowCameraCore::Pinch(float delta) {
    if (!AllowZoom) {
        return;
    }
    distance -= Orbit::kPinchScale * delta;
    RunDistanceCallback();
    distance = Clamp(distance, MinDistance, MaxDistance);
    RunDistanceCallback();
}

// Works only while a timed pitch change is running, and ignores zero and below.
void FollowCameraCore::SwipeRotX(float swipeX) {
    if (swipeX > 0.0f && NeedSwipeX) {
        angle.x = swipeX;
    }
}

// Unlike the pitch, a yaw of 0 is accepted, as it is an ordinary direction.
void FollowCameraCore::SwipeRotY(float swipeY) {
    if (swipeY >= 0.0f && NeedSwipeY) {
        angle.y = swipeY;
    }
}

void FollowCameraCore::SwipeDis(float swipeDis) {
    if (swipeDis <= 0.0f || !NeedSwipeDis) {
        return;
    }
    distance = swipeDis;
    RunDistanceCallback();
    distance = Clamp(distance, MinDistance, MaxDistance);
    RunDistanceCallback();
}

// Clearing the swing's memory lets the next swing start without waiting. Call SyncRotation first
// if the turn should not lag either.
void FollowCameraCore::SyncImmediate() {
    if (!target) {
        return;
    }
    MoveToTarget();
    lastNor = 0.0f;
    lastAngle = 0.0f;
    lateCorrect = 0.0f;
    if (focalPoint) {
        StepLate();
    }
}

// Only the stored rotation changes: the rig moves at the next late step, and the distance still
// eases.
void FollowCameraCore::SyncRotation() {
    oldRotation = Orbit::RotationFor(angle);
}

void FollowCameraCore::MoveToTarget() {
    // A target set before there is a focal point is picked up when CreateFocalPoint calls this
    // again.
    if (!target || !focalPoint) {
        return;
    }
    // A jump to a new place always looks for the ground again.
    lastNewCameraPos = kInvalidPosition;
    focalPoint->SetPosition(target->GetPosition() + target->GetRotation() * TargetOffset);
}

// Storing the origin as well makes a later BeginFollow start from this angle. The smoothed
// rotation is left alone, so the camera glides to it.
void FollowCameraCore::ChangeAngle(Vector2 newAngle) {
    OriginAngle = newAngle;
    angle = newAngle;
    lastNor = 0.0f;
    lastAngle = 0.0f;
    lateCorrect = 0.0f;
}

void FollowCameraCore::CreateFocalPoint(const Handle<GameObject>& focalObject) {
    if (!focalObject) {
        focalPoint = MakeFocalPoint();
    } else {
        if (focalPoint) {
            DestroyFocalObject(*focalPoint);
        }
        focalPoint = focalObject->GetTransform();
    }
    MoveToTarget();
}

// A minimum above the maximum means a range that wraps through 0.
void FollowCameraCore::SetLimitRotationY(bool isLimit, float minimum, float maximum) {
    isLimitRotationY = isLimit;
    limitRotationYMin = minimum;
    limitRotationYMax = maximum;
}

// These values count only while `autoSpeedRotation` is on.
void FollowCameraCore::SetChangeSpeedRotation(int begin, int end, float speed1, float speed2) {
    changeSpeedRoBegin = begin;
    changeSpeedRoEnd = end;
    changeSpeedRoStep = speed1;
    changeSpeedRoNormal = speed2;
}

// SetDistance and the timed pitch change skip the limits; this brings both values back within
// them.
void FollowCameraCore::ClampRotationAndDistance() {
    distance = Clamp(distance, MinDistance, MaxDistance);
    RunDistanceCallback();
    angle.x = Clamp(angle.x, MinPitchAngle, MaxPitchAngle);
}

// StepFrame does not run this, so its caller has to do so once a frame. The running total counts
// swipe units, not degrees: at a sensitivity of 5, one unit turns half a degree.
void FollowCameraCore::UpdateChangeSpeedRotation() {
    if (!autoSpeedRotation || !target || curAutoSpeedRoAngle >= allAutoSpeedRoAngle) {
        return;
    }
    const Vector3 toTarget = target->GetPosition() - GetRig().GetPosition();
    const Vector3 facingDirection = target->GetForward();
    const float cross = toTarget.x * facingDirection.z - toTarget.z * facingDirection.x;
    if (std::abs(cross) <= kBehindWidth && Vector3::Dot(toTarget, facingDirection) >= 0.0f) {
        return;
    }
    const float step = Time::GetDeltaTime() * autoRotationSpeedX * static_cast<float>(autoSpeedRoDir);
    curAutoSpeedRoAngle += step;
    Swipe(step, 0.0f);
}

// BeginFollow does not turn the swing on again, so it has to be asked for anew.
void FollowCameraCore::EndFollow() {
    if (const Handle<Camera> camera = GetFollowCamera()) {
        camera->GetTransform()->SetLocalPosition(freeCameraLocalPosition);
    }
    autoRotation = false;
}

}  // namespace Lightfoot
