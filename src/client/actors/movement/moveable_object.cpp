/*
 * Drives an actor that walks on the ground, flies at a set height or is handed to the jump
 * behaviour. Frame updates go to the walking step inherited from MoverCore, which calls back here
 * for the ground height and the end of each step. In light-body mode that end compares heights and
 * may switch on the ActorQingGong component, whose state reports come back through OnQingGongState
 * and set isOnGround again. While isOnGround is false, walking and turning orders are ignored, so
 * the landing report is what makes the actor walkable again.
 */
#include "client/actors/movement/moveable_object.h"

#include <array>

#include "client/shell/objects/game_layers.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

constexpr size_t kMaxHits = 8;

/// One buffer for every mover, since queries never overlap.
std::array<RaycastHit, kMaxHits> hits;

int GetBuildingMask() {
    return (1 << GameLayers::BigBuilding) | (1 << GameLayers::SmallBuilding);
}

}  // namespace

std::span<RaycastHit> MoveableObject::GetHitBuffer() const {
    return hits;
}

int MoveableObject::GetWaterMask() const {
    return 1 << GameLayers::Water;
}

float MoveableObject::GetWalkableHeight(Vector3 point) {
    return HeightByMask(1 << GameLayers::Walkable, point);
}

// Minus infinity from a cast means that nothing was hit, so walk falls back to the current height
// and roof to walk, and the result is finite wherever the actor's own height is. Outside a tunnel
// the higher surface wins. Inside one the nearer wins: at height 2, with a floor at 0 and a roof
// at 5, the distances are 2 and 3 and the floor is taken.
float MoveableObject::GetNearestHeight(Vector3 point) {
    const float current = GetTransform()->GetPosition().y;
    const float walkable = GetWalkableHeight(point);
    const float walk = walkable > -kInfinity ? walkable : current;
    const float building = HeightByMask(GetBuildingMask(), point);
    const float roof = building > -kInfinity ? building : walk;
    if (!enableQingGong || !ActorQingGong::IsTunnelArea(point)) {
        return roof >= walk ? roof : walk;
    }
    // In a tunnel the actor stays on the floor under a roof.
    return std::abs(roof - current) <= std::abs(walk - current) ? roof : walk;
}

float MoveableObject::GetGroundHeight(Vector3 point) {
    if (enableQingGong) {
        return GetNearestHeight(point);
    }
    const int mask = (1 << GameLayers::Walkable) | (checkBuilding ? GetBuildingMask() : 0);
    return HeightByMask(mask, point);
}

Vector3 MoveableObject::FinishStep(Vector3 current, Vector3 point) {
    if (!enableQingGong) {
        return FollowGround(current, point);
    }
    const float ground = GetNearestHeight(point);
    // From height 10 over ground at 8 the drop of 2 exceeds the limit of 1, so the step keeps
    // height 10, moves on in x and z, and leaves the descent to the jump. LeaveGround also drops
    // an arrival noted in this same step, so the move reports stopped and not reached.
    if (current.y - ground > kHeightDifference) {
        // The ground falls away: the jump behaviour takes the actor down.
        LeaveGround();
        GetQingGong().SetEnabled(true);
        return {point.x, current.y, point.z};
    }
    // A rise of more than 1 gives back the starting point, so the blocked step moves nothing.
    if (ground - current.y > kHeightDifference) {
        EndMove(kMoverBlocked);
        return current;
    }
    return Vector3{point.x, ground, point.z} + GetPlacementOffset();
}

void MoveableObject::Update() {
    StepFrame(Time::GetUnscaledDeltaTime());
}

void MoveableObject::LateUpdate() {
    if (!isFly || flyHeight <= 0.0f) {
        return;
    }
    const float ground = GetWalkableHeight(GetTransform()->GetPosition());
    if (ground == -kInfinity) {
        return;
    }
    // The ground can push flyHeight up but never pulls it down. With a minimum of 2 and a height
    // of 5, ground at 4 raises it to 6 with an offset of 2; over later ground at 0 the height
    // stays 6 and the offset grows to 6.
    flyHeight = std::max(flyHeight, ground + min_fly_height);
    SetFlyOffset({0.0f, flyHeight - ground, 0.0f});
}

// Steers a simple jump toward moveTarget, which SetQingGongTarget may change in flight. Only x and
// z count, so height differences do not weaken the push.
void MoveableObject::FixedUpdate() {
    if (isOnGround || !isSimpleJump || !qingGong) {
        return;
    }
    const Vector3 toTarget = moveTarget - GetTransform()->GetPosition();
    const Vector3 direction = Vector3{toTarget.x, 0.0f, toTarget.z}.Normalized();
    qingGong->AdjustMoveMent(direction.x, direction.z);
}

void MoveableObject::OnDestroy() {
    Object::Destroy(qingGong);
}

void MoveableObject::SetFlyOffset(Vector3 value) {
    fly_offset = value;
    Place(GetTransform()->GetPosition());
}

void MoveableObject::SetRotationOffset(Vector3 eulerAngles) {
    GetTransform()->SetEulerAngles(GetTransform()->GetEulerAngles() + eulerAngles);
}

void MoveableObject::SetRotationX(float degrees) {
    GetTransform()->SetEulerAngles({degrees, GetTransform()->GetEulerAngles().y, 0.0f});
}

void MoveableObject::SetIsFly(bool value) {
    if (value) {
        flyHeight = min_fly_height + GetWalkableHeight(GetTransform()->GetPosition());
    } else {
        flyHeight = 0.0f;
        SetFlyOffset({});
    }
    isFly = value;
}

void MoveableObject::SetJumpHorizonSpeed(float value) {
    jumpHorizonSpeed = value;
    if (enableQingGong) {
        GetQingGong().forwardSpeed = value;
    }
}

