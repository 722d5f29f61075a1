#pragma once

#include <functional>

#include "engine/animation/clips/animation_clip.h"
#include "engine/math/quaternion.h"

namespace Lightfoot::Cook {

/// Curves run straight from key to key, so any other way between two keys is cooked as several. This adds them, from
/// the curve's last key up to and including the one at `time`. `valueAt` takes the share of the way.
void AddStraightKeys(PoseCurve& curve, float time, int stepCount, const std::function<Vector4(float)>& valueAt);

/// Enough steps for a turn by that angle to look even.
int CountTurnSteps(float degrees);

/// The time of the last key.
float FindEnd(const std::vector<PoseCurve>& curves);

constexpr Vector4 ToNumbers(Quaternion rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

}  // namespace Lightfoot::Cook
