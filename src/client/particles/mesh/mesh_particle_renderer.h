#pragma once

#include <vector>

#include "client/particles/mesh/mesh_particle.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// The modules that a MeshParticleRenderer has.
LIGHTFOOT_FLAGS(GPUParticlePropertyID, int, ENABLE_COLOR_GRADIENT = 1, ENABLE_MOVE = 2, ENABLE_ROTATION = 4,
                ENABLE_SCALE = 8, ENABLE_UVANIMATION = 16, ENABLE_UV0_ZW = 32);

/// One authored value of a module. The hundreds of the id name the module.
template <class T>
struct ParticleValue {
    int id = 0;
    T value{};
};

/// The single-mesh particle on an engine object. It starts over whenever it is enabled.
class MeshParticleRenderer final : public Behaviour, public MeshParticle {
    VELLUM_CLASS(MeshParticleRenderer, Behaviour)
public:
    void PauseParticle() { lastState = std::exchange(playState, ParticlePlayState::Pause); }
    void ResumeParticle() { playState = lastState; }
    void StopParticle();

    /// Builds the modules from the values below.
    void SetSerializedData();

    GPUParticlePropertyID enableParticleFunc{};
    std::vector<ParticleValue<int>> intValueArray;
    std::vector<ParticleValue<float>> floatValueArray;
    std::vector<ParticleValue<Vector4>> vector4ValueArray;
    std::vector<ParticleValue<std::array<int, 3>>> vertor3IntValueArray;
    std::vector<ParticleValue<AnimationCurve>> animCurveValueArray;
    std::vector<ParticleValue<Gradient>> gradientValueArray;

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;
    void SendVector(PropertyId id, const Vector4& value, bool isShared) override;
    void SendColor(PropertyId id, const Color& value, bool isShared) override;

    void ReadMove();
    void ReadRotation();
    void ReadScale();
    void ReadTextureModules();
    void ReadCurves(int firstId, MeshParticleModules::AxisCurveSet& curves) const;

    ParticlePlayState lastState = ParticlePlayState::Stop;
};

/// The clock of a particle whose animation would run on the graphics processor. It draws nothing.
class GPUParticle final : public Behaviour, public ParticleClock {
    VELLUM_CLASS(GPUParticle, Behaviour)
public:
    /// At once, whatever the delay.
    void PlayParticle();
    void PauseParticle() { playState = ParticlePlayState::Pause; }
    void StopParticle();

private:
    void Fields(FieldArchive& archive) override;
};

/// A time for a timeline to drive.
class TimelineEffectPlayer final : public Behaviour {
    VELLUM_CLASS(TimelineEffectPlayer, Behaviour)
public:
    float time = 0;

private:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
