/*
 * Picks a winner for each of the three sizes separately, so one object's minimum and preferred
 * size can come from different components.
 */
#include "engine/ui/layout/layout_element_size.h"

#include <algorithm>

namespace Vellum {

void LayoutSizeCombiner::Winner::Offer(float newSize, int newPriority) {
    // After offers of 50 at priority 0, then 20 and 30 at priority 1, the size is 30.
    if (newSize >= 0.0f && (newPriority > priority || (newPriority == priority && newSize > size))) {
        size = newSize;
        priority = newPriority;
    }
}

void LayoutSizeCombiner::Add(const LayoutElementSize& wish, int priority) {
    minimum.Offer(wish.minSize, priority);
    preferred.Offer(wish.preferredSize, priority);
    flexible.Offer(wish.flexibleSize, priority);
}

LayoutElementSize LayoutSizeCombiner::GetResult() const {
    return {minimum.size, std::max(minimum.size, preferred.size), flexible.size};
}

}  // namespace Vellum
