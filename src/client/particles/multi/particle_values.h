#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/particles/min_max.h"

namespace Lightfoot {

/// Which of some equal pieces of the times 0 to 1 a time falls into, and how far into it.
inline std::pair<int, float> LocatePiece(float time, int pieceCount) {
    const float place = static_cast<float>(pieceCount) * time;
    const int piece = Clamp(ToInt(place), 0, pieceCount - 1);
    return {piece, place - static_cast<float>(piece)};
}

/// The one source of chance of all multi-particle emitters: a fixed table that they read in turn. Main thread only.
class GPUParticleCore {
public:
    static constexpr int kTableSize = 512;

    /// Between 0 and 1, and never either.
    static float GetRandomNumb();

    /// From 0 to 199.
    static int GetRandomNumbInt();

    /// Where the next draw reads. A stop sets it back, so that every run draws the same sequence.
    static const int& randomNumberIndex;
    static void OnGameStop();
};

/// A constant, a curve over a time from 0 to 1, or a value at random between two of either.
struct ParticleMinMaxCurveValue {
    float Evaluate(float time, float randomFactor) const;

    /// Draws only in the two random modes, and then anew at each call.
    float EvaluateRandom(float time) const {
        if (mode == ParticleCurveMode::Constant) {
            return minMaxValue.x;
        }
        const bool isRandom = mode == ParticleCurveMode::TwoCurves || mode == ParticleCurveMode::TwoConstants;
        return Evaluate(time, isRandom ? GPUParticleCore::GetRandomNumb() : 0);
    }

    ParticleCurveMode mode = ParticleCurveMode::Constant;

    /// The constant, and the range above it.
    Vector2 minMaxValue;

    /// Segments of equal length, each the start and the rise of the first curve, and then those of the second.
    std::vector<Vector4> curveValueMinMAX;
};

/// A gradient as evenly spaced samples. Without any it is white.
struct ParticleColorArrayValue {
    /// Inline, because every live particle asks in every frame.
    Color GetColor(float time) const {
        if (value.empty()) {
            return Color::kWhite;
        }
        const auto [index, share] = LocatePiece(time, CountOf(value));
        const Color& next = value[std::min(index + 1, CountOf(value) - 1)];
        return value[index] + (next - value[index]) * Clamp01(share);
    }

    std::vector<Color> value;
};

void Fields(FieldArchive& archive, ParticleMinMaxCurveValue& curve);
void Fields(FieldArchive& archive, ParticleColorArrayValue& colors);

}  // namespace Lightfoot
