#pragma once

#include <functional>

#include "base/event.h"
#include "engine/graphics/view/camera.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

namespace Lightfoot {

/// The settings and the state of an interface scene camera, with the values of a new one.
struct UISceneCameraData {
    using CodeCallback = std::function<void(int)>;
    using ClickGroundDelegate = Delegate<void(const RaycastHit&)>;

    Vector2 OriginAngle{45.0f, 10.0f};
    float MaxDistance = 13.0f;
    float MinDistance = 1.0f;
    float distance = 12.0f;
    Vector3 rectStartPoint;
    Vector3 rectEndPoint;
    Vector3 cameraStartPoint;
    Vector2 startPointAngle;
    Vector2 endPointAngle;
    float swipeRatio = 1.0f;
    float pinchRatioSmoothing = 0.5f;
    Vector3 pinchStartDir;
    Vector3 pinchEndDir;
    bool stopCameraUpdate = false;

    // Stored from templates; nothing reads them.
    Vector2 RotationSensitivity{5.0f, 5.0f};
    float MinPitchAngle = 15.0f;
    float MaxPitchAngle = 55.0f;
    float MinYawAngle = -10.0f;
    float MaxYawAngle = 10.0f;
    float RotationSmoothing = 20.0f;
    float pinchRatio = 1.0f;
    float pinchYRotate = 0.0f;
    float pinchYTotalLen = 0.0f;

    Vector3 swipePos;
    bool isSwipe = false;
    bool isSwipeLimitTime = false;
    float curSwipeTime = 0.0f;
    float allSwipeTime = 0.0f;
    Vector3 swipeTimeStartPos;
    bool isSwipeClick = false;

    Vector2 angle;
    Quaternion oldRotation = Quaternion::kIdentity;
    bool isRotate = false;
    bool isRotateLimitTime = false;
    float curRotateTime = 0.0f;
    float allrotateTime = 0.0f;
    Vector2 rotateTimeStartAngle;
    bool isRotateClick = false;

    CodeCallback moveCallback;
    CodeCallback rotateCallback;
    Event<const RaycastHit&> clickGroundEvent;
};

/// The camera of a small scene inside an interface: scripts pan it inside a box, move and turn it over a set time or
/// smoothly, and hear when a move or turn ends (2 when it was started by a click, else 1). Taps pick a clickable
/// object, or else the walkable ground, which the scripts hear of. The host, an engine behaviour or an RGUI component,
/// gives the rig, the look camera and the clickables, and hands on the taps. Main thread only.
class UISceneCameraCore : public UISceneCameraData {
public:
    void SetMoveCallBack(CodeCallback callback) { moveCallback = std::move(callback); }
    void SetRotateCallBack(CodeCallback callback) { rotateCallback = std::move(callback); }
    /// Returns what UnlistenClickGround takes.
    ClickGroundDelegate ListenClickGround(ClickGroundDelegate listener);
    void UnlistenClickGround(const ClickGroundDelegate& listener) { clickGroundEvent.Remove(listener); }

    void Swipe(float x, float y);
    /// Ignored, with a log line, for a time of 0 or less.
    void DoTimeSwipePos(float x, float y, float z, float time, bool isClick);
    void FingerPinch(float pinch);
    void StopSwipe();
    void StopCameraRotate() { isRotate = false; }
    void StopCameraMove();
    void ChangeAngle(float x, float y);
    /// Ignored, with a log line, for a time of 0 or less.
    void DoCameraTimeRotate(float x, float y, float time, bool isClick);
    void DoTimeRotate();
    /// Turns at once; a running turn goes on.
    void SetCameraRotation(float x, float y);
    void SetCameraStartPoint(Vector3 point);
    void ResetToInitial(float time);
    void SetLimitRect(Vector3 startPos, Vector3 endPos);
    void SetCameraLimitAnage(float startX, float startY, float endX, float endY);
    void SetPinchDir(Vector3 startDir, Vector3 endDir);
    void SetSwipeRatio(float value) { swipeRatio = value; }
    Vector3 CheckRect(Vector3 position) const;
    void Pinch(float delta);
    void SwipeDis(float) {}
    void SyncImmediate() {}

    float GetDistance() const { return distance; }
    void SetDistance(float value) { distance = value; }
    bool GetStopCameraUpdate() const { return stopCameraUpdate; }
    void SetStopCameraUpdate(bool value) { stopCameraUpdate = value; }

protected:
    ~UISceneCameraCore() = default;

    virtual Transform& GetRig() const = 0;
    virtual Handle<Camera> GetLookCamera() const = 0;
    /// Whether the hit object is a part of a clickable thing that has an owner.
    virtual bool HasClickOwner(const RaycastHit& hit) const = 0;
    virtual void TriggerClickOwner(const RaycastHit& hit) = 0;

    /// Takes the wanted angle as the present one.
    void BeginScene();
    void StepFrame();
    void HandleOnTap(int fingerIndex, Vector2 position);

private:
    void ResetSwipeTiming();
    void ResetRotateTiming();
    void StepTimedSwipe();
    void StepSmoothSwipe();
    void EndSwipe();
    void StepSmoothRotate();
    /// Ends the turn once it has reached its target, else shows it.
    void ShowRotation(Quaternion rotation, bool reached);
    void EndRotate();
};

}  // namespace Lightfoot
