/*
 * Drives an actor's airborne movement by writing the velocity of a rigid body, which is set up on
 * enabling and discarded on disabling. AddJumpForce loads the curves and the start time;
 * FixedUpdate then checks for landing, probes the ground and applies gravity, steering, forward
 * speed and vertical speed in that order, each step building on the velocity left by the one
 * before. A static logic map, shared by all actors, tells which cells are open or border. Changes
 * of phase reach the owner through stateCallBack.
 */
#include "client/actors/movement/actor_qing_gong.h"

#include <cmath>

#include "base/state_text.h"
#include "client/actors/movement/grid_find_way.h"
#include "client/shell/objects/game_layers.h"
#include "engine/animation/animator/animator.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

constexpr float kStuckSpeed = 0.5f;
constexpr float kStuckSeconds = 1.0f;
constexpr float kVoidSeconds = 3.0f;
constexpr float kVoidRayDepth = 2.0f;
constexpr float kVoidRayLength = 1000.0f;
/// Every layer except the engine's ignore-ray-cast layer.
constexpr int kAllButIgnoreRaycast = -5;
constexpr float kNearGroundDistance = 3.0f;
constexpr float kGroundRayLift = 0.1f;
constexpr float kForcedFallSpeed = -10.0f;
constexpr float kForcedGravityFactor = 4.0f;
constexpr float kLeastSteering = 0.01f;
constexpr float kBorderProbeStep = 0.5f;

/// The map that all jumps test their cells against.
struct LogicMap {
    std::shared_ptr<GridFindWay> grid;
    int originX = 0;
    int originY = 0;
    int cellWidth = 0;
    int cellHeight = 0;
};

/// The service's state: the map of the scene, which a stop forgets.
LogicMap logicMap;
// The predicate tells whether the map is back in its initial state. It tests the fields one by
// one, so a field added to LogicMap must be added here too.
const Base::ServiceStates::Entry entry{"ActorQingGong", logicMap, [] {
                                           return !logicMap.grid && logicMap.originX == 0 && logicMap.originY == 0 &&
                                                  logicMap.cellWidth == 0 && logicMap.cellHeight == 0;
                                       }};

/// A world point's cell, while there is a grid to look in. A map of no cell size is as good as none.
std::optional<std::pair<int, int>> FindCell(Vector3 position) {
    if (!logicMap.grid || logicMap.cellWidth == 0 || logicMap.cellHeight == 0) {
        return std::nullopt;
    }
    // With an origin of 100 and cells 2 wide, an x of 106 falls in cell 3. The map's second axis
    // is the world's z.
    return std::pair(ToInt((position.x - logicMap.originX) / logicMap.cellWidth),
                     ToInt((position.z - logicMap.originY) / logicMap.cellHeight));
}

float GetLastKeyTime(const AnimationCurve& curve) {
    return curve.keys.empty() ? 0.0f : curve.keys.back().time;
}

Vector3 Horizontal(Vector3 vector) {
    return {vector.x, 0.0f, vector.z};
}

}  // namespace

float ActorQingGongObject::GetTime() {
    // Zero marks a length not yet worked out. Once it is cached, later changes to the curves or
    // their switches no longer alter it. Curves ending at 0.8 and 1.2 give 1.2.
    if (time == 0.0f) {
        const float vertical = enableVerticalCurve ? GetLastKeyTime(verticalCurve) : 0.0f;
        const float horizontal = enableHorizonCurve ? GetLastKeyTime(horizonCurve) : 0.0f;
        time = std::max(vertical, horizontal);
    }
    return time;
}

void ActorQingGongObject::Fields(FieldArchive& archive) {
    archive.Value("verticalCurve", verticalCurve);
    archive.Value("horizonCurve", horizonCurve);
    archive.Value("enableVerticalCurve", enableVerticalCurve);
    archive.Value("enableHorizonCurve", enableHorizonCurve);
}

void ActorQingGong::SetGridFindWay(std::shared_ptr<GridFindWay> grid) {
    logicMap.grid = std::move(grid);
}

void ActorQingGong::SetLogicMap(int originX, int originY, int cellWidth, int cellHeight) {
    logicMap.originX = originX;
    logicMap.originY = originY;
    logicMap.cellWidth = cellWidth;
    logicMap.cellHeight = cellHeight;
}

bool ActorQingGong::IsValidArea(Vector3 position) {
    // Without a usable map this is false everywhere, so no position is recorded as valid and
    // GetReturnPosition falls back on the place where the component was enabled. IsBorder is false
    // as well, so no border stops the actor.
    const auto cell = FindCell(position);
    return cell && !logicMap.grid->IsBlock(cell->first, cell->second);
}

