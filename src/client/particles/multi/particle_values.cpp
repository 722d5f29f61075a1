/*
 * Evaluates curves and constants for particles, and supplies the random numbers they mix in. The
 * numbers come from two tables filled once at start-up, and one cursor walks both, so a draw of
 * either kind moves the other along too. Evaluate draws nothing itself: its caller passes the
 * random factor.
 */
#include "client/particles/multi/particle_values.h"

#include <algorithm>
#include <array>

#include "base/random.h"
#include "base/state_text.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

struct RandomTables {
    RandomTables() {
        constexpr uint64_t kSeed = 512;
        constexpr float kMargin = 0.0003f;
        constexpr int kIntLimit = 200;
        constexpr std::array kFirstNumbers = {0.29948741f, 0.88285398f, 0.58341712f, 0.94634062f,
                                              0.21654031f, 0.65286821f, 0.88940239f, 0.54663467f};
        constexpr std::array kFirstInts = {1, 162, 153, 6, 5, 121, 57, 87, 145, 125, 147, 36, 95, 146, 143, 4};
        Random random(kSeed);
        // The order matters: both tables take their numbers from one generator, floats first, and
        // the fixed numbers then overwrite the start of each.
        std::ranges::generate(randomNumber, [&] { return random.Range(kMargin, 1 - kMargin); });
        std::ranges::generate(randomNumberInt, [&] { return random.Range(0, kIntLimit); });
        std::ranges::copy(kFirstNumbers, randomNumber.begin());
        std::ranges::copy(kFirstInts, randomNumberInt.begin());
    }

    std::array<float, GPUParticleCore::kTableSize> randomNumber{};
    std::array<int, GPUParticleCore::kTableSize> randomNumberInt{};
};

const RandomTables kTables;

struct State {
    int randomNumberIndex = 0;

    bool operator==(const State&) const = default;
};

State state;
const Base::ServiceStates::Entry entry{"GPUParticleCore", state};

// The cursor moves before the read, so the first draw after a reset reads entry 1. Entry 0 comes
// up only after entry 511.
int AdvanceCursor() {
    return state.randomNumberIndex = (state.randomNumberIndex + 1) % GPUParticleCore::kTableSize;
}

}  // namespace

const int& GPUParticleCore::randomNumberIndex = state.randomNumberIndex;

void GPUParticleCore::OnGameStop() {
    // Assigning in place keeps the public reference to the cursor valid.
    state = {};
}

float GPUParticleCore::GetRandomNumb() {
    return kTables.randomNumber[AdvanceCursor()];
}

int GPUParticleCore::GetRandomNumbInt() {
    return kTables.randomNumberInt[AdvanceCursor()];
}

float ParticleMinMaxCurveValue::Evaluate(float time, float randomFactor) const {
    if (mode == ParticleCurveMode::Constant) {
        return minMaxValue.x;
    }
    if (mode == ParticleCurveMode::TwoConstants) {
        return minMaxValue.x + minMaxValue.y * randomFactor;
    }
    if (mode > ParticleCurveMode::TwoConstants || curveValueMinMAX.empty()) {
        return 0;
    }
    // With 4 segments, a time of 0.625 gives index 2 and share 0.5. Only the index is clamped, so
    // a time above 1 extends the last segment's line.
    const auto [index, share] = LocatePiece(time, CountOf(curveValueMinMAX));
    const Vector4& segment = curveValueMinMAX[index];
    const float first = segment.x + share * segment.y;
    if (mode == ParticleCurveMode::Curve) {
        return first;
    }
    // A factor of 1 gives the first curve and 0 the second. Values of 2 and 5 with a factor of
    // 0.25 give 4.25.
    return randomFactor * first + (1 - randomFactor) * (segment.z + share * segment.w);
}

void Fields(FieldArchive& archive, ParticleMinMaxCurveValue& curve) {
    archive.Value("mode", curve.mode);
    archive.Value("minMaxValue", curve.minMaxValue);
    archive.Value("curveValueMinMAX", curve.curveValueMinMAX);
}

void Fields(FieldArchive& archive, ParticleColorArrayValue& colors) {
    archive.Value("value", colors.value);
}

}  // namespace Lightfoot
