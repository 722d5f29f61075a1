/*
 * Decides from the start and end of a drag which page comes next; Begin must store the start
 * before End compares with it.
 */
#include "engine/scrolling/page_swipe.h"

#include <cmath>

#include "base/numbers.h"

namespace Vellum {

int PageSwipe::FindPage(float progress, int pageCount) {
    if (!(progress > 0.0f) || pageCount < 1) {
        return 0;
    }
    // Four pages split the way into quarters, so 0.6 gives page 2. A full 1.0 would give 4 and is
    // held at 3.
    return progress >= 1.0f ? pageCount - 1 : FloorToInt(progress / (1.0f / static_cast<float>(pageCount)));
}

void PageSwipe::Begin(float position, float time, int page) {
    dragBeginPosition = position;
    dragBeginTime = time;
    dragBeginPage = page;
}

int PageSwipe::End(float position, float time, const std::function<bool(float delta)>& allowsTurn) const {
    const float delta = position - dragBeginPosition;
    // A drag within one frame has no duration, and so any movement at all is fast enough.
    const float speed = delta / (time - dragBeginTime);
    const bool isTurn = std::abs(delta) > touchDelta || std::abs(speed) > touchSpeed;
    if (!isTurn || delta == 0.0f || pageCount < 1) {
        return dragBeginPage;
    }
    // A drag of +80 from page 2 leads to page 1, while from page 0 the clamp keeps it at 0.
    const int target = Clamp(dragBeginPage + (delta > 0.0f ? -1 : 1), 0, pageCount - 1);
    return !allowsTurn || allowsTurn(delta) ? target : dragBeginPage;
}

}  // namespace Vellum
