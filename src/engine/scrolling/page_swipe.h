#pragma once

#include <functional>

namespace Vellum {

/// The rule by which a drag across a paged list turns one page, or none: a drag that is long enough or fast enough
/// turns it, and a drag towards the higher coordinates goes back. The host feeds it positions along its scrolling
/// axis, in screen pixels, and the frame time.
struct PageSwipe {
    /// The page shown at a share of the way from the first page to the last.
    static int FindPage(float progress, int pageCount);

    void Begin(float position, float time, int page);

    /// The page to settle on. A turn that the check refuses, given the drag's distance, keeps the page of the begin.
    int End(float position, float time, const std::function<bool(float delta)>& allowsTurn = {}) const;

    /// Pixels, and pixels a second.
    float touchDelta = 75.0f;
    float touchSpeed = 150.0f;
    int pageCount = 0;

    float dragBeginPosition = 0.0f;
    float dragBeginTime = 0.0f;
    int dragBeginPage = 0;
};

}  // namespace Vellum
