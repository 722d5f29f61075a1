#pragma once

#include <functional>

#include "client/actors/cameras/orbit.h"
#include "engine/graphics/view/camera.h"
#include "engine/math/quaternion.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Lightfoot {

/// The settings and the state of a follow camera, with the values of a new engine behaviour. A copy of a new one
/// puts everything back.
struct FollowCameraData : OrbitSettings {
    using DistanceCallback = std::function<void()>;

    float AutoRotationAngle = 0.0f;
    bool NeedSwipeX = false;
    float NeedSwipeRotX = 0.0f;
    float SwipeSpeedX = 10.0f;
    bool NeedSwipeY = false;
    float NeedSwipeRotY = 0.0f;
    float SwipeSpeedY = 10.0f;
    bool NeedSwipeDis = false;
    float NeedSwipeDisValue = 0.0f;
    float SwipeSpeedDis = 10.0f;

    float lateCorrectTime = 1.5f;
    float autoRotationSpeedX = 50.0f;
    bool autoRotation = false;
    bool autoSpeedRotation = false;
    int changeSpeedRoBegin = 0;
    int changeSpeedRoEnd = 0;
    float changeSpeedRoStep = 0.0f;
    float changeSpeedRoNormal = 0.0f;
    float allAutoSpeedRoAngle = 0.0f;
    float curAutoSpeedRoAngle = 0.0f;
    int autoSpeedRoDir = 0;
    bool isLimitRotationY = false;
    float limitRotationYMin = 0.0f;
    float limitRotationYMax = 0.0f;
    bool isNeedAwlays = false;
    bool stopCameraUpdate = false;
    Vector3 freeCameraLocalPosition{0.0f, 0.0f, -3.0f};
    float distance = 12.0f;

    // Stored from templates; nothing reads them.
    bool IsChangeAngle = false;
    float autoRotationCD = 2.0f;
    float autoRotationSpeedY = 30.0f;
    float bestRotationX = 105.0f;

    Handle<Transform> target;
    Handle<Transform> focalPoint;
    Handle<Transform> cachedTransform;
    Vector2 angle;
    Quaternion oldRotation = Quaternion::kIdentity;
    float oldDistance = 0.0f;
    float lastNor = 0.0f;
    float lastAngle = 0.0f;
    float lateCorrect = 0.0f;
    bool isLimitAutoRotation = false;
    Vector3 lastNewCameraPos{-99999.0f, -99999.0f, -99999.0f};
    bool isHit = false;
    Vector3 hitPoint;
    DistanceCallback onDistanceChangeHandle;
};

/// Drives a game camera: the rig orbits a target at a pitch, a yaw and a distance, smooths turning and zoom, stays
/// above the ground and the water, swings behind a target that walks sideways when asked, runs the timed changes that
/// scripts start, and turns gesture deltas into rotation and zoom. The focal point is an object of its own. The host,
/// an engine behaviour or an RGUI component, gives the rig, the camera and the focal objects. Main thread only.
class FollowCameraCore : public FollowCameraData {
public:
    Handle<Transform> GetTarget() const { return target; }
    /// The current target again does nothing; anything else, empty included, is taken and followed at once.
    void SetTarget(Handle<Transform> value);
    float GetDistance() const { return distance; }
    /// Takes any value, unclamped.
    void SetDistance(float value);
    float GetFieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float value);
    void SyncFieldOfView();

    bool GetAutoRotation() const { return autoRotation; }
    void SetAutoRotation(bool value) { autoRotation = value; }
    bool GetAutoSpeedRotation() const { return autoSpeedRotation; }
    void SetAutoSpeedRotation(bool value) { autoSpeedRotation = value; }
    bool GetIsNeedAwlays() const { return isNeedAwlays; }
    void SetIsNeedAwlays(bool value) { isNeedAwlays = value; }
    float GetAutoRotationSpeedX() const { return autoRotationSpeedX; }
    void SetAutoRotationSpeedX(float value) { autoRotationSpeedX = value; }
    float GetLateCorrectTime() const { return lateCorrectTime; }
    void SetLateCorrectTime(float value) { lateCorrectTime = value; }
    bool GetStopCameraUpdate() const { return stopCameraUpdate; }
    void SetStopCameraUpdate(bool value) { stopCameraUpdate = value; }
    Vector2 GetAngle() const { return angle; }
    Handle<Transform> GetFocalPoint() const { return focalPoint; }

    void SetDistanceChangeCallback(DistanceCallback callback) { onDistanceChangeHandle = std::move(callback); }
    void SetAutoRotationAngle(float value) { AutoRotationAngle = value; }
    /// Kept for the scripts that call it; flying changes nothing here.
    void SetIsFlyState(bool) {}

    /// A gesture delta: `x` turns the yaw, `y` the pitch, or zooms while the pitch rests at its minimum.
    void Swipe(float x, float y, float swipeX = 0.0f, float swipeY = 0.0f, float swipeDis = 0.0f);
    void Pinch(float delta);
    void SwipeRotX(float swipeX);
    void SwipeRotY(float swipeY);
    void SwipeDis(float swipeDis);

    /// Follows the target at once, one smoothing step included.
    void SyncImmediate();
    /// Drops the lag of the turn.
    void SyncRotation();
    void MoveToTarget();
    void ChangeAngle(Vector2 newAngle);
    /// An empty object makes a new focal object and leaves the old one where it is; any other replaces the current
    /// focal object, which is destroyed.
    void CreateFocalPoint(const Handle<GameObject>& focalObject);
    void ClearFocalPoint() { focalPoint = {}; }
    void SetLimitRotationY(bool isLimit, float minimum, float maximum);
    void SetChangeSpeedRotation(int begin, int end, float speed1, float speed2);
    void ClearAutoSpeedRotaion() { autoSpeedRotation = false; }
    void ClampRotationAndDistance();
    void UpdateChangeSpeedRotation();

protected:
    ~FollowCameraCore() = default;

    /// The object that carries the follow camera.
    virtual Transform& GetRig() const = 0;
    virtual Handle<Camera> GetFollowCamera() const = 0;
    virtual Handle<Transform> MakeFocalPoint() = 0;
    virtual void DestroyFocalObject(Transform& focal) = 0;
    /// After each follow step.
    virtual void OnFollowed() {}

    /// Places the rig from the wanted angle and distance, before the first frame.
    void BeginFollow();
    void StepFrame();
    void StepLate();
    /// Frees the camera and stops the swing.
    void EndFollow();

private:
    bool IsFollowing() const;
    void RunDistanceCallback() const;
    void StepAutoRotation(Vector3 toTarget, Vector3 facingDirection);
    float GetAutoRotationSpeed(Vector3 toTarget, Vector3 facingDirection) const;
    void StepSwipeX(float dt);
    void StepSwipeY(float dt);
    void StepSwipeDis(float dt);
    void LimitYaw();
    /// Places the rig from the smoothed rotation and distance, above the ground.
    void Follow();
    Vector3 ClampAboveGround(Vector3 position);
};

}  // namespace Lightfoot
