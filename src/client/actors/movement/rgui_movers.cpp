/*
 * Runs two movers for RGUI objects, both updated only while enabled in the node tree.
 * RGUIMoveableObject supplies layers and a hit buffer to MoverCore and leaves the walking to it.
 * RGUIFightSceneObj casts no rays: it slides along a straight line by elapsed share of a travel
 * time worked out when the move is ordered. Both set the pose first and call back afterwards, with
 * the same codes.
 */
#include "client/actors/movement/rgui_movers.h"

#include <array>

#include "client/rgui/core/components/rgui_runners.h"
#include "client/shell/objects/game_layers.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

constexpr size_t kMaxHits = 8;

/// Separate from the engine mover's, and as shared among RGUI movers.
std::array<RaycastHit, kMaxHits> hits;

// Left squared because the distances are mostly compared with each other, which needs no root.
float SquaredHorizontalDistance(Vector3 from, Vector3 to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    return dx * dx + dz * dz;
}

void Report(const MoverCore::CodeCallback& callback, int code) {
    if (const MoverCore::CodeCallback call = callback) {
        call(code);
    }
}

}  // namespace

std::span<RaycastHit> RGUIMoveableObject::GetHitBuffer() const {
    return hits;
}

float RGUIMoveableObject::GetGroundHeight(Vector3 point) {
    return HeightByMask(1 << RGameLayers::Walkable, point);
}

int RGUIMoveableObject::GetWaterMask() const {
    return 1 << RGameLayers::Water;
}

// Assigns checkWater directly, without the setter, so a reset does not place the object again.
void RGUIMoveableObject::Reset() {
    ResetMover();
    rotateTarget = Quaternion::kIdentity;
    rotateSpeed = 0.0f;
    moveTarget = {};
    moveSpeed = 0.0f;
    checkWater = false;
    waterHeight = 0.0f;
    ignoreFixGroundHeight = false;
    isWalkFree = false;
    enableQingGong = false;
}

void RGUIMoveableObject::Release() {
    RGUICom::Release();
    Reset();
}

void RGUIMoveableObject::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
}

void RGUIMoveableObject::OnDisableInNodeTree() {
    // Only the updates stop here; a move or turn under way keeps its state and goes on once the
    // object is enabled again.
    RGUIRunners::RemoveUpdate(this);
}

void RGUIMoveableObject::OnUpdate() {
    StepFrame(Time::GetUnscaledDeltaTime());
}

// Fixes the start and the duration, so a move of 10 at speed 5 takes 2 seconds of curveTime.
// Heights are zeroed to keep the line level. A new order restarts the clock from the present
// position.
void RGUIFightSceneObj::MoveTo(Vector3 target, float speed) {
    const Vector3 position = GetTransform()->GetPosition();
    moveTarget = {target.x, 0.0f, target.z};
    moveSpeed = speed;
    curveTime = 0.0f;
    curveStartPos = {position.x, 0.0f, position.z};
    moving = true;
    // A move to where the object stands takes no time, whatever the speed, and 0 / 0 would be no number.
    const float distance = std::sqrt(SquaredHorizontalDistance(curveStartPos, moveTarget));
    curveAllTime = distance == 0.0f ? 0.0f : distance / speed;
}

void RGUIFightSceneObj::StopMove() {
    moving = false;
    Report(moveCallback, kMoverStopped);
}

void RGUIFightSceneObj::RotateTo(Vector3 target, float speed, bool isImmediately) {
    const std::optional<Quaternion> facing = FaceHorizontally(GetTransform()->GetPosition(), target);
    // Without a horizontal direction nothing is reported, and a turn already running goes on.
    if (!facing) {
        return;
    }
    if (isImmediately) {
        GetTransform()->SetRotation(*facing);
        // Ends a gradual turn still under way, which would otherwise pull the object back toward
        // its old target.
        rotating = false;
        Report(rotateCallback, kMoverReached);
        return;
    }
    rotateTarget = *facing;
    rotateSpeed = speed;
    rotating = true;
}

void RGUIFightSceneObj::StopRotate() {
    rotating = false;
    Report(rotateCallback, kMoverStopped);
}

void RGUIFightSceneObj::SetOffset(Vector3 value) {
    offset = value;
    const Vector3 position = GetTransform()->GetPosition();
    GetTransform()->SetPosition({position.x, fixY, position.z});
}

void RGUIFightSceneObj::SetPosition(Vector3 point) {
    GetTransform()->SetPosition(WithOffset(point));
}

void RGUIFightSceneObj::SetRotation(Vector3 eulerAngles) {
    GetTransform()->SetRotation(Quaternion::Euler(eulerAngles));
}

void RGUIFightSceneObj::SetRotation(Quaternion rotation) {
    GetTransform()->SetRotation(rotation);
}

// Callbacks are dropped without a call. The targets and speeds may stay, since nothing reads them
// until a new order sets them.
void RGUIFightSceneObj::Clear() {
    moving = false;
    rotating = false;
    offset = {};
    moveCallback = {};
    rotateCallback = {};
    curveTime = 0.0f;
    curveAllTime = 0.0f;
    curveHeight = 0.0f;
    curveStartPos = {};
}

void RGUIFightSceneObj::Reset() {
    Clear();
}

void RGUIFightSceneObj::Release() {
    Reset();
    RGUICom::Release();
}

void RGUIFightSceneObj::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
}

void RGUIFightSceneObj::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
}

Vector3 RGUIFightSceneObj::DoPosition(Vector3 current, bool& arrived) {
    // A move of no length arrives on the first update, before the division by its zero duration.
    if (curveAllTime == 0.0f) {
        moving = false;
        arrived = true;
        return WithOffset(moveTarget);
    }
    // Each update adds the same fixed amount, so progress follows the number of updates and not
    // their length, unlike the turn, which uses unscaled frame time.
    curveTime += Time::kFixedDeltaTime;
    const float t = Clamp01(curveTime / curveAllTime);
    const Vector3 along = curveStartPos + (moveTarget - curveStartPos) * t;
    const float toAlong = SquaredHorizontalDistance(current, along);
    Vector3 result = along;
    // Arrival is when the target is no farther than the next point on the line. Going from 0 to 10
    // and standing at 9.5, t of 1 puts that point at 10, both squared distances are 0.25, and the
    // move ends.
    if (toAlong >= SquaredHorizontalDistance(current, moveTarget) || toAlong == 0.0f) {
        moving = false;
        arrived = true;
        result = moveTarget;
    }
    return WithOffset(result);
}

void RGUIFightSceneObj::OnUpdate() {
    if (!moving && !rotating) {
        return;
    }
    const Handle<Transform> transform = GetTransform();
    bool arrived = false;
    bool faced = false;
    if (moving) {
        transform->SetPosition(DoPosition(transform->GetPosition(), arrived));
    }
    if (rotating) {
        transform->SetRotation(
            TurnToward(transform->GetRotation(), rotateTarget, Time::GetUnscaledDeltaTime() * rotateSpeed, faced));
        rotating = !faced;
    }
    // Both callbacks are chosen before either runs, so a move callback that replaces the turn
    // callback does not affect this frame's report.
    const CodeCallback moved = arrived ? moveCallback : CodeCallback();
    const CodeCallback turned = faced ? rotateCallback : CodeCallback();
    if (moved) {
        moved(kMoverReached);
    }
    if (turned) {
        turned(kMoverReached);
    }
}

}  // namespace Lightfoot
