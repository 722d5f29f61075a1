/*
 * Derives a particle's size, texture tile and custom data from its current state. No random number
 * is stored: GetRandom rebuilds each one from the seed, the trait and the axis, so the same
 * question gets the same answer on every frame.
 */
#include "engine/particles/particle.h"

#include "base/random.h"
#include "engine/math/scalar.h"

namespace Vellum {
namespace {

Vector3 GetSizeFactor(const Particle& particle, const AxisModule& module, float time) {
    // Without separate axes the x curve scales all three.
    if (module.separateAxes) {
        return particle.Evaluate(module.axes, time, ParticleTrait::Size);
    }
    return Vector3::kOne * particle.Evaluate(module.axes.x, time, ParticleTrait::Size);
}

/// The share of the sheet's frames that has passed; above 1 it starts over.
float GetSheetProgress(const Particle& particle, const TextureSheetAnimationModule& sheet, float frameCount) {
    // Just short of 1, so that a curve that ends there ends on the last frame and not on the first.
    constexpr float kLastMoment = 0.9999f;
    switch (sheet.timeMode) {
        case SheetTimeMode::Speed:
            return std::min(particle.GetSpeedShare(sheet.speedRange), kLastMoment);
        case SheetTimeMode::FramesPerSecond:
            // Not capped, because the caller wraps it: at 10 frames per second, an age of 3 on a
            // sheet of 12 frames gives 2.5, half-way through the third run.
            return particle.age * sheet.fps / frameCount;
        default:
            // With 2 cycles, a life share of 0.75 gives 1.5 and wraps to 0.5. Uncapped, a full
            // life would wrap to 0.
            const float time = Repeat(std::min(particle.GetLifeShare(), kLastMoment) * sheet.cycleCount, 1);
            return std::min(particle.Evaluate(sheet.frameOverTime, time, ParticleTrait::SheetFrame), kLastMoment);
    }
}

}  // namespace

float Particle::GetRandom(ParticleTrait trait, uint32_t axis) const {
    // The seed fills the upper 32 bits, the trait starts at bit 16 and the axis lies below it. An
    // axis of 65536 or more would spill into the trait.
    return Random(uint64_t{seed} << 32 | ToUnderlying(trait) << 16 | axis).NextFloat();
}

Vector3 Particle::GetScaledSize(const ParticleSettings& settings) const {
    Vector3 size = startSize;
    if (settings.sizeOverLifetime.enabled) {
        size *= GetSizeFactor(*this, settings.sizeOverLifetime, GetLifeShare());
    }
    // Draws with the same trait and axes as the module above, so a particle's random share is
    // equal in both.
    if (settings.sizeBySpeed.enabled) {
        size *= GetSizeFactor(*this, settings.sizeBySpeed, GetSpeedShare(settings.sizeBySpeed.range));
    }
    return size;
}

Vector4 Particle::GetAnimatedTile(const TextureSheetAnimationModule& sheet) const {
    const auto columns = static_cast<float>(std::max(sheet.numTilesX, 1));
    const auto rows = static_cast<float>(std::max(sheet.numTilesY, 1));
    const bool isOneRow = sheet.animation == SheetAnimation::SingleRow;
    const float frameCount = isOneRow ? columns : columns * rows;
    // Axis 1 keeps this draw independent of the one for frameOverTime, which uses axis 0.
    const float start = Evaluate(sheet.startFrame, 0, ParticleTrait::SheetFrame, 1);
    // On a sheet of 4 by 4, a start of 0.25 and a progress of 0.125 give 0.375 * 16, which is
    // frame 6.
    const float frame = std::floor(Repeat(start + GetSheetProgress(*this, sheet, frameCount), 1) * frameCount);

    float row = std::floor(frame / columns);
    const float column = frame - row * columns;
    if (isOneRow && sheet.rowMode == SheetRowMode::Random) {
        row = std::floor(GetRandom(ParticleTrait::SheetRow) * rows);
    } else if (isOneRow && sheet.rowMode == SheetRowMode::Custom) {
        row = Clamp(static_cast<float>(sheet.rowIndex), 0, rows - 1);
    }
    // Rows count from the top but the offset from the bottom: frame 6 of 4 by 4 is row 1, column
    // 2, with the offset (0.5, 0.5).
    return {1 / columns, 1 / rows, column / columns, 1 - (row + 1) / rows};
}

Vector2 Particle::GetCustomData(const CustomDataModule& module) const {
    const CustomDataStream& stream = module.streams[0];
    if (!module.enabled || stream.mode == CustomDataMode::Disabled) {
        return {};
    }
    if (stream.mode == CustomDataMode::Color) {
        const Color color = stream.color.Evaluate(GetLifeShare(), GetRandom(ParticleTrait::Custom));
        return {color.r, color.g};
    }
    const auto component = [&](int axis) {
        return axis < stream.vectorComponentCount
                   ? Evaluate(stream.vector[axis], GetLifeShare(), ParticleTrait::Custom, axis)
                   : 0;
    };
    return {component(0), component(1)};
}

}  // namespace Vellum
