/*
 * Drives nested coroutines from their owner's repeated Step calls. What a coroutine awaits, a wait
 * or another routine, is stored in its own promise; Advance goes down through the inner routines
 * to the deepest one and resumes each when what it awaits has finished. Flags in the outermost
 * promise let a routine be let go during its own step.
 */
#include "base/routine.h"

namespace Base {

Wait Wait::Until(std::function<bool()> predicate) {
    Wait wait(Kind::Predicate, 0);
    wait.predicate = std::move(predicate);
    return wait;
}

bool Wait::IsOverAtOnce() const {
    return kind == Kind::Nothing || (kind == Kind::Predicate && predicate());
}

bool Wait::IsOver(const RoutineClock& now) const {
    // Even Frames(0) or Seconds(0) therefore lasts until a later frame's step after the updates.
    const bool isLaterFrame = now.frame > start.frame && !now.isEndOfFrame;
    switch (kind) {
        case Kind::Nothing:
            return true;
        case Kind::Frames:
            return isLaterFrame && static_cast<double>(now.frame - start.frame) >= amount;
        case Kind::Seconds:
            return isLaterFrame && now.time >= start.time + amount;
        case Kind::RealSeconds:
            return isLaterFrame && now.realTime >= start.realTime + amount;
        case Kind::EndOfFrame:
            // A wait begun after the updates of frame 7 ends at that frame's end; one begun at the
            // end of frame 7 ends with frame 8.
            return now.isEndOfFrame && (now.frame > start.frame || !start.isEndOfFrame);
        case Kind::Predicate:
            return isLaterFrame && predicate();
    }
    return true;
}

Routine::promise_type::Suspension Routine::promise_type::await_transform(Wait next) {
    wait = std::move(next);
    return Suspension(wait.IsOverAtOnce());
}

Routine::promise_type::Suspension Routine::promise_type::await_transform(Routine next) {
    inner = std::move(next);
    return Suspension(inner.IsDone());
}

Routine::~Routine() {
    if (!frame) {
        return;
    }
    if (frame.promise().isStepping) {
        // The coroutine is still running beneath this call, so its frame is left for Step to
        // destroy once control is back there.
        frame.promise().isAbandoned = true;
    } else {
        frame.destroy();
    }
}

bool Routine::IsDone() const {
    return !frame || frame.done() || frame.promise().hasFailed;
}

bool Routine::Step(const RoutineClock& now) {
    if (IsDone() || frame.promise().isStepping) {
        return !IsDone();
    }
    // The step may move or destroy this object, so from here on only the coroutine's own frame is used.
    const Frame running = frame;
    promise_type& promise = running.promise();
    std::exception_ptr failure;
    promise.isStepping = true;
    try {
        Advance(running, now, promise.isAbandoned);
    } catch (...) {
        failure = std::current_exception();
        promise.hasFailed = true;
    }
    promise.isStepping = false;

    const bool hasMore = !running.done() && !promise.isAbandoned;
    if (promise.isAbandoned) {
        running.destroy();
    }
    // The exception is held outside the frame, so it outlives the destroy above.
    if (failure) {
        std::rethrow_exception(failure);
    }
    return hasMore;
}

// isAbandoned is a reference because a resume or a predicate can set it partway through, and it is
// tested again after each.
void Routine::Advance(Frame frame, const RoutineClock& now, const bool& isAbandoned) {
    promise_type& promise = frame.promise();
    do {
        if (promise.inner.IsDone()) {
            if (!promise.wait.IsOver(now) || isAbandoned) {
                return;
            }
        } else {
            Advance(promise.inner.frame, now, isAbandoned);
            if (!promise.inner.IsDone() || isAbandoned) {
                return;
            }
        }
        promise.inner = {};
        frame.resume();
        if (promise.failure) {
            std::rethrow_exception(promise.failure);
        }
        // The clock is not known in await_transform, so a new wait gets its starting moment here,
        // once the coroutine has suspended.
        promise.wait.start = now;
    } while (!promise.inner.IsDone() && !isAbandoned);
}

}  // namespace Base
