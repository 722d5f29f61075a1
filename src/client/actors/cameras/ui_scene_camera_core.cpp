/*
 * Moves and turns an interface scene camera toward targets and sorts taps into clicks on owners
 * and clicks on the ground. Swipes, pinches and timed requests only record a target and raise
 * isSwipe or isRotate; StepFrame then does the moving, either over a set time or by smoothing.
 * Movement and rotation have separate state and callbacks and may run together. Targets of
 * movement are held inside the limit box, so SetLimitRect has to come before them.
 */
#include "client/actors/cameras/ui_scene_camera_core.h"

#include <array>

#include "base/log.h"
#include "base/numbers.h"
#include "client/actors/cameras/orbit.h"
#include "client/actors/movement/mover_core.h"
#include "client/rgui/controls/input/rgui_clickables.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

constexpr size_t kMaxHits = 20;
// Shared by all instances, so that a tap allocates nothing.
std::array<RaycastHit, kMaxHits> clickableHits;
std::array<RaycastHit, kMaxHits> groundHits;

/// A smooth pan ends this near its target, squared.
constexpr float kSmoothSwipeEnd = 0.1f;
constexpr int kEndedByScript = 1;
constexpr int kEndedByClick = 2;

void RunCallback(const UISceneCameraData::CodeCallback& callback, bool isClick) {
    if (callback) {
        // The callback may replace itself, so call a copy.
        const UISceneCameraData::CodeCallback copy = callback;
        copy(isClick ? kEndedByClick : kEndedByScript);
    }
}

}  // namespace

// Does not turn the rig: it only sets the goal and the rotation from which a smooth turn will
// start.
void UISceneCameraCore::BeginScene() {
    angle = OriginAngle;
    oldRotation = Orbit::RotationFor(angle);
}

