/*
 * Steps one tween: Advance turns the frame's time into passes, MoveTo stores the new position and
 * calls the motion and the callbacks, and Kill ends it. Advance and Kill run their work through
 * RunCallbacks, which counts nested calls, so a callback can kill its own tween and the record
 * returns to the arena only when the outermost call is done.
 */
#include "engine/tween/tween_record.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/guarded_call.h"

namespace Vellum {
namespace {

Arena<TweenRecord> arena;

/// Frame times that add up to the duration must end the tween, although as floats they may fall just short of it.
constexpr double kEndTolerance = 1e-6;

/// Calls a callback that may replace itself.
template <class Result>
Result CallReplaceable(std::function<Result()>& slot) {
    struct Loan {
        std::function<Result()>& slot;
        // Moved out, so that a callback assigning its own slot does not destroy itself while
        // running. Meanwhile the slot is empty, and a nested step, as from Kill(true) inside
        // onUpdate, skips it.
        std::function<Result()> callback = std::exchange(slot, nullptr);

        ~Loan() {
            if (!slot) {
                slot = std::move(callback);
            }
        }
    };
    return Loan{slot}.callback();
}

}  // namespace

TweenRecord& TweenRecord::Acquire() {
    return *arena.Acquire();
}

template <class Work>
void TweenRecord::RunCallbacks(Work work) {
    ++runningCalls;
    // A callback that fails would fail again in every frame.
    if (!GuardedCall(work)) {
        Kill(false);
    }
    if (--runningCalls == 0 && isKilled) {
        arena.ResetAndRelease(this);
    }
}

void TweenRecord::Advance(float scaledDelta, float unscaledDelta) {
    const float delta = isUnscaled ? unscaledDelta : scaledDelta;
    RunCallbacks([&] {
        if (!CheckValidity() || !isPlaying) {
            return;
        }
        if (delta > 0.0f || duration <= 0.0f) {
            // With no duration one step covers all passes, or a single one if endless, where loops
            // is -1.
            const double passes = duration > 0.0f ? delta / static_cast<double>(duration) : std::max(loops, 1);
            MoveTo(isBackwards ? position - passes : position + passes);
        }
    });
}

void TweenRecord::Kill(bool complete) {
    RunCallbacks([&] {
        if (complete && loops != Tween::kEndless && !isComplete && CheckValidity()) {
            isBackwards = false;
            MoveTo(loops);
        }
        isKilled = true;
        InvalidateRefs();
    });
}

bool TweenRecord::CheckValidity() {
    // An owner that was set and has since been destroyed is not empty, yet tests false.
    if ((!owner.IsEmpty() && !owner) || (isValid && !CallReplaceable(isValid))) {
        Kill(false);
    }
    return !isKilled;
}

void TweenRecord::MoveTo(double passes) {
    const bool completes = !isBackwards && loops != Tween::kEndless && passes >= loops * (1.0 - kEndTolerance);
    position = completes ? loops : std::max(passes, 0.0);
    isComplete = completes;
    // Set before the callbacks run, so that a completion calling PlayBackwards has the last word.
    isPlaying = !completes && (!isBackwards || position > 0.0);

    motion(EvaluateEase(ease, GetTimeInPass()), snaps);
    if (!isKilled && onUpdate) {
        CallReplaceable(onUpdate);
    }
    if (!isKilled && completes && onComplete) {
        CallReplaceable(onComplete);
    }
    // The completion may have sent it back.
    if (completes && autoKills && !isPlaying) {
        Kill(false);
    }
}

float TweenRecord::GetTimeInPass() const {
    // At completion the floor would open a pass that does not exist. A yoyo of 2 loops ends with
    // position 2, pass 1 and time 1, which is turned round to 0.
    const double pass = isComplete ? position - 1.0 : std::floor(position);
    const float time = static_cast<float>(position - pass);
    const bool isReturning = loopType == LoopType::Yoyo && std::fmod(pass, 2.0) != 0.0;
    return isReturning ? 1.0f - time : time;
}

}  // namespace Vellum