bool ActorQingGong::IsBorder(Vector3 position) {
    const auto cell = FindCell(position);
    return cell && logicMap.grid->IsBorder(cell->first, cell->second);
}

bool ActorQingGong::IsTunnelArea(Vector3 position) {
    const auto cell = FindCell(position);
    return cell && logicMap.grid->IsTunnelArea(cell->first, cell->second);
}

void ActorQingGong::OnGameStop() {
    logicMap = {};
}

void ActorQingGong::SetDrag(float value) {
    // The value is kept even without a body, because PrepareRigidbody applies it to the next one.
    drag = value;
    if (m_Rigidbody) {
        m_Rigidbody->drag = value;
    }
}

void ActorQingGong::OnEnable() {
    curState = QingGongState::None;
    stuckTimer = 0.0f;
    downTimer = 0.0f;
    lastFallingSpeed = 0.0f;
    isForceLand = false;
    autoJump = false;
    readyToGround = false;
    inputDir = {};
    switchedOnPosition = GetTransform()->GetPosition();
    if (const Handle<Animator> animator = GetGameObject()->GetComponent<Animator>()) {
        // The animator has to go on running while the actor is out of view.
        animator->cullingMode = AnimatorCullingMode::AlwaysAnimate;
    }
    PrepareRigidbody();
}

void ActorQingGong::OnDestroy() {
    Object::Destroy(slideMaterial);
}

void ActorQingGong::OnDisable() {
    // The body goes at the end of the frame; until then it must neither move the actor nor serve the next jump.
    if (m_Rigidbody) {
        m_Rigidbody->SetEnabled(false);
        Object::Destroy(m_Rigidbody);
    }
    // The old body is remembered so that enabling again within the same frame can tell it from a
    // live one.
    dyingBody = std::exchange(m_Rigidbody, nullptr);
}

void ActorQingGong::PrepareRigidbody() {
    for (const Handle<Rigidbody>& body : GetGameObject()->GetComponents<Rigidbody>()) {
        // There is no break, so of several live bodies the last one is taken.
        if (body != dyingBody) {
            m_Rigidbody = body;
        }
    }
    if (!m_Rigidbody) {
        m_Rigidbody = GetGameObject()->AddComponent<Rigidbody>();
    }
    // The engine's gravity is off because ApplyGravity adds its own, and only while no vertical
    // curve sets the height speed.
    m_Rigidbody->useGravity = false;
    m_Rigidbody->interpolate = true;
    m_Rigidbody->drag = drag;
    // Nothing to stick to a wall or bounce off it: the actor slides along.
    if (const Handle<Collider> collider = GetGameObject()->GetComponentInChildren<Collider>()) {
        // The material is created once, reused for later jumps and destroyed with the component.
        if (!slideMaterial) {
            slideMaterial = Object::Create<PhysicsMaterial>();
            slideMaterial->dynamicFriction = 0.0f;
            slideMaterial->staticFriction = 0.0f;
            slideMaterial->bounciness = 0.0f;
            slideMaterial->frictionCombine = PhysicsMaterialCombine::Multiply;
            slideMaterial->bounceCombine = PhysicsMaterialCombine::Multiply;
        }
        collider->SetMaterial(slideMaterial);
    }
}

void ActorQingGong::AddJumpForce(ActorQingGongObject& asset, float progress) {
    verticalCurve = asset.enableVerticalCurve ? std::optional(asset.verticalCurve) : std::nullopt;
    horizonCurve.reset();
    if (asset.enableHorizonCurve) {
        // A jump with its own horizontal curve drops the steering left from before; AdjustMoveMent
        // can set it again during the jump.
        inputDir = {};
        horizonCurve = asset.horizonCurve;
    }
    // The start is moved into the past to enter the jump part way: for a length of 1.2 s and a
    // progress of 0.5, the curves are first read at about 0.6 s.
    timer = Time::GetFixedTime() - asset.GetTime() * progress;
    stuckTimer = 0.0f;
    lastFallingSpeed = 0.0f;
    readyToGround = false;
    curState = QingGongState::None;
    const Vector3 position = GetTransform()->GetPosition();
    // Over a blocked cell the earlier valid position is kept, so a return never leads into the
    // blocked one.
    if (IsValidArea(position)) {
        lastValidPos = position;
    }
}

void ActorQingGong::ForceLanding() {
    if (isForceLand) {
        return;
    }
    // From here on steering and forward speed are ignored until OnEnable clears the flag.
    isForceLand = true;
    verticalCurve.reset();
    horizonCurve.reset();
    if (m_Rigidbody) {
        // A fall that is already faster is not slowed: -4 becomes -10, while -15 stays. Horizontal
        // speed is dropped.
        m_Rigidbody->SetVelocity({0.0f, std::min(m_Rigidbody->GetVelocity().y, kForcedFallSpeed), 0.0f});
    }
}

