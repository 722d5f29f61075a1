/*
 * Cuts the way between two keys into straight pieces, and works out how many pieces a turn needs
 * and when a set of curves ends.
 */
#include "cook/animation/curve_keys.h"

#include "base/numbers.h"

namespace Lightfoot::Cook {

void AddStraightKeys(PoseCurve& curve, float time, int stepCount, const std::function<Vector4(float)>& valueAt) {
    // A first key has nothing to start from, and a stepped curve holds its value until the next
    // key, so both get the one key alone.
    if (!curve.times.empty() && !curve.isStepped) {
        const float start = curve.times.back();
        for (int step = 1; step < stepCount; ++step) {
            const float share = static_cast<float>(step) / static_cast<float>(stepCount);
            curve.times.push_back(Lerp(start, time, share));
            curve.values.push_back(valueAt(share));
        }
    }
    curve.times.push_back(time);
    curve.values.push_back(valueAt(1.0f));
}

int CountTurnSteps(float degrees) {
    constexpr float kDegreesPerStep = 15.0f;
    constexpr int kMostSteps = 2400;
    // A turn of 100 degrees takes 7 steps, and one of 0 still takes 1.
    return Clamp(CeilToInt(degrees / kDegreesPerStep), 1, kMostSteps);
}

float FindEnd(const std::vector<PoseCurve>& curves) {
    float end = 0.0f;
    for (const PoseCurve& curve : curves) {
        end = std::max(end, curve.times.empty() ? 0.0f : curve.times.back());
    }
    return end;
}

}  // namespace Lightfoot::Cook
