#pragma once

#include <algorithm>
#include <array>
#include <iterator>

#include "base/enum_names.h"
#include "engine/math/vector.h"

namespace Lightfoot {

/// How far from the focus a thing is still shown. The names hold for effects; the first four reach further for
/// renderers.
LIGHTFOOT_ENUM(CullingDisType, uint8_t, Cull30, Cull50, Cull70, Cull90, Cull120, Cull150, Cull180, Cull220, Cull260,
               Cull300, CullNone, MAX);

/// The distances of the classes.
class RSceneCullingUtility {
public:
    using CullingDisType = Lightfoot::CullingDisType;

    /// Of a renderer.
    static float GetCullingDistance(CullingDisType type) {
        return type < CullingDisType::CullNone ? kRendererDistances[ToUnderlying(type)] : kUnlimitedDistance;
    }

    static bool IsModelInRange(CullingDisType type, Vector3 offset, float factor);
    static bool IsEffectInRange(CullingDisType type, Vector3 offset, float factor);

    static constexpr float kRendererDistances[] = {70, 80, 90, 110, 120, 150, 180, 220, 260, 300};
    static constexpr float kUnlimitedDistance = 99999.0f;
};

/// The distance test of renderers for one factor, which a factor of 0 or below passes everywhere. The squared
/// distances are worked out once for the factor, instead of for every renderer of a scene in each pass.
class RendererReach {
public:
    RendererReach() : RendererReach(1.0f) {}
    explicit RendererReach(float factor);

    bool IsInRange(CullingDisType type, Vector3 offset) const {
        const size_t row = std::min<size_t>(ToUnderlying(type), kRowCount - 1);
        return showsAll || offset.SqrMagnitude() <= sqrDistances[row];
    }

private:
    /// A row for each class of the table, and the last for every class beyond it.
    static constexpr size_t kRowCount = std::size(RSceneCullingUtility::kRendererDistances) + 1;

    bool showsAll;
    std::array<float, kRowCount> sqrDistances;
};

/// Spreads the distance checks of a list over frames, and rests once two passes have seen the centre stand still.
class CullingRound {
public:
    /// The budget of a pass that is to reach the end of the list at once.
    static constexpr int kFullPass = 99999;

    /// Calls `check(index)` for the next slice, which begins with the last item of the one before.
    template <class Check>
    void Step(int itemCount, int maxCheckCount, Check&& check) {
        if (IsResting()) {
            return;
        }
        const int start = curCheckCullingIndex;
        const int end = std::min(start + maxCheckCount, itemCount - 1);
        if (end < itemCount - 1) {
            curCheckCullingIndex = end;
        } else {
            curCheckCullingIndex = 0;
            ++passesSinceComparison;
        }
        for (int index = start; index <= end; ++index) {
            check(index);
        }
    }

    /// Ends a rest although the centre has not moved.
    void Wake() { lastCenterPosition = kNowhere; }

    Vector3 centerPosition;
    float cullingDistanceFactor = 1.0f;

private:
    static constexpr Vector3 kNowhere{-999999.0f, -999999.0f, 999999.0f};

    bool IsResting();

    int passesSinceComparison = 0;
    int curCheckCullingIndex = 0;
    Vector3 lastCenterPosition = kNowhere;
};

}  // namespace Lightfoot
