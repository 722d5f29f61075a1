#pragma once

#include "client/particles/records/key_list.h"
#include "engine/particles/particle_system_renderer.h"

namespace Lightfoot {

class RGUINode;

struct RGUIParticleSystemCore {
    /// Noise, trigger, lights and trails are stored and never applied. The last three are values, not modules.
    LIGHTFOOT_MEMBER_ENUM(StructType, uint8_t, MainModule, EmissionModule, ShapeModule, VelocityOverLifetimeModule,
                          LimitVelocityOverLifetimeModule, InheritVelocityModule, LifetimeByEmitterSpeedModule,
                          ForceOverLifetimeModule, ColorOverLifetimeModule, SizeOverLifetimeModule, SizeBySpeedModule,
                          RotationOverLifetimeModule, RotationBySpeedModule, ExternalForcesModule, NoiseModule,
                          CollisionModule, TriggerModule, SubEmittersModule, TextureSheetAnimationModule, LightsModule,
                          TrailModule, CustomDataModule, RendererModule, MinMaxCurve, MinMaxGradient, Burst, Max);
};

/// All that the keys of a particle system's record can set.
struct ParticleSystemTarget {
    ParticleSettings& settings;
    ParticleLook& look;

    /// Resolves the links. Without it they are cleared.
    const RGUINode* node = nullptr;

    // What has no plain field in the engine.
    bool isRendererEnabled = true;
    int sortingOrder = 0;
    int renderingLayerMask = 1;
    uint8_t burstCount = 0;
    int firstSubEmitter = 0;
    uint8_t subEmitterCount = 0;
};

/// Returns the module's switch: null for the main module, and for the types that have no keys.
bool* ListKeys(KeyList& keys, RGUIParticleSystemCore::StructType type, ParticleSystemTarget& target);

}  // namespace Lightfoot
