/*
 * Decides whether an offset from the focus lies within the distance of a culling class, and when a
 * round of such checks may pause. Distances are compared squared, which spares the square root.
 */
#include "client/scene/streaming/culling_round.h"

#include <span>

namespace Lightfoot {
namespace {

constexpr float kEffectDistances[] = {30, 50, 70, 90, 120, 150, 180, 220, 260, 300};
constexpr float kUnlimitedSquaredDistance = 1e11f;
constexpr int kPassesBetweenComparisons = 2;

bool IsInTableRange(std::span<const float> distances, CullingDisType type, Vector3 offset, float factor) {
    // These classes have no row in the table. Their limit ignores the factor and lies at about
    // 316,000 units.
    if (type >= CullingDisType::CullNone) {
        return offset.SqrMagnitude() <= kUnlimitedSquaredDistance;
    }
    const float distance = distances[ToUnderlying(type)] * factor;
    // A factor of 0 makes the distance 0, which means no limit. An effect of Cull50 at factor 0.5
    // reaches 25, compared as 625.
    return distance == 0.0f || offset.SqrMagnitude() <= distance * distance;
}

}  // namespace

bool RSceneCullingUtility::IsModelInRange(CullingDisType type, Vector3 offset, float factor) {
    return IsInTableRange(RSceneCullingUtility::kRendererDistances, type, offset, factor);
}

bool RSceneCullingUtility::IsEffectInRange(CullingDisType type, Vector3 offset, float factor) {
    return IsInTableRange(kEffectDistances, type, offset, factor);
}

RendererReach::RendererReach(float factor)
    // Every distance is above zero, so that each times the factor is zero or below exactly when the factor is.
    : showsAll(factor <= 0.0f) {
    for (size_t row = 0; row < kRowCount; ++row) {
        const float distance = RSceneCullingUtility::GetCullingDistance(static_cast<CullingDisType>(row)) * factor;
        sqrDistances[row] = distance * distance;
    }
}

bool CullingRound::IsResting() {
    if (passesSinceComparison < kPassesBetweenComparisons) {
        return false;
    }
    // While the centre stands still the pass count stays at 2, so this comparison is made again on
    // each step and a move ends the rest at once.
    if (centerPosition == lastCenterPosition) {
        return true;
    }
    passesSinceComparison = 0;
    lastCenterPosition = centerPosition;
    return false;
}

}  // namespace Lightfoot
