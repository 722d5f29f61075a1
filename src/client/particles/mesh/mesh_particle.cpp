/*
 * Plays one mesh as a particle, writing its pose to a transform and its colour and texture values
 * to a material. Attach comes first, as PlayParticle does nothing without a transform.
 * PlayParticle resets the clock and applies the first values; UpdateParticle then saves up frame
 * time until a step is due and applies the values for the new progress. Material values pass
 * through TakeChange, which holds back those that barely moved, and leave through the SendVector
 * or SendColor of the derived class.
 */
#include "client/particles/mesh/mesh_particle.h"

#include "client/particles/particle_renderers.h"
#include "engine/math/scalar.h"
#include "engine/scene/transform.h"

namespace Lightfoot {
namespace {

constexpr float kStepsPerSecond = 60;
// At this floor a step comes due after 1 / (1/60 * 60) = 1 second.
constexpr float kMinSimulationSpeed = 1 / kStepsPerSecond;

struct GPUParticleShaderID {
    static inline const PropertyId billboardScale = "_BillboardScale";
    static inline const PropertyId billboardRot = "_BillboardRot";
    static inline const PropertyId vertColor = "_VertColor";
    static inline const PropertyId uvAnimationSheet = "_UVAnimationSheet";
    static inline const PropertyId uv0ZW = "_UV0_ZW";
};

/// Remembers the value, if it differs enough from that sent before.
template <class Vector>
bool TakeChange(const Vector& value, std::optional<Vector>& sent) {
    // The comparison is with the value last sent, not the last one seen, so a slow drift still
    // gets through once it adds up. An empty optional counts as a change.
    if (sent && (*sent - value).SqrMagnitude() < kCloserThanEpsilonSquared) {
        return false;
    }
    sent = value;
    return true;
}

}  // namespace

void MeshParticle::Attach(const Handle<Transform>& animated, const Handle<Renderer>& renderer) {
    animatedTransform = animated;
    meshRenderer = renderer;
    PrepareParticleRenderer(renderer);
}

void MeshParticle::PlayParticle() {
    if (!animatedTransform) {
        return;
    }
    simulationFrameRateTime = 0;
    delayPassTime = 0;
    passTime = WrapParticleTime(startTime, duration);
    simulationSpeed = 1;
    if (!isLocal) {
        startLocalPos = animatedTransform->GetPosition();
        startLocalEuler = animatedTransform->GetEulerAngles();
        startLocalScale = animatedTransform->GetLossyScale();
    }
    playState = startDelay > 0 ? ParticlePlayState::Waiting : ParticlePlayState::Playing;
    SetParticleRendererHidden(meshRenderer, playState == ParticlePlayState::Waiting);
    // Applied even while waiting, so the pose and material values are in place before the mesh is
    // shown.
    UpdateProperty();
}

void MeshParticle::UpdateParticle(float deltaTime) {
    if (playState != ParticlePlayState::Waiting && playState != ParticlePlayState::Playing) {
        return;
    }
    // Keeps the division below away from zero and negative speeds.
    simulationSpeed = std::max(simulationSpeed, kMinSimulationSpeed);
    simulationFrameRateTime += deltaTime;
    // At speed 0.5 the threshold is 1/30 second, so at sixty frames a second the clock steps about
    // every other frame.
    if (simulationFrameRateTime < 1 / (simulationSpeed * kStepsPerSecond)) {
        return;
    }
    const ParticlePlayState before = playState;
    // The whole saved time goes to the clock, so a lower speed gives coarser steps but loses no
    // time.
    UpdateTime(std::exchange(simulationFrameRateTime, 0.0f));
    if (playState != before) {
        SetParticleRendererHidden(meshRenderer, playState == ParticlePlayState::Stop);
    }
    // The clock has already stepped, so an effect that skips this keeps its time.
    if (playState == ParticlePlayState::Playing && IsParticleRendererShown(meshRenderer, forceInvisiblesUpdate)) {
        UpdateProperty();
    }
}

void MeshParticle::UpdateProperty() {
    UpdateTrs();
    UpdateVertColor();
    SendIfChanged(GPUParticleShaderID::uvAnimationSheet, uvAnimation.GetSheet(GetProgress()), blockSheetData);
    SendIfChanged(GPUParticleShaderID::uv0ZW, uv0ZWAnimation.GetUV(GetProgress()), blockUV0_ZW);
}

void MeshParticle::UpdateTrs() {
    const float progress = GetProgress();
    const Vector3 euler = startLocalEuler + rotationParticles.GetTrsRotation(progress);
    // Scale multiplies the start value, while movement and rotation add to it. A disabled module
    // gives one or zero, which leaves the start value as it was.
    const Vector3 scale = scaleParticles.GetTrsScale(progress) * startLocalScale;
    animatedTransform->SetLocalPosition(startLocalPos + moveParticles.GetTrsMove(progress));
    animatedTransform->SetLocalEulerAngles(euler);
    if (!enableFollowScale) {
        animatedTransform->SetLocalScale(scale);
    }
    if (enableBillBoard && meshRenderer) {
        UpdateBillboard(euler, scale);
    }
}

void MeshParticle::UpdateBillboard(Vector3 euler, Vector3 scale) {
    // Whole turns are dropped before the comparison. With 360 degrees to a turn, 725 becomes 5,
    // and -370 becomes -10 because fmod keeps the sign.
    const Vector3 turn{std::fmod(euler.x, kFullTurnDegrees), std::fmod(euler.y, kFullTurnDegrees),
                       std::fmod(euler.z, kFullTurnDegrees)};
    // Both calls stand outside the condition, since each must record its value even when the other
    // has changed.
    const bool hasNewScale = TakeChange(scale, blockLocalScale);
    const bool hasNewTurn = TakeChange(turn, blockLocalRot);
    // When following the scale, the object's world scale can change without either record
    // noticing, so the values are sent on every update.
    if (!hasNewScale && !hasNewTurn && !enableFollowScale) {
        return;
    }
    const Vector3 drawnScale = enableFollowScale ? scale * animatedTransform->GetLossyScale() : scale;
    const auto rendererId = static_cast<float>(meshRenderer->GetInstanceId());
    SendVector(GPUParticleShaderID::billboardScale, ToVector4(drawnScale, rendererId), SharesBlock());
    SendVector(GPUParticleShaderID::billboardRot, ToVector4(turn), SharesBlock());
}

void MeshParticle::UpdateVertColor() {
    const Color tint = vertColor.enable ? vertColor.gradient.Evaluate(GetProgress()) * color : color;
    // The tint is compared as a vector but sent as a colour.
    if (TakeChange(Vector4{tint.r, tint.g, tint.b, tint.a}, blockVertColor)) {
        SendColor(GPUParticleShaderID::vertColor, tint, SharesBlock());
    }
}

void MeshParticle::SendIfChanged(PropertyId id, const Vector4& value, std::optional<Vector4>& sent) {
    if (TakeChange(value, sent)) {
        SendVector(id, value, SharesBlock());
    }
}

}  // namespace Lightfoot