void UISceneCameraCore::StepFrame() {
    // Timers stand still as well, so a timed move goes on from where it was halted.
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

UISceneCameraData::ClickGroundDelegate UISceneCameraCore::ListenClickGround(ClickGroundDelegate listener) {
    clickGroundEvent.Add(listener);
    return listener;
}

// Leaves isSwipe alone: the starters of a move raise it, and EndSwipe and StopSwipe lower it.
void UISceneCameraCore::ResetSwipeTiming() {
    isSwipeLimitTime = false;
    curSwipeTime = 0.0f;
    allSwipeTime = 0.0f;
    swipeTimeStartPos = {};
    isSwipeClick = false;
}

void UISceneCameraCore::ResetRotateTiming() {
    isRotateLimitTime = false;
    curRotateTime = 0.0f;
    allrotateTime = 0.0f;
    rotateTimeStartAngle = {};
    isRotateClick = false;
}

void UISceneCameraCore::Swipe(float x, float y) {
    const Vector3 position = GetRig().GetPosition();
    // The second finger axis moves the rig along z, and the height changes only if the box demands
    // it. With a swipeRatio of 0.1, an x of 20 moves the target from 10 to 12.
    swipePos = CheckRect({position.x + swipeRatio * x, position.y, position.z + swipeRatio * y});
    ResetSwipeTiming();
    isSwipe = true;
}

void UISceneCameraCore::DoTimeSwipePos(float x, float y, float z, float time, bool isClick) {
    // Refused before anything is changed, so a move in progress continues. It also keeps the
    // division by allSwipeTime in StepTimedSwipe from meeting zero.
    if (time <= 0.0f) {
        Log::Error("DoTimeSwipePos Error");
        return;
    }
    swipePos = CheckRect({x, y, z});
    curSwipeTime = 0.0f;
    allSwipeTime = time;
    isSwipeLimitTime = true;
    swipeTimeStartPos = GetRig().GetPosition();
    isSwipe = true;
    isSwipeClick = isClick;
}

void UISceneCameraCore::FingerPinch(float pinch) {
    ResetSwipeTiming();
    // isRotate is kept, so a timed turn in progress carries on as a smooth one.
    ResetRotateTiming();
    const Vector3 position = GetRig().GetPosition();
    swipePos = CheckRect(position + pinchEndDir * pinch);
    // A target on the floor of the box is replaced by one along the other direction, from the same
    // position. With the floor at 2, a rig at height 3 and a pinchEndDir y of -1, a pinch of 1.5
    // gives 1.5, is clamped to 2 and so takes pinchStartDir.
    if (swipePos.y <= rectStartPoint.y) {
        swipePos = CheckRect(position + pinchStartDir * pinch);
    }
    isSwipe = true;
}

void UISceneCameraCore::StepTimedSwipe() {
    curSwipeTime += Time::GetUnscaledDeltaTime();
    // The share is always taken from the fixed start: 0.5 seconds into a 2 second move it is 0.25,
    // a quarter of the way.
    const float t = Clamp01(curSwipeTime / allSwipeTime);
    GetRig().SetPosition(swipeTimeStartPos + (swipePos - swipeTimeStartPos) * t);
    if ((GetRig().GetPosition() - swipePos).SqrMagnitude() == 0.0f) {
        EndSwipe();
    } else if (t >= 1.0f) {
        // Rounding may keep the rig a hair off its target for ever: at the end of the time it is put there.
        GetRig().SetPosition(swipePos);
        EndSwipe();
    }
}

void UISceneCameraCore::StepSmoothSwipe() {
    const Vector3 position = GetRig().GetPosition();
    // Covers a share of the remaining way at each step, so the rig slows as it nears the target: a
    // smoothing of 0.2 gives a tenth per step.
    GetRig().SetPosition(Vector3::Lerp(position, swipePos, Clamp01(pinchRatioSmoothing * 0.5f)));
    // The limit is a squared length, so the pan ends about 0.32 units from the target, and the rig
    // stays there.
    if ((GetRig().GetPosition() - swipePos).SqrMagnitude() <= kSmoothSwipeEnd) {
        EndSwipe();
    }
}

void UISceneCameraCore::EndSwipe() {
    // Read before the reset clears it. The callback comes last so that a move it starts is not
    // wiped by this ending.
    const bool isClick = isSwipeClick;
    isSwipe = false;
    ResetSwipeTiming();
    RunCallback(moveCallback, isClick);
}

// Unlike EndSwipe, halts the move where it is and does not run the callback.
void UISceneCameraCore::StopSwipe() {
    isSwipe = false;
    ResetSwipeTiming();
}

void UISceneCameraCore::StopCameraMove() {
    StopSwipe();
    isRotate = false;
    ResetRotateTiming();
}

// Starts a smooth turn, which sets out from oldRotation, and drops the timing of any timed turn.
void UISceneCameraCore::ChangeAngle(float x, float y) {
    OriginAngle = {x, y};
    angle = OriginAngle;
    ResetRotateTiming();
    isRotate = true;
}

void UISceneCameraCore::DoCameraTimeRotate(float x, float y, float time, bool isClick) {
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
    const Vector3 start = GetRig().GetLocalEulerAngles();
    rotateTimeStartAngle = {start.x, start.y};
    isRotateClick = isClick;
}

void UISceneCameraCore::DoTimeRotate() {
    curRotateTime += Time::GetUnscaledDeltaTime();
    bool reached = false;
    // Both ends stay fixed while the share grows with time. StepSmoothRotate instead starts each
    // step from the rotation reached by the last.
    const Quaternion rotation = TurnToward(Orbit::RotationFor(rotateTimeStartAngle), Orbit::RotationFor(angle),
                                           curRotateTime / allrotateTime, reached);
    ShowRotation(rotation, reached);
}

void UISceneCameraCore::StepSmoothRotate() {
    bool reached = false;
    const Quaternion rotation =
        TurnToward(oldRotation, Orbit::RotationFor(angle), Time::GetDeltaTime() * pinchRatioSmoothing, reached);
    ShowRotation(rotation, reached);
}

void UISceneCameraCore::ShowRotation(Quaternion rotation, bool reached) {
    // Kept for timed turns too, so that a ChangeAngle in the middle of one continues from the
    // rotation last shown.
    oldRotation = rotation;
    if (reached) {
        EndRotate();
        return;
    }
    GetRig().SetRotation(rotation);
}

void UISceneCameraCore::EndRotate() {
    const Quaternion wanted = Orbit::RotationFor(angle);
    oldRotation = wanted;
    GetRig().SetRotation(wanted);
    // Same order as in EndSwipe: keep the flag, reset, then call back, so the callback may start
    // another turn.
    const bool isClick = isRotateClick;
    isRotate = false;
    ResetRotateTiming();
    RunCallback(rotateCallback, isClick);
}

// Turns the rig at once, with no callback, and sets oldRotation so that a later smooth turn starts
// from here.
void UISceneCameraCore::SetCameraRotation(float x, float y) {
    OriginAngle = {x, y};
    angle = OriginAngle;
    oldRotation = Orbit::RotationFor(angle);
    GetRig().SetLocalRotation(oldRotation);
}

// Also the place ResetToInitial returns to. The point is not held to the limit box here, but the
// return to it is.
void UISceneCameraCore::SetCameraStartPoint(Vector3 point) {
    cameraStartPoint = point;
    GetRig().SetPosition(point);
}

// Move and turn run side by side for the same time, and each ends with its own callback. The turn
// goes to the end angle given to SetCameraLimitAnage. A time of zero or less starts neither.
void UISceneCameraCore::ResetToInitial(float time) {
    DoTimeSwipePos(cameraStartPoint.x, cameraStartPoint.y, cameraStartPoint.z, time, false);
    DoCameraTimeRotate(endPointAngle.x, endPointAngle.y, time, false);
}

void UISceneCameraCore::SetLimitRect(Vector3 startPos, Vector3 endPos) {
    // The corners may come in any order: (5, 0, 9) and (1, 8, 2) give a box from (1, 0, 2) to (5,
    // 8, 9) and a height of 8. CheckRect relies on this ordering.
    rectStartPoint = {std::min(startPos.x, endPos.x), std::min(startPos.y, endPos.y), std::min(startPos.z, endPos.z)};
    rectEndPoint = {std::max(startPos.x, endPos.x), std::max(startPos.y, endPos.y), std::max(startPos.z, endPos.z)};
    pinchYTotalLen = rectEndPoint.y - rectStartPoint.y;
}

void UISceneCameraCore::SetCameraLimitAnage(float startX, float startY, float endX, float endY) {
    startPointAngle = {startX, startY};
    endPointAngle = {endX, endY};
    // Signed: from 40 to 15 gives -25.
    pinchYRotate = endY - startY;
}

void UISceneCameraCore::SetPinchDir(Vector3 startDir, Vector3 endDir) {
    pinchStartDir = startDir;
    pinchEndDir = endDir;
}

Vector3 UISceneCameraCore::CheckRect(Vector3 position) const {
    const auto clamp = [](float value, float minimum, float maximum) {
        value = value < minimum ? minimum : value;
        return value > maximum ? maximum : value;
    };
    return {clamp(position.x, rectStartPoint.x, rectEndPoint.x), clamp(position.y, rectStartPoint.y, rectEndPoint.y),
            clamp(position.z, rectStartPoint.z, rectEndPoint.z)};
}

void UISceneCameraCore::Pinch(float delta) {
    distance = Clamp(distance - Orbit::kPinchScale * delta, MinDistance, MaxDistance);
}

void UISceneCameraCore::HandleOnTap(int /*fingerIndex*/, Vector2 position) {
    const Handle<Camera> lookCamera = GetLookCamera();
    if (!lookCamera) {
        return;
    }
    // Brings the physics shapes up to date with transforms changed since the last physics step, so
    // the ray meets objects where they now are.
    Physics::SyncTransforms();
    const auto hasOwner = [this](const RaycastHit& hit) { return HasClickOwner(hit); };
    const TapPick pick = PickTap(lookCamera->ScreenPointToRay(position), clickableHits, groundHits, hasOwner);
    // A clickable with an owner wins over the ground, so ground listeners hear nothing of that
    // tap.
    if (pick.clickable) {
        TriggerClickOwner(*pick.clickable);
    } else if (pick.ground) {
        clickGroundEvent.Invoke(*pick.ground);
    }
}

}  // namespace Lightfoot
