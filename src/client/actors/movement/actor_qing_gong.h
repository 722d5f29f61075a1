#pragma once

#include <memory>
#include <optional>

#include "base/event.h"
#include "engine/assets/asset.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace Vellum {
class PhysicsMaterial;
class Rigidbody;
}  // namespace Vellum

namespace Lightfoot {

class GridFindWay;

/// The phases of a light-body jump, as the mover and the scripts hear them.
LIGHTFOOT_ENUM(QingGongState, int32_t, None, Up, Down, ReadyToGround, OnGround, Stop);

/// The two curves of a jump: vertical and horizontal speed over the jump's time, in units a second.
class ActorQingGongObject final : public Asset {
    VELLUM_CLASS(ActorQingGongObject, Asset)
public:
    /// The later last key of the enabled curves, worked out once.
    float GetTime();

    AnimationCurve verticalCurve;
    AnimationCurve horizonCurve;
    bool enableVerticalCurve = true;
    bool enableHorizonCurve = true;

private:
    void Fields(FieldArchive& archive) override;

    float time = 0.0f;
};

/// Runs a light-body jump at each physics step on a rigid body of its own: the curves' rise and forward speed, then a
/// fall under gravity that is steered, kept inside the walk grid, and landed. It is switched on for a jump and off on
/// landing by MoveableObject, which owns it; the body lives only while it is on. Main thread only.
class ActorQingGong final : public Behaviour {
    VELLUM_CLASS(ActorQingGong, Behaviour)
public:
    using StateCallback = Delegate<void(QingGongState)>;

    /// The walk grid of the present map, and how world points fall into its cells; shared by all actors.
    static void SetGridFindWay(std::shared_ptr<GridFindWay> grid);
    static void SetLogicMap(int originX, int originY, int cellWidth, int cellHeight);
    static bool IsValidArea(Vector3 position);
    static bool IsBorder(Vector3 position);
    static bool IsTunnelArea(Vector3 position);
    static void OnGameStop();

    /// Starts the curves at `progress` of the asset's time.
    void AddJumpForce(ActorQingGongObject& asset, float progress);
    /// Once a jump: drops fast, without steering or forward speed.
    void ForceLanding();
    /// Back to where the jump began, at once.
    void StopQinggong();
    void AdjustMoveMent(float forwardX, float forwardY);
    void SetStateChangeCallBack(StateCallback callback) { stateCallBack = std::move(callback); }
    float GetDrag() const { return drag; }
    void SetDrag(float value);

    float forwardSpeed = 0.0f;
    float m_GravityMultiplier = 1.0f;
    float turnSpeed = 1000.0f;
    /// Ignores border cells, but ends forward motion at the edge of the walkable cells.
    bool autoJump = false;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    void PrepareRigidbody();
    bool IsCurveRunning() const { return verticalCurve || horizonCurve; }
    /// Whether the fall ended this step.
    bool StepFall(float deltaTime);
    void CheckGround();
    void ApplyGravity();
    void Turn(float deltaTime);
    void ApplyForwardSpeed(float deltaTime);
    void ApplyVerticalSpeed();
    void UpdateState();
    void Land();
    void Report(QingGongState state);
    /// The running curve's value, dropping the curve once its last key is reached.
    float EvaluateCurve(std::optional<AnimationCurve>& curve) const;
    Vector3 GetReturnPosition() const;

    float drag = 0.0f;
    Handle<Rigidbody> m_Rigidbody;
    /// Switched off and destroyed, but still on the object until the frame ends.
    Handle<Rigidbody> dyingBody;
    /// Made with the first body and kept for the next.
    Handle<PhysicsMaterial> slideMaterial;
    StateCallback stateCallBack;
    bool m_IsGrounded = true;
    float m_GroundCheckDistance = 0.3f;
    QingGongState curState = QingGongState::None;
    Vector3 inputDir;
    std::optional<AnimationCurve> verticalCurve;
    std::optional<AnimationCurve> horizonCurve;
    float stuckTimer = 0.0f;
    float timer = 0.0f;
    bool isForceLand = false;
    /// Where the last jump began on a free cell, or, before any, where the behaviour was switched on.
    std::optional<Vector3> lastValidPos;
    Vector3 switchedOnPosition;
    float downTimer = 0.0f;
    float lastFallingSpeed = 0.0f;
    bool readyToGround = false;
};

}  // namespace Lightfoot