Vector3 ActorQingGong::GetReturnPosition() const {
    return lastValidPos.value_or(switchedOnPosition);
}

void ActorQingGong::StopQinggong() {
    verticalCurve.reset();
    horizonCurve.reset();
    m_IsGrounded = true;
    curState = QingGongState::None;
    if (m_Rigidbody) {
        m_Rigidbody->SetVelocity({});
    }
    // The actor is moved before the report, so the callback sees it at its final place.
    GetTransform()->SetPosition(GetReturnPosition());
    Report(QingGongState::Stop);
}

void ActorQingGong::AdjustMoveMent(float forwardX, float forwardY) {
    if (!isForceLand) {
        // Clamping limits diagonal input: (1, 1) has a length of about 1.41 and is scaled back to
        // 1, while weaker input keeps its strength.
        inputDir = Vector3::ClampMagnitude({forwardX, 0.0f, forwardY}, 1.0f);
    }
}

void ActorQingGong::Report(QingGongState state) {
    // The callback is copied first, so it may replace or clear stateCallBack while it runs.
    if (const StateCallback callback = stateCallBack) {
        callback(state);
    }
}

void ActorQingGong::FixedUpdate() {
    if (!m_Rigidbody) {
        return;
    }
    const float deltaTime = Time::GetFixedDeltaTime();
    // Hardly any vertical speed with no curve running counts towards a landing, which frees an
    // actor caught on an edge where no fall would end.
    if (!IsCurveRunning() && std::abs(m_Rigidbody->GetVelocity().y) < kStuckSpeed) {
        stuckTimer += deltaTime;
        if (stuckTimer >= kStuckSeconds) {
            Land();
            return;
        }
    }
    // A landing ends the step here, so gravity and speeds are not applied to an actor that has
    // just come down.
    if (curState == QingGongState::Down && StepFall(deltaTime)) {
        return;
    }
    CheckGround();
    // A new jump starts while the actor may still be marked as grounded, so a running curve has to
    // override the flag.
    if (m_IsGrounded && !IsCurveRunning()) {
        return;
    }
    ApplyGravity();
    Turn(deltaTime);
    ApplyForwardSpeed(deltaTime);
    ApplyVerticalSpeed();
    UpdateState();
}

bool ActorQingGong::StepFall(float deltaTime) {
    const float fallSpeed = m_Rigidbody->GetVelocity().y;
    // Only the ground cuts a fall short.
    if (fallSpeed > lastFallingSpeed) {
        Land();
        return true;
    }
    lastFallingSpeed = fallSpeed;
    const Vector3 below = GetTransform()->GetPosition() - Vector3{0.0f, kVoidRayDepth, 0.0f};
    // The ray starts below the actor's position, and the timer grows only in steps where it hits
    // nothing. A hit does not clear the time already gathered; entering the Down state does.
    if (!Physics::Raycast(Ray(below, Vector3::kDown), kVoidRayLength, kAllButIgnoreRaycast)) {
        downTimer += deltaTime;
    }
    if (downTimer > kVoidSeconds) {
        // The actor is put back before Land reports, so that listeners find it above ground.
        GetTransform()->SetPosition(GetReturnPosition());
        Land();
        return true;
    }
    return false;
}

void ActorQingGong::CheckGround() {
    if (curState == QingGongState::Up) {
        m_IsGrounded = false;
        return;
    }
    // The long probe announces the approach; after that the shorter or longer
    // m_GroundCheckDistance takes over. Starting 0.1 above the position, the first probe reaches
    // 2.9 below it.
    const float length = readyToGround ? m_GroundCheckDistance : kNearGroundDistance;
    const int actors = (1 << GameLayers::Role) | (1 << GameLayers::MainRole) | (1 << GameLayers::Clickable);
    const Vector3 from = GetTransform()->GetPosition() + Vector3{0.0f, kGroundRayLift, 0.0f};
    // The inverted mask leaves out the three actor layers, so that neither the actor itself nor
    // others count as ground.
    if (!Physics::Raycast(Ray(from, Vector3::kDown), length, ~actors)) {
        m_IsGrounded = false;
        return;
    }
    // A hit does not set m_IsGrounded; Land and StopQinggong do that. The notice waits until the
    // vertical curve is over and is sent once per jump.
    if (!verticalCurve && !readyToGround) {
        readyToGround = true;
        Report(QingGongState::ReadyToGround);
    }
}

void ActorQingGong::ApplyGravity() {
    if (verticalCurve) {
        return;
    }
    const float factor = isForceLand ? kForcedGravityFactor : 1.0f;
    m_Rigidbody->AddForce(Physics::kGravity * (m_GravityMultiplier * factor));
}

