/*
 * Turns move and turn orders into one pose per frame. An order only stores a target and a speed;
 * StepFrame then advances the position, the rotation or both, writes the transform, and reports
 * arrivals last. Each step passes through the virtual FinishStep, where a host may end the move or
 * leave the ground, so the flags can change in the middle of a frame. Callbacks are copied to a
 * local before they are called, so one may replace itself while it runs.
 */
#include "client/actors/movement/mover_core.h"

#include <stdexcept>

#include "base/format.h"

namespace Lightfoot {
namespace {

constexpr float kRayStartHeight = 10'000.0f;
constexpr float kLeastTurnDegrees = 0.01f;
constexpr float kGreatestTurnDot = 0.999999f;
constexpr int kLayerCount = 32;

}  // namespace

// The hits are searched for the greatest height without relying on their order: 3 and 7 give 7.
// Since the ray starts far above the point, surfaces over it count too. Only as many hits as the
// buffer holds are looked at.
float CastGroundHeight(Vector3 point, int layerMask, std::span<RaycastHit> hits) {
    const Ray ray(point + Vector3{0.0f, kRayStartHeight, 0.0f}, Vector3::kDown);
    const int count = Physics::RaycastNonAlloc(ray, hits, kInfinity, layerMask);
    float height = -kInfinity;
    for (const RaycastHit& hit : hits.first(count)) {
        height = std::max(height, hit.point.y);
    }
    return height;
}

Quaternion TurnToward(Quaternion current, Quaternion target, float fraction, bool& reached) {
    const Quaternion turned = Quaternion::Slerp(current, target, fraction);
    reached = Quaternion::Angle(turned, target) < kLeastTurnDegrees ||
              std::abs(Quaternion::Dot(turned, target)) > kGreatestTurnDot;
    return reached ? target : turned;
}

std::optional<Quaternion> FaceHorizontally(Vector3 from, Vector3 to) {
    const Vector3 direction{to.x - from.x, 0.0f, to.z - from.z};
    if (direction.Normalized() == Vector3::kZero) {
        return std::nullopt;
    }
    return Quaternion::LookRotation(direction);
}

// A new order replaces a running one without a callback for the old one.
void MoverCore::MoveTo(Vector3 target, float speed) {
    if (!isOnGround) {
        return;
    }
    moveTarget = target;
    moveSpeed = speed;
    moving = true;
}

// Reports even when no move was running. The flag is cleared first, so a callback that orders a
// new move keeps it.
void MoverCore::StopMove() {
    moving = false;
    if (const CodeCallback callback = moveCallback) {
        callback(kMoverStopped);
    }
}

void MoverCore::RotateTo(Vector3 target, float speed) {
    if (!isOnGround) {
        return;
    }
    const std::optional<Quaternion> facing = FaceHorizontally(GetMovedTransform().GetPosition(), target);
    if (!facing) {
        return;
    }
    rotateTarget = *facing;
    rotateSpeed = speed;
    rotating = true;
}

void MoverCore::StopRotate() {
    rotating = false;
    if (const CodeCallback callback = rotateCallback) {
        callback(kMoverStopped);
    }
}

void MoverCore::SetPosition(Vector3 point) {
    if (isOnGround) {
        Place(point);
    }
}

void MoverCore::SetOffset(Vector3 value) {
    offset = value;
    if (isOnGround) {
        Place(GetMovedTransform().GetPosition());
    }
}

void MoverCore::SetRotation(Vector3 eulerAngles) {
    GetMovedTransform().SetRotation(Quaternion::Euler(eulerAngles));
}

void MoverCore::SetRotation(Quaternion rotation) {
    GetMovedTransform().SetRotation(rotation);
}

float MoverCore::Height(int layer, Vector3 position) {
    // The check must precede the shift, since shifting a 32-bit int by a negative count or by 32
    // or more is undefined.
    if (layer < 0 || layer >= kLayerCount) {
        throw std::out_of_range(Format("there is no layer {0}", layer));
    }
    return HeightByMask(1 << layer, position);
}

float MoverCore::HeightByMask(int layerMask, Vector3 position) {
    // Callers pass the origin to mean "here".
    const Vector3 point = IsWithinEpsilon(position, Vector3::kZero) ? GetMovedTransform().GetPosition() : position;
    return CastGroundHeight(point, layerMask, GetHitBuffer());
}

// Asking for a point can change isInWater and fire the water callback, so this is more than a
// query. With ground at 3, water at 5 and waterHeight 1, the depth of 2 counts as water and the
// result is 5; a waterHeight of 2 would not, as the depth must exceed it.
Vector3 MoverCore::FixToGround(Vector3 position) {
    if (ignoreFixGroundHeight) {
        return position;
    }
    float ground = GetGroundHeight(position);
    if (checkWater) {
        const float water = HeightByMask(GetWaterMask(), position);
        // Water without ground gives an infinite depth and counts. With neither, the difference is
        // not a number, the comparison is false, and the object is out of water.
        const bool inWater = water - ground > waterHeight;
        if (inWater != isInWater) {
            // Set before the call, so the callback reads the new state and a placement it orders
            // does not report the same change again.
            isInWater = inWater;
            if (const WaterCallback callback = enterWaterCallBack) {
                callback(inWater);
            }
        }
        if (inWater) {
            ground = water;
        }
    }
    if (ground > -kInfinity) {
        position.y = ground;
    } else if (KeepsHeightWithoutGround()) {
        position.y = GetMovedTransform().GetPosition().y;
    }
    return position;
}

void MoverCore::SetCheckWater(bool value) {
    if (value == checkWater) {
        return;
    }
    checkWater = value;
    Place(GetMovedTransform().GetPosition());
}

void MoverCore::SetWaterHeight(float value) {
    if (value == waterHeight) {
        return;
    }
    waterHeight = value;
    if (checkWater) {
        Place(GetMovedTransform().GetPosition());
    }
}

void MoverCore::SetEnterWaterCallBack(WaterCallback callback) {
    enterWaterCallBack = std::move(callback);
    if (const WaterCallback current = enterWaterCallBack) {
        current(isInWater);
    }
}

void MoverCore::Place(Vector3 point) {
    GetMovedTransform().SetPosition(FixToGround(point) + GetPlacementOffset());
}

void MoverCore::StepFrame(float unscaledDeltaTime) {
    if (!isOnGround || (!moving && !rotating)) {
        return;
    }
    Transform& transform = GetMovedTransform();
    const bool wasTurning = rotating;
    if (moving && wasTurning) {
        const Vector3 position = DoPosition(transform.GetPosition(), unscaledDeltaTime);
        // A light-body step may have left the ground, which ends the turn too.
        const Quaternion rotation =
            rotating ? DoRotation(transform.GetRotation(), unscaledDeltaTime) : transform.GetRotation();
        transform.SetPositionAndRotation(position, rotation);
    } else if (moving) {
        transform.SetPosition(DoPosition(transform.GetPosition(), unscaledDeltaTime));
    } else {
        transform.SetRotation(DoRotation(transform.GetRotation(), unscaledDeltaTime));
    }
    RunArrivals();
}

// Both callbacks are picked and both flags cleared before either runs. Otherwise a move callback
// that sets another turn callback would redirect a turn that has already finished.
void MoverCore::RunArrivals() {
    const CodeCallback arrived = std::exchange(hasArrived, false) ? moveCallback : CodeCallback();
    const CodeCallback faced = std::exchange(hasFaced, false) ? rotateCallback : CodeCallback();
    if (arrived) {
        arrived(kMoverReached);
    }
    if (faced) {
        faced(kMoverReached);
    }
}

Vector3 MoverCore::DoPosition(Vector3 current, float deltaTime) {
    Vector3 direction = moveTarget - current;
    if (!ignoreFixGroundHeight) {
        direction.y = 0.0f;
    }
    const Vector3 unit = direction.Normalized();
    const Vector3 step = unit * (deltaTime * moveSpeed);
    // A step that would reach or pass the target ends on it: with 0.3 left, speed 6 over 0.1
    // seconds gives 0.6, so the move ends at the target and does not overshoot.
    Vector3 point = current + step;
    // Closer than a direction can be told, the step would be nothing, and the mover would never arrive.
    if (direction.SqrMagnitude() <= step.SqrMagnitude() || unit == Vector3::kZero) {
        point = moveTarget;
        moving = false;
        hasArrived = true;
    }
    return FinishStep(current, point);
}

Vector3 MoverCore::FinishStep(Vector3 current, Vector3 point) {
    return FollowGround(current, point);
}

Vector3 MoverCore::FollowGround(Vector3 current, Vector3 point) {
    if (isWalkFree) {
        if (IsWithinEpsilon(point, moveTarget)) {
            point.y = current.y;
        }
        return point;
    }
    // The offset is added after the ground height is found, so it lifts the object above the
    // ground and does not change the height found.
    return FixToGround(point) + GetPlacementOffset();
}

Quaternion MoverCore::DoRotation(Quaternion current, float deltaTime) {
    bool reached = false;
    const Quaternion rotation = TurnToward(current, rotateTarget, deltaTime * rotateSpeed, reached);
    if (reached) {
        rotating = false;
        hasFaced = true;
    }
    return rotation;
}

void MoverCore::EndMove(int code) {
    moving = false;
    // The step being ended may already have noted an arrival; clearing it keeps a move blocked on
    // its last step from reporting reached as well.
    hasArrived = false;
    if (const CodeCallback callback = moveCallback) {
        callback(code);
    }
}

// All flags change before the callbacks run, so a move or turn that they order is ignored, the
// object being off the ground.
void MoverCore::LeaveGround() {
    isOnGround = false;
    moving = false;
    rotating = false;
    hasArrived = false;
    hasFaced = false;
    const CodeCallback moved = moveCallback;
    const CodeCallback turned = rotateCallback;
    if (moved) {
        moved(kMoverStopped);
    }
    if (turned) {
        turned(kMoverStopped);
    }
}

// Drops the callbacks without calling them and leaves the transform where it is. The water
// settings are left to the hosts, which clear them in their own way.
void MoverCore::ResetMover() {
    moving = false;
    rotating = false;
    hasArrived = false;
    hasFaced = false;
    moveCallback = {};
    rotateCallback = {};
    enterWaterCallBack = {};
    isInWater = false;
    isOnGround = true;
    offset = {};
    isKeepGroundH = false;
}

}  // namespace Lightfoot
