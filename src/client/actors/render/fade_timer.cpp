/*
 * Keeps the time left for each fade direction and turns it into an alpha. Start arms one direction
 * and cancels the other if it still runs; the owner then calls Advance until a step reports
 * `isEnd`, and closes the fade with Idle and Call in the order it needs.
 */
#include "client/actors/render/fade_timer.h"

#include <utility>

namespace Lightfoot {

void FadeTimer::Start(bool isFadeIn, float time, Callback callback, const std::function<void()>& onCancel) {
    (isFadeIn ? fadeinCallback : fadeoutCallback) = std::move(callback);
    (isFadeIn ? fadein : fadeout) = time;
    (isFadeIn ? fadeinTotal : fadeoutTotal) = time;
    endsAtNextStep = time <= 0.0f;
    isLastStartFadeIn = isFadeIn;
    if ((isFadeIn ? fadeout : fadein) > 0.0f) {
        // SetIdle and not Idle, which would also clear the `endsAtNextStep` that this start may
        // just have set.
        SetIdle(!isFadeIn);
        if (onCancel) {
            onCancel();
        }
        Call(!isFadeIn);
    }
}

std::optional<FadeTimer::Step> FadeTimer::Advance(float deltaTime) {
    // The fade-out is asked first, although only one of the two can run.
    for (const bool isFadeIn : {false, true}) {
        float& left = isFadeIn ? fadein : fadeout;
        if (left > 0.0f) {
            // Taken before the time comes off: a fade-out of 2 stepped by 0.5 shows 1, 0.75, 0.5
            // and 0.25, the last one with `isEnd`.
            const float share = left / (isFadeIn ? fadeinTotal : fadeoutTotal);
            left -= deltaTime;
            return Step{.isFadeIn = isFadeIn, .alpha = isFadeIn ? 1.0f - share : share, .isEnd = left <= 0.0f};
        }
    }
    if (endsAtNextStep) {
        return Step{.isFadeIn = isLastStartFadeIn, .isEnd = true};
    }
    return std::nullopt;
}

void FadeTimer::SetIdle(bool isFadeIn) {
    (isFadeIn ? fadein : fadeout) = kIdle;
    (isFadeIn ? fadeinTotal : fadeoutTotal) = kIdle;
}

void FadeTimer::Idle(bool isFadeIn) {
    SetIdle(isFadeIn);
    // Otherwise Advance would report the same end at every later step.
    endsAtNextStep = false;
}

void FadeTimer::Call(bool isFadeIn) {
    // Moved out first: the callback may start the next fade.
    if (Callback taken = std::exchange(isFadeIn ? fadeinCallback : fadeoutCallback, nullptr)) {
        taken();
    }
}

void FadeTimer::Reset() {
    SetIdle(false);
    SetIdle(true);
    endsAtNextStep = false;
    fadeoutCallback = nullptr;
    fadeinCallback = nullptr;
}

}  // namespace Lightfoot
