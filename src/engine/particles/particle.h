#pragma once

#include "engine/math/matrix.h"
#include "engine/particles/particle_modules.h"

namespace Vellum {

/// Each setting draws a number of its own for a particle, which stays the same all through its life.
enum class ParticleTrait : uint32_t {
    Velocity,
    Orbit,
    Limit,
    Inherit,
    Force,
    Color,
    Size,
    Turn,
    Collision,
    SubEmitter,
    SheetFrame,
    SheetRow,
    Custom,
    Flip,
    Mesh,
};

/// Positions and velocities are in the system's simulation space.
struct Particle {
    float GetLifeShare() const { return age / lifetime; }

    /// In [0, 1).
    float GetRandom(ParticleTrait trait, uint32_t axis = 0) const;

    float Evaluate(const MinMaxCurve& curve, float time, ParticleTrait trait, uint32_t axis = 0) const {
        return curve.Evaluate(time, curve.IsRandom() ? GetRandom(trait, axis) : 0);
    }

    Vector3 Evaluate(const AxisCurves& curves, float time, ParticleTrait trait) const {
        return {Evaluate(curves.x, time, trait, 0), Evaluate(curves.y, time, trait, 1),
                Evaluate(curves.z, time, trait, 2)};
    }

    /// Where its speed lies in the range, from 0 to 1.
    float GetSpeedShare(Vector2 range) const { return InverseLerp(range.x, range.y, totalVelocity.Magnitude()); }

    // What it looks like now, with the modules applied. Every quad asks, so the cases without a module stay inline.
    Vector3 GetSize(const ParticleSettings& settings) const {
        const bool isScaled = settings.sizeOverLifetime.enabled || settings.sizeBySpeed.enabled;
        return isScaled ? GetScaledSize(settings) : startSize;
    }

    Color GetColor(const ParticleSettings& settings) const {
        return settings.colorOverLifetime.enabled ? GetTintedColor(settings.colorOverLifetime.color) : startColor;
    }

    /// The scale and offset of a sheet that is not animated.
    static constexpr Vector4 kWholeTile{1, 1, 0, 0};

    /// Its tile of the texture: the scale in xy and the offset in zw.
    Vector4 GetSheetTile(const TextureSheetAnimationModule& sheet) const {
        return sheet.IsAnimated() ? GetAnimatedTile(sheet) : kWholeTile;
    }

    Vector2 GetCustomData(const CustomDataModule& module) const;

    Vector3 position;
    Vector3 velocity;
    Vector3 totalVelocity;    ///< As it moved in the last step, with what the modules added.
    Vector3 emitterVelocity;  ///< At its birth.
    Vector3 rotation;
    Vector3 startSize;
    Color startColor;
    float age = 0;
    float lifetime = 0;
    float turnSign = 1;
    uint32_t seed = 0;

private:
    Vector3 GetScaledSize(const ParticleSettings& settings) const;
    Color GetTintedColor(const MinMaxGradient& tint) const {
        return startColor * tint.Evaluate(GetLifeShare(), tint.IsRandom() ? GetRandom(ParticleTrait::Color) : 0);
    }
    Vector4 GetAnimatedTile(const TextureSheetAnimationModule& sheet) const;
};

/// Where a system stands during one step.
struct ParticleFrame {
    Matrix4x4 simulationToWorld = Matrix4x4::kIdentity;
    Matrix4x4 worldToSimulation = Matrix4x4::kIdentity;
    Matrix4x4 emitterToSimulation = Matrix4x4::kIdentity;
    Matrix4x4 simulationToEmitter = Matrix4x4::kIdentity;

    /// Of the particles' sizes.
    Vector3 sizeScale = Vector3::kOne;

    // In simulation space.
    Vector3 gravity;
    Vector3 emitterVelocity;
};

}  // namespace Vellum
