#pragma once

#include <functional>
#include <optional>

namespace Lightfoot {

/// The clock that both fades of an actor keep, the actor render's and the stand-alone fade-out: a fade runs out (alpha
/// from 1 down) or in (from 0 up), never both, and starting one cancels the other and calls that one's callback. A fade
/// started with a time of 0 or less has no alpha to show and ends at the next step. The owner changes the look, and
/// ends a fade in the order that its look needs. Main thread only.
class FadeTimer {
public:
    using Callback = std::function<void()>;

    /// What one step of the running fade asks of the owner.
    struct Step {
        bool isFadeIn = false;
        /// Missing for a fade without time.
        std::optional<float> alpha;
        /// The fade has run out. The timer keeps running until the owner ends it with Idle.
        bool isEnd = false;
    };

    /// `onCancel` runs when the start cancels a running fade of the other direction: after that fade's timers are idle
    /// and before its callback.
    void Start(bool isFadeIn, float time, Callback callback, const std::function<void()>& onCancel = nullptr);

    /// Takes the running fade `deltaTime` further. Nothing when no fade runs.
    std::optional<Step> Advance(float deltaTime);

    /// Ends the fade of that direction without its callback.
    void Idle(bool isFadeIn);

    /// Calls the callback of that direction once, if it has one. It may start the next fade.
    void Call(bool isFadeIn);

    /// Both directions idle, both callbacks dropped without a call.
    void Reset();

private:
    static constexpr float kIdle = -1.0f;

    void SetIdle(bool isFadeIn);

    float fadeout = kIdle;
    float fadeoutTotal = kIdle;
    float fadein = kIdle;
    float fadeinTotal = kIdle;
    /// Set by a start without time; the direction is that of the last start.
    bool endsAtNextStep = false;
    bool isLastStartFadeIn = false;
    Callback fadeoutCallback;
    Callback fadeinCallback;
};

}  // namespace Lightfoot