void MoveableObject::Reset() {
    // The setter comes first because, if water was being checked, it places the object again
    // without water while the offsets still hold. The assignments after it move nothing.
    SetCheckWater(false);
    ResetMover();
    enableQingGong = false;
    checkBuilding = false;
    isSimpleJump = false;
    isFly = false;
    flyHeight = 0.0f;
    fly_offset = {};
    stateCallBack = {};
    Object::Destroy(qingGong);
    // With the handle null, the next GetQingGong adds a new component, so no gravity or drag
    // setting of the old one carries over.
    qingGong = nullptr;
}

// Adds the jump component on first need. It starts disabled because setters such as SetDrag also
// come through here, and setting a value must not start a jump.
ActorQingGong& MoveableObject::GetQingGong() {
    if (!qingGong) {
        qingGong = GetGameObject()->AddComponent<ActorQingGong>();
        qingGong->SetEnabled(false);
        qingGong->SetStateChangeCallBack({this, &MoveableObject::OnQingGongState});
    }
    return *qingGong;
}

void MoveableObject::StartJump(ActorQingGongObject& asset, float progress) {
    ActorQingGong& jump = GetQingGong();
    jump.SetEnabled(true);
    // Copied at each start, since a speed set outside light-body mode was stored here without
    // reaching the component.
    jump.forwardSpeed = jumpHorizonSpeed;
    jump.AddJumpForce(asset, progress);
}

void MoveableObject::Jump(ActorQingGongObject& asset) {
    if (!enableQingGong) {
        return;
    }
    isSimpleJump = false;
    GetQingGong().SetEnabled(true);
    GetQingGong().autoJump = false;
    StartJump(asset, 0.0f);
}

void MoveableObject::SimpleJump(ActorQingGongObject& asset, Vector3 target, bool autoJump) {
    if (!enableQingGong) {
        return;
    }
    moveTarget = target;
    isSimpleJump = true;
    GetQingGong().SetEnabled(true);
    GetQingGong().autoJump = autoJump;
    StartJump(asset, 0.0f);
}

void MoveableObject::JumpFormAir(float height, Vector3 target, ActorQingGongObject& asset, float progress) {
    if (!enableQingGong) {
        return;
    }
    const Handle<Transform> transform = GetTransform();
    const Vector3 position = transform->GetPosition();
    transform->SetPosition({position.x, height, position.z});
    if (const std::optional<Quaternion> facing = FaceHorizontally(transform->GetPosition(), target)) {
        transform->SetRotation(*facing);
    }
    moveTarget = {target.x, height, target.z};
    isSimpleJump = true;
    StartJump(asset, progress);
    // The behaviour's state report may already have taken the actor off the ground during
    // StartJump; a second LeaveGround would send the stopped codes twice.
    if (isOnGround) {
        LeaveGround();
    }
}

void MoveableObject::ForceLanding() {
    if (enableQingGong && qingGong && qingGong->IsEnabled()) {
        qingGong->ForceLanding();
    }
}

void MoveableObject::StopQinggong() {
    // Does not ask for light-body mode, unlike ForceLanding, so a running jump can still be
    // stopped after the mode was switched off.
    if (qingGong && qingGong->IsEnabled()) {
        qingGong->StopQinggong();
    }
}

void MoveableObject::AdjustMoveMent(float forwardX, float forwardY) {
    if (enableQingGong && !isOnGround && qingGong) {
        qingGong->AdjustMoveMent(forwardX, forwardY);
    }
}

void MoveableObject::SetQingGongTarget(Vector3 target) {
    if (enableQingGong && isSimpleJump) {
        moveTarget = target;
    }
}

void MoveableObject::SetGravityMultiplier(float multiplier) {
    if (enableQingGong) {
        GetQingGong().m_GravityMultiplier = multiplier;
    }
}

void MoveableObject::SetDrag(float value) {
    if (enableQingGong) {
        GetQingGong().SetDrag(value);
    }
}

// Only the first airborne state leaves the ground; later ones find isOnGround false and are just
// passed on. The actor's own state is settled before the script's callback runs, so a move ordered
// on landing is accepted.
void MoveableObject::OnQingGongState(QingGongState state) {
    if (state == QingGongState::OnGround || state == QingGongState::Stop) {
        isOnGround = true;
        qingGong->SetEnabled(false);
    } else if (isOnGround) {
        LeaveGround();
    }
    if (const StateCallback callback = stateCallBack) {
        callback(state);
    }
}

void MoveableObject::Fields(FieldArchive& archive) {
    archive.Value("offset", offset);
    archive.Value("checkWater", checkWater);
    archive.Value("waterHeight", waterHeight);
    archive.Value("isWalkFree", isWalkFree);
    archive.Value("isFly", isFly);
    archive.Value("min_fly_height", min_fly_height);
    archive.Value("max_fly_height", max_fly_height);
    archive.Value("enableQingGong", enableQingGong);
    archive.Value("checkBuilding", checkBuilding);
    archive.Value("jumpHorizonSpeed", jumpHorizonSpeed);
    archive.Value("ignoreFixGroundHeight", ignoreFixGroundHeight);
    archive.Value("isKeepGroundH", isKeepGroundH);
}

void LockRotation::Update() {
    // Pitch and roll are set back to 0 on each update, and without a parent the rotation is left
    // alone.
    if (parentTransform) {
        // The quaternion's component stands in for an angle, as the content was made against.
        GetTransform()->SetRotation(Quaternion::Euler(0.0f, offY - parentTransform->GetRotation().y, 0.0f));
    }
}

void LockRotation::Fields(FieldArchive& archive) {
    archive.Value("parentTransform", parentTransform);
    archive.Value("offY", offY);
}

}  // namespace Lightfoot
