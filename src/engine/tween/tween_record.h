#pragma once

#include <functional>

#include "engine/tween/tweens.h"

namespace Vellum {

/// The state of one tween. Any of its callbacks may kill it, so killing only ends the references to it; the callbacks
/// are dropped once none of them is running.
struct TweenRecord : Pooled {
    static TweenRecord& Acquire();

    void Advance(float scaledDelta, float unscaledDelta);
    void Kill(bool complete);

    Tweens::Motion motion;
    float duration = 0.0f;
    Ease ease = Ease::Default;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isUnscaled = false;
    bool snaps = false;
    bool autoKills = true;

    TweenKey target;
    TweenKey id;
    Handle<Object> owner;
    std::function<bool()> isValid;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    bool isPlaying = true;
    bool isBackwards = false;
    bool isComplete = false;

private:
    template <class Work>
    void RunCallbacks(Work work);

    bool CheckValidity();
    void MoveTo(double passes);
    float GetTimeInPass() const;

    /// How many passes lie behind it.
    double position = 0.0;
    bool isKilled = false;
    int runningCalls = 0;
};

}  // namespace Vellum
