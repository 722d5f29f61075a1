/*
 * Turns raw touches into the offset of an on-screen stick. A start records the finger and may take
 * hold of the stick, held touches move the thumb and the offset, and an end or a cancel lets go.
 * UpdateStick runs beside them once a frame, repeating the offset at intervals and dropping a hold
 * that has lost its finger. The touch handlers share the tracked finger and the offset, which
 * LetGo clears, so a caller that still has to report the last offset must copy it first.
 */
#include "engine/ui/controls/joystick_logic.h"

#include <algorithm>

#include "engine/graphics/view/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Vellum {
namespace {

// Counts frames in which no touch at all is down, and adds up until the next hold begins.
constexpr float kLostFingerSeconds = 3.0f;

/// The background's picture points down.
constexpr float kBackgroundTurnDegrees = 90.0f;

}  // namespace

void JoystickLogic::SetDynamicRange(float range, float rangeY, float leftBorder, float downBorder) {
    settings.dynamicRange = range;
    settings.dynamicRangeY = rangeY;
    settings.leftBorder = leftBorder;
    settings.downBorder = downBorder;
}

void JoystickLogic::HideIfFading() {
    if (IsFading()) {
        ShowVisibleRoot(false);
    }
}

// Must run before a touch moves the root, since ResetJoystick puts a stick that is not Fixed back
// to this place.
void JoystickLogic::TakeRestingPlace() {
    if (visibleRoot) {
        restingPlace = visibleRoot->GetLocalPosition().XY();
    }
}

void JoystickLogic::OnTouchStart(int finger, Vector2 position) {
    // The finger is listed even if the start is refused below, so that an empty list in OnTouchEnd
    // means that every finger seen has lifted.
    if (std::ranges::find(fingersDown, finger) == fingersDown.end()) {
        fingersDown.push_back(finger);
    }
    if (!thumb || IsRaycastHitAny(position.x, position.y) || (isTouched && finger != fingerIndex)) {
        return;
    }
    if (settings.isAutoFade) {
        ShowVisibleRoot(true);
    }
    // The tracked finger has started again without an end, so the old drag is closed with its last
    // offset before a new one opens from zero.
    if (isTouched) {
        const Vector2 last = std::exchange(offset, Vector2::kZero);
        OnDragEnd.Invoke(last.x, last.y);
    }
    if (!TryTakeHold(position)) {
        return;
    }
    isTouched = true;
    fingerIndex = finger;
    noFingerTimer = 0.0f;
    OnIsTouched.Invoke(true, finger);
    lastEventTime = Time::GetTime();
    OnDragBegin.Invoke(offset.x, offset.y);
}

void JoystickLogic::OnTouchHeld(int finger, Vector2 position) {
    const bool isTracked = isTouched && finger == fingerIndex && thumb;
    const std::optional<Vector2> point = isTracked ? ToLocal(thumb->GetParent(), position) : std::nullopt;
    if (!point) {
        return;
    }
    // A longer pull keeps its direction but is cut to the radius: with radius 50, the point (60,
    // 80) has length 100 and becomes (30, 40).
    offset = point->Magnitude() > settings.radius ? point->Normalized() * settings.radius : *point;
    thumb->SetLocalPosition(ToVector3(offset, 0.0f));
    if (settings.isRotateBg && bg) {
        // Pushing straight up gives 90 degrees, and the added turn makes it 180, which swings the
        // downward picture up.
        bg->SetLocalEulerAngles({0.0f, 0.0f, std::atan2(offset.y, offset.x) * kRadToDeg + kBackgroundTurnDegrees});
    }
}

void JoystickLogic::OnTouchEnd(int finger, Vector2 /*position*/) {
    // A finger that was down before the stick woke, or before a cancel, ends unseen: were it counted off, it could free
    // the stick that another finger holds, as the last finger to lift.
    const auto seen = std::ranges::find(fingersDown, finger);
    if (seen == fingersDown.end()) {
        return;
    }
    fingersDown.erase(seen);
    if (isTouched && (finger == fingerIndex || fingersDown.empty())) {
        const Vector2 last = offset;
        ResetJoystick();
        OnDragEnd.Invoke(last.x, last.y);
    }
}

void JoystickLogic::OnTouchCancel(int /*finger*/, Vector2 /*position*/) {
    fingersDown.clear();
    LetGo();
    if (IsFading()) {
        ShowVisibleRoot(true);
    }
}

void JoystickLogic::UpdateStick(bool isAnyTouchDown) {
    if (!isTouched) {
        return;
    }
    // The start of a hold also sets lastEventTime, so the first update comes a full interval
    // later. An interval of 0 reports on every call.
    if (Time::GetTime() >= lastEventTime + settings.eventInterval) {
        lastEventTime = Time::GetTime();
        OnDragUpdate.Invoke(offset.x, offset.y);
    }
    if (!isAnyTouchDown) {
        noFingerTimer += Time::GetDeltaTime();
    }
    if (noFingerTimer > kLostFingerSeconds) {
        noFingerTimer = 0.0f;
        ResetJoystick();
    }
}

void JoystickLogic::CenterIdleThumb() {
    if (isTouched) {
        return;
    }
    if (thumb) {
        thumb->SetLocalPosition(Vector3::kZero);
    }
    if (settings.isRotateBg && bg) {
        bg->SetLocalRotation(Quaternion::kIdentity);
    }
}

void JoystickLogic::ResetJoystick() {
    if (!isTouched) {
        return;
    }
    LetGo();
    HideIfFading();
    if (settings.mode != JoystickMode::Fixed && visibleRoot) {
        visibleRoot->SetLocalPosition(ToVector3(restingPlace, 0.0f));
    }
}

// The left and bottom edges lie outside the zone, the right and top ones inside. With all four at
// 0, no point is in the zone.
bool JoystickLogic::JumpsTo(Vector2 position) const {
    const bool isInZone = position.x > settings.leftBorder && position.x <= settings.dynamicRange &&
                          position.y > settings.downBorder && position.y <= settings.dynamicRangeY;
    return settings.mode == JoystickMode::Dynamic || (settings.mode == JoystickMode::LocalDynamic && isInZone);
}

bool JoystickLogic::TryTakeHold(Vector2 position) {
    if (!visibleRoot) {
        return false;
    }
    if (!JumpsTo(position)) {
        const std::optional<Vector2> point = ToLocal(visibleRoot, position);
        return point && visibleRoot->GetRect().Contains(*point);
    }
    // Measured in the parent's space, because the result becomes the root's own local position.
    // Without a parent there is no point and the hold fails.
    const std::optional<Vector2> point = ToLocal(visibleRoot->GetParent(), position);
    if (point) {
        visibleRoot->SetLocalPosition(ToVector3(*point, 0.0f));
    }
    return point.has_value();
}

std::optional<Vector2> JoystickLogic::ToLocal(const Handle<Transform>& space, Vector2 position) const {
    return space ? RectTransformUtility::ScreenPointToLocalPointInRectangle(*space, position, GetCanvasCamera())
                 : std::nullopt;
}

void JoystickLogic::LetGo() {
    isTouched = false;
    fingerIndex = kNoFinger;
    offset = Vector2::kZero;
    OnIsTouched.Invoke(false, kNoFinger);
}

}  // namespace Vellum
