#pragma once

#include "client/actors/movement/actor_qing_gong.h"
#include "client/actors/movement/mover_core.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

/// Walks and turns an actor for the scripts, keeps it on the ground found by rays cast down, follows water when
/// asked, keeps a flyer above the ground, and hands the actor to the light-body jump when a jump is ordered or the
/// ground falls away. Walking uses unscaled time. Main thread only.
class MoveableObject final : public Behaviour, public MoverCore {
    VELLUM_CLASS(MoveableObject, Behaviour)
public:
    using StateCallback = ActorQingGong::StateCallback;

    /// The largest step up or down that light-body mode walks over.
    static constexpr float kHeightDifference = 1.0f;

    void SetFlyOffset(Vector3 value);
    void SetRotationOffset(Vector3 eulerAngles);
    void SetRotationX(float degrees);
    bool GetIsFly() const { return isFly; }
    void SetIsFly(bool value);
    float GetFlyHeight() const { return flyHeight; }
    void SetFlyHeight(float value) { flyHeight = value; }
    float GetMinFlyHeight() const { return min_fly_height; }
    void SetMinFlyHeight(float value) { min_fly_height = value; }
    float GetMaxFlyHeight() const { return max_fly_height; }
    void SetMaxFlyHeight(float value) { max_fly_height = value; }
    float GetJumpHorizonSpeed() const { return jumpHorizonSpeed; }
    void SetJumpHorizonSpeed(float value);

    /// Everything off and cleared; the jump behaviour goes.
    void Reset();

    // Light-body jumps. All but the last five do nothing outside light-body mode.
    void Jump(ActorQingGongObject& asset);
    void SimpleJump(ActorQingGongObject& asset, Vector3 target, bool autoJump);
    void JumpFormAir(float height, Vector3 target, ActorQingGongObject& asset, float progress);
    void ForceLanding();
    void StopQinggong();
    void AdjustMoveMent(float forwardX, float forwardY);
    void SetQingGongTarget(Vector3 target);
    void SetGravityMultiplier(float multiplier);
    void SetDrag(float value);
    void SetStateChangeCallBack(StateCallback callback) { stateCallBack = std::move(callback); }
    static void SetGridFindWay(std::shared_ptr<GridFindWay> grid) { ActorQingGong::SetGridFindWay(std::move(grid)); }
    static void SetLogicMap(int originX, int originY, int cellWidth, int cellHeight) {
        ActorQingGong::SetLogicMap(originX, originY, cellWidth, cellHeight);
    }
    bool IsTunnelArea(Vector3 position) const { return enableQingGong && ActorQingGong::IsTunnelArea(position); }

    /// Include the building layers in the ground outside light-body mode.
    bool checkBuilding = false;

private:
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    Transform& GetMovedTransform() const override { return *GetOwner().GetTransform(); }
    std::span<RaycastHit> GetHitBuffer() const override;
    float GetGroundHeight(Vector3 point) override;
    int GetWaterMask() const override;
    bool KeepsHeightWithoutGround() const override { return isKeepGroundH && !enableQingGong; }
    Vector3 GetPlacementOffset() const override { return offset + fly_offset; }
    Vector3 FinishStep(Vector3 current, Vector3 point) override;

    /// The ground of light-body mode: walkable or building, whichever suits a tunnel.
    float GetNearestHeight(Vector3 point);
    float GetWalkableHeight(Vector3 point);
    ActorQingGong& GetQingGong();
    /// Starts a jump of the behaviour, switching it on.
    void StartJump(ActorQingGongObject& asset, float progress);
    void OnQingGongState(QingGongState state);

    Vector3 fly_offset;
    bool isFly = false;
    float flyHeight = 0.0f;
    float min_fly_height = 2.0f;
    float max_fly_height = 120.0f;
    float jumpHorizonSpeed = 5.0f;
    bool isSimpleJump = false;
    Handle<ActorQingGong> qingGong;
    StateCallback stateCallBack;
};

/// Holds an object's yaw fixed against its parent's.
class LockRotation final : public Behaviour {
    VELLUM_CLASS(LockRotation, Behaviour)
public:
    void SetParentTransform(Handle<Transform> value) { parentTransform = std::move(value); }
    void SetOffY(float degrees) { offY = degrees; }

private:
    void Update() override;
    void Fields(FieldArchive& archive) override;

    Handle<Transform> parentTransform;
    float offY = 0.0f;
};

}  // namespace Lightfoot
