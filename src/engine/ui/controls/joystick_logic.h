#pragma once

#include <vector>

#include "base/event.h"
#include "engine/scene/rect_transform.h"

namespace Vellum {

class Camera;

/// Where a touch may start the stick: on it, anywhere, or anywhere within the dynamic zone and else on it.
LIGHTFOOT_ENUM(JoystickMode, int, Fixed, Dynamic, LocalDynamic);

struct JoystickSettings {
    JoystickMode mode = JoystickMode::Fixed;
    bool isRotateBg = false;

    /// Hides a dynamic stick while it is not touched.
    bool isAutoFade = false;

    /// The longest offset, in the units of the thumb's parent.
    float radius = 0.0f;

    /// Seconds between two update reports.
    float eventInterval = 0.0f;

    // The right, top, left and bottom edges of the dynamic zone, in screen pixels.
    float dynamicRange = 0.0f;
    float dynamicRangeY = 0.0f;
    float leftBorder = 0.0f;
    float downBorder = 0.0f;
};

/// An on-screen stick that follows one finger. Its host feeds it raw touches and frames. The offset that it reports
/// has no dead zone and is not normalised.
class JoystickLogic {
public:
    void SetDynamicRange(float range, float rangeY, float leftBorder, float downBorder);

    /// Whether the point lies on the interface, where no touch starts the stick.
    virtual bool IsRaycastHitAny(float x, float y) const = 0;

    JoystickSettings settings;
    Event<float, float> OnDragBegin;
    Event<float, float> OnDragUpdate;
    Event<float, float> OnDragEnd;

    /// Whether it is touched now, and by which finger.
    Event<bool, int> OnIsTouched;

protected:
    ~JoystickLogic() = default;

    virtual Handle<Camera> GetCanvasCamera() const = 0;
    virtual void ShowVisibleRoot(bool isShown) = 0;

    void HideIfFading();
    void TakeRestingPlace();

    void OnTouchStart(int finger, Vector2 position);
    void OnTouchHeld(int finger, Vector2 position);
    void OnTouchEnd(int finger, Vector2 position);
    void OnTouchCancel(int finger, Vector2 position);

    /// Reports the offset when that is due, and lets go of a finger whose end has been lost.
    void UpdateStick(bool isAnyTouchDown);
    void CenterIdleThumb();

    /// Lets go without a drag end.
    void ResetJoystick();

    Handle<RectTransform> visibleRoot;
    Handle<Transform> thumb;
    Handle<Transform> bg;

private:
    static constexpr int kNoFinger = -1;

    bool IsFading() const { return settings.mode == JoystickMode::Dynamic && settings.isAutoFade; }
    bool JumpsTo(Vector2 position) const;
    bool TryTakeHold(Vector2 position);
    std::optional<Vector2> ToLocal(const Handle<Transform>& space, Vector2 position) const;
    void LetGo();

    bool isTouched = false;
    int fingerIndex = kNoFinger;

    /// The fingers whose start it has seen since it woke or since the last cancel, and whose end it has not.
    std::vector<int> fingersDown;
    float noFingerTimer = 0.0f;
    float lastEventTime = 0.0f;
    Vector2 offset;
    Vector2 restingPlace;
};

}  // namespace Vellum
