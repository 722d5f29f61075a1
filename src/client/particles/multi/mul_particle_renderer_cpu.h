#pragma once

#include "client/particles/multi/mul_particle_emitter.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// The multi-particle emitter on an engine object. It starts over whenever it is enabled.
class MulParticleRendererCPU final : public Behaviour, public MulParticleEmitter {
    VELLUM_CLASS(MulParticleRendererCPU, Behaviour)
public:
    /// Builds the emitter the first time. Without a mesh that can serve it does nothing.
    void PlayParticle();
    void PauseParticle() { lastState = std::exchange(playState, ParticlePlayState::Pause); }
    void ResumeParticle() { playState = lastState; }

    Handle<Mesh> mesh;
    bool forceInvisiblesUpdate = false;

private:
    void OnEnable() override;
    void Update() override { UpdateEmitter(forceInvisiblesUpdate); }
    void OnDisable() override { Suspend(); }
    void OnDestroy() override { Dismantle(); }
    void Fields(FieldArchive& archive) override;
    void SetTrailEnabled(int trailId, bool isEnabled) override;

    ParticlePlayState lastState = ParticlePlayState::Stop;
};

}  // namespace Lightfoot
