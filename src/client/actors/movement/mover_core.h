#pragma once

#include <span>

#include "base/event.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

namespace Lightfoot {

/// The codes that move and turn callbacks receive.
enum MoverCode : int {
    kMoverStopped = 0,
    kMoverReached = 1,
    /// Only for moves in light-body mode: a step higher than the mover may walk over.
    kMoverBlocked = 2,
};

/// The height of the highest of the nearest hits of a ray cast straight down from 10,000 above the point, or minus
/// infinity. The hits go into the caller's buffer, so a query allocates nothing.
float CastGroundHeight(Vector3 point, int layerMask, std::span<RaycastHit> hits);

/// One frame of an easing turn: a spherical step of `fraction` toward the target. Sets `reached`, and then gives the
/// target itself, once the two are less than a hundredth of a degree apart.
Quaternion TurnToward(Quaternion current, Quaternion target, float fraction, bool& reached);

/// The facing of a horizontal direction, when it has one.
std::optional<Quaternion> FaceHorizontally(Vector3 from, Vector3 to);

/// The walking, turning, ground and water rules that the engine's mover and the RGUI mover share. Each host gives the
/// transform that is moved, its ground and water queries and its placement offset, and calls StepFrame once a frame.
/// Main thread only.
class MoverCore {
public:
    using CodeCallback = Delegate<void(int)>;
    using WaterCallback = Delegate<void(bool)>;

    /// Ignored while off the ground.
    void MoveTo(Vector3 target, float speed);
    void StopMove();
    /// Faces the target's horizontal direction. Ignored while off the ground, and for a target right above or below.
    void RotateTo(Vector3 target, float speed);
    void StopRotate();
    void SetMoveCallback(CodeCallback callback) { moveCallback = std::move(callback); }
    void SetRotateCallback(CodeCallback callback) { rotateCallback = std::move(callback); }
    bool GetIsRotating() const { return rotating; }

    /// Puts the object on the ground below the point, with the offsets. Ignored while off the ground.
    void SetPosition(Vector3 point);
    /// Places the object again at its point while on the ground.
    void SetOffset(Vector3 value);
    Vector3 GetOffset() const { return offset; }
    float GetOffsetY() const { return offset.y; }
    void SetRotation(Vector3 eulerAngles);
    void SetRotation(Quaternion rotation);

    /// The ground height at a point on one layer, or minus infinity; the origin stands for the object's own point.
    /// Throws for a layer that does not exist.
    float Height(int layer, Vector3 position);
    float HeightByMask(int layerMask, Vector3 position);
    /// The point on the ground or the water below it, by the present rules.
    Vector3 FixToGround(Vector3 position);

    bool GetCheckWater() const { return checkWater; }
    void SetCheckWater(bool value);
    float GetWaterHeight() const { return waterHeight; }
    void SetWaterHeight(float value);
    bool IsInWater() const { return isInWater; }
    /// Also calls the callback at once with the present state.
    void SetEnterWaterCallBack(WaterCallback callback);
    void SetIsKeepGroundH(bool value) { isKeepGroundH = value; }
    bool IsOnGround() const { return isOnGround; }

    /// Straight lines without ground following or offsets.
    bool isWalkFree = false;
    /// Never changes the height to the ground; moving then follows the target's height too.
    bool ignoreFixGroundHeight = false;
    bool enableQingGong = false;

protected:
    MoverCore() = default;
    ~MoverCore() = default;

    virtual Transform& GetMovedTransform() const = 0;
    virtual std::span<RaycastHit> GetHitBuffer() const = 0;
    /// The ground under a point before water is considered, or minus infinity.
    virtual float GetGroundHeight(Vector3 point) = 0;
    virtual int GetWaterMask() const = 0;
    /// Whether a point without ground keeps the object's own height.
    virtual bool KeepsHeightWithoutGround() const { return isKeepGroundH; }
    /// Added to every placement.
    virtual Vector3 GetPlacementOffset() const { return offset; }
    /// Where one frame's step ends, given where it starts and the point that the walk reached.
    virtual Vector3 FinishStep(Vector3 current, Vector3 point);

    /// One frame of walking and turning; only while on the ground.
    void StepFrame(float unscaledDeltaTime);
    /// The ground rule of a walk's step outside light-body mode.
    Vector3 FollowGround(Vector3 current, Vector3 point);
    /// Moving and turning end, with code 0 to both callbacks.
    void LeaveGround();
    /// Ends a move with a code, as a walk's arrival, a block or a stop does.
    void EndMove(int code);
    void Place(Vector3 point);
    /// Clears what both hosts clear on Reset.
    void ResetMover();

    bool rotating = false;
    Quaternion rotateTarget = Quaternion::kIdentity;
    float rotateSpeed = 0.0f;
    CodeCallback rotateCallback;
    bool moving = false;
    Vector3 moveTarget;
    float moveSpeed = 0.0f;
    CodeCallback moveCallback;
    Vector3 offset;
    bool checkWater = false;
    float waterHeight = 0.0f;
    bool isInWater = false;
    WaterCallback enterWaterCallBack;
    bool isOnGround = true;
    bool isKeepGroundH = false;

private:
    Vector3 DoPosition(Vector3 current, float deltaTime);
    Quaternion DoRotation(Quaternion current, float deltaTime);
    void RunArrivals();

    // Arrivals are reported once the frame's pose is set, since a callback may order the next move.
    bool hasArrived = false;
    bool hasFaced = false;
};

}  // namespace Lightfoot
