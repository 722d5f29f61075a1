#include "engine/ui/events/touch_gestures.h"

#include <map>
#include <vector>

#include "engine/platform/input.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/time.h"
#include "engine/ui/events/event_system.h"

namespace Vellum {
namespace {

/// In pixels from where the finger came down.
constexpr float kSwipeDistance = 15.0f;
constexpr float kLongestTapSeconds = 1.0f;

/// A finger that came down beside the interface.
struct Finger {
    Gesture gesture;
    float startTime = 0.0f;
    bool isSwiping = false;
};

std::map<int, Finger> fingers;

void Begin(const Touch& touch) {
    const Gesture gesture{.fingerIndex = touch.fingerId,
                          .touchCount = Input::GetTouchCount(),
                          .startPosition = touch.position,
                          .position = touch.position};
    fingers.erase(touch.fingerId);
    if (EventSystem::IsRaycastHitAny(touch.position)) {
        GuardedInvoke(TouchGestures::touchOverInterface, gesture);
        return;
    }
    fingers[touch.fingerId] = {gesture, Time::GetUnscaledTime()};
    GuardedInvoke(TouchGestures::touchStart, gesture);
}

void Move(Finger& finger, Vector2 position) {
    Gesture& gesture = finger.gesture;
    gesture.touchCount = Input::GetTouchCount();
    gesture.swipeVector = position - gesture.position;
    gesture.position = position;
    if (!finger.isSwiping && Vector2::Distance(gesture.startPosition, position) > kSwipeDistance) {
        finger.isSwiping = true;
        EventSystem::UseRaycastStopInSwipe(gesture.fingerIndex);
        GuardedInvoke(TouchGestures::swipeStart, gesture);
    }
    if (finger.isSwiping && gesture.swipeVector != Vector2::kZero) {
        GuardedInvoke(TouchGestures::swipe, gesture);
    }
}

void End(const Finger& finger, bool isCanceled) {
    if (finger.isSwiping) {
        EventSystem::UnUseRaycastStopInSwipe(finger.gesture.fingerIndex);
    } else if (!isCanceled && Time::GetUnscaledTime() - finger.startTime < kLongestTapSeconds) {
        GuardedInvoke(TouchGestures::simpleTap, finger.gesture);
    }
    GuardedInvoke(isCanceled ? TouchGestures::cancel : TouchGestures::touchUp, finger.gesture);
}

void Follow(const Touch& touch) {
    const auto entry = fingers.find(touch.fingerId);
    if (entry == fingers.end()) {
        return;
    }
    Move(entry->second, touch.position);
    if (touch.IsLifted()) {
        End(fingers.extract(entry).mapped(), touch.phase == TouchPhase::Canceled);
    } else {
        GuardedInvoke(TouchGestures::touchDown, entry->second.gesture);
    }
}

void DetectPinch() {
    if (fingers.size() != 2) {
        return;
    }
    const Gesture& first = fingers.begin()->second.gesture;
    const Gesture& second = fingers.rbegin()->second.gesture;
    const Vector2 gap = second.position - first.position;
    const Vector2 formerGap = gap - (second.swipeVector - first.swipeVector);

    Gesture gesture = first;
    gesture.position = first.position + gap / 2.0f;
    gesture.deltaPinch = gap.Magnitude() - formerGap.Magnitude();
    if (gesture.deltaPinch != 0.0f) {
        GuardedInvoke(TouchGestures::pinch, gesture);
    }
}

}  // namespace

TouchGestures::GestureEvent TouchGestures::touchStart;
TouchGestures::GestureEvent TouchGestures::touchDown;
TouchGestures::GestureEvent TouchGestures::touchUp;
TouchGestures::GestureEvent TouchGestures::cancel;
TouchGestures::GestureEvent TouchGestures::touchOverInterface;
TouchGestures::GestureEvent TouchGestures::simpleTap;
TouchGestures::GestureEvent TouchGestures::swipeStart;
TouchGestures::GestureEvent TouchGestures::swipe;
TouchGestures::GestureEvent TouchGestures::pinch;

int TouchGestures::GetTouchCount() {
    return Input::GetTouchCount();
}

void TouchGestures::Update() {
    for (const Touch& touch : std::vector(Input::GetTouches().begin(), Input::GetTouches().end())) {
        if (touch.phase == TouchPhase::Began) {
            Begin(touch);
        } else {
            Follow(touch);
        }
    }
    DetectPinch();
}

void TouchGestures::Stop() {
    fingers.clear();
    for (GestureEvent* event :
         {&touchStart, &touchDown, &touchUp, &cancel, &touchOverInterface, &simpleTap, &swipeStart, &swipe, &pinch}) {
        event->Clear();
    }
}

}  // namespace Vellum