void ActorQingGong::Turn(float deltaTime) {
    // The limit applies to the squared length, so input of up to 0.1 is ignored.
    if (isForceLand || inputDir.SqrMagnitude() <= kLeastSteering) {
        return;
    }
    const Handle<Transform> transform = GetTransform();
    const Vector3 local = transform->InverseTransformDirection(inputDir);
    // The angle between facing and input, in radians, acts as a weight, so the turn slows as the
    // actor comes into line. For input straight to the right it is about 1.571; a turnSpeed of 90
    // and a step of 0.02 s then give about 2.8 degrees.
    const float degrees = std::atan2(local.x, local.z) * turnSpeed * deltaTime;
    transform->SetRotation(transform->GetRotation() * Quaternion::Euler(0.0f, degrees, 0.0f));
}

void ActorQingGong::ApplyForwardSpeed(float deltaTime) {
    if (isForceLand) {
        return;
    }
    const Handle<Transform> transform = GetTransform();
    const Vector3 forward = transform->GetForward();
    const bool isFalling = curState == QingGongState::Down;
    Vector3 velocity = m_Rigidbody->GetVelocity();
    if (isFalling) {
        // Falling replaces the horizontal velocity with forwardSpeed along the facing and keeps
        // the vertical part that gravity has built up.
        velocity = Horizontal(forward) * forwardSpeed + Vector3{0.0f, velocity.y, 0.0f};
    }

    // The probes reach as far as the squared length of the step, which may be short of it or beyond it.
    const Vector3 position = transform->GetPosition();
    const Vector3 step = velocity * deltaTime;
    const Vector3 along = velocity.Normalized();
    // Distance zero always passes the test, so even a motionless actor has its own cell checked.
    for (float distance = 0.0f; distance <= step.SqrMagnitude(); distance += kBorderProbeStep) {
        if (IsBorder(position + along * distance) && !autoJump) {
            // At a border only the horizontal motion stops; the actor can go on rising or falling.
            m_Rigidbody->SetVelocity({0.0f, velocity.y, 0.0f});
            return;
        }
    }

    if (!isFalling && horizonCurve) {
        velocity = Horizontal(forward) * EvaluateCurve(horizonCurve) + Vector3{0.0f, velocity.y, 0.0f};
    }
    // An automatic jump about to leave the open cells loses its horizontal drive for good:
    // clearing the curve and forwardSpeed keeps later steps from restoring it.
    if (autoJump && IsValidArea(position) && !IsValidArea(position + step)) {
        horizonCurve.reset();
        forwardSpeed = 0.0f;
        velocity = {0.0f, velocity.y, 0.0f};
        autoJump = false;
    }
    m_Rigidbody->SetVelocity(velocity);
}

void ActorQingGong::ApplyVerticalSpeed() {
    if (verticalCurve) {
        const Vector3 velocity = m_Rigidbody->GetVelocity();
        // This runs after the forward step, so the curve has the last word on height while the
        // horizontal part stays as just set.
        m_Rigidbody->SetVelocity({velocity.x, EvaluateCurve(verticalCurve), velocity.z});
    }
}

// The curve must hold a value on entry. At its end the last key's value is still returned once,
// and the curve is then cleared, which tells the callers that it has run out.
float ActorQingGong::EvaluateCurve(std::optional<AnimationCurve>& curve) const {
    const float lastKeyTime = GetLastKeyTime(*curve);
    float t = Time::GetFixedTime() - timer;
    const bool isDone = t >= lastKeyTime;
    if (isDone) {
        t = lastKeyTime;
    }
    const float value = curve->Evaluate(t);
    if (isDone) {
        curve.reset();
    }
    return value;
}

void ActorQingGong::UpdateState() {
    const float verticalSpeed = m_Rigidbody->GetVelocity().y;
    // A vertical speed of exactly zero keeps the current state, so the top of a jump sends no
    // extra report.
    QingGongState state = curState;
    if (verticalSpeed > 0.0f) {
        state = QingGongState::Up;
    } else if (verticalSpeed < 0.0f) {
        state = QingGongState::Down;
    }
    if (state == curState) {
        return;
    }
    curState = state;
    if (state == QingGongState::Down) {
        downTimer = 0.0f;
    }
    Report(state);
}

void ActorQingGong::Land() {
    m_IsGrounded = true;
    // Listeners get ReadyToGround before OnGround even when the actor lands without the ground
    // probe having announced it.
    if (!readyToGround) {
        readyToGround = true;
        Report(QingGongState::ReadyToGround);
    }
    Report(QingGongState::OnGround);
}

}  // namespace Lightfoot
