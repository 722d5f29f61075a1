#pragma once

#include <climits>

#include "base/prelude.h"

namespace Vellum {

/// What a component asks of a layout group along one axis. A negative size asks nothing.
struct LayoutElementSize {
    float minSize = 0.0f;
    float preferredSize = 0.0f;
    float flexibleSize = 0.0f;
};

/// Combines what the components of one object ask. For each of the three sizes, the largest wish of the highest
/// priority wins.
class LayoutSizeCombiner {
public:
    void Add(const LayoutElementSize& wish, int priority);

    /// What nobody asked for is 0, and the preferred size is at least the minimum.
    LayoutElementSize GetResult() const;

private:
    struct Winner {
        void Offer(float newSize, int newPriority);

        float size = 0.0f;
        int priority = INT_MIN;
    };

    Winner minimum;
    Winner preferred;
    Winner flexible;
};

}  // namespace Vellum
