#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "base/prelude.h"

namespace Base {

/// The moment at which a routine is stepped. Its owner steps it once after the updates and once at the frame's end.
struct RoutineClock {
    int64_t frame = 0;
    double time = 0;
    double realTime = 0;
    bool isEndOfFrame = false;
};

/// What a routine waits for: `co_await Wait::Seconds(0.5)`.
class Wait {
public:
    /// Over at once.
    Wait() = default;

    static Wait NextFrame() { return Frames(1); }
    static Wait Frames(int count) { return {Kind::Frames, static_cast<double>(count)}; }
    static Wait Seconds(double seconds) { return {Kind::Seconds, seconds}; }
    static Wait RealSeconds(double seconds) { return {Kind::RealSeconds, seconds}; }
    static Wait EndOfFrame() { return {Kind::EndOfFrame, 0}; }

    /// Asks once a frame; does not suspend when the answer is already yes. Capture by reference: the routine's locals
    /// outlive the wait, and g++ 12 destroys by-value captures twice inside a co_await expression.
    static Wait Until(std::function<bool()> predicate);

    /// Waits for anything that has IsDone(), such as a web request or a load. It must outlive the wait.
    template <class Request>
    static Wait For(Request& request) {
        return Until([&request] { return request.IsDone(); });
    }

private:
    friend class Routine;

    enum class Kind : uint8_t { Nothing, Frames, Seconds, RealSeconds, EndOfFrame, Predicate };

    Wait(Kind kind, double amount) : kind(kind), amount(amount) {}

    bool IsOverAtOnce() const;
    bool IsOver(const RoutineClock& now) const;

    Kind kind = Kind::Nothing;
    double amount = 0;
    std::function<bool()> predicate;
    RoutineClock start;
};

/// Work that spans frames, written as a coroutine. It awaits a Wait, or another Routine, which then runs as a part of
/// it. Nothing runs before the first Step, and destroying a routine between steps ends it silently.
///
/// Take parameters by value, and do not make a routine of a lambda with captures: both would be gone by the next step.
class [[nodiscard]] Routine {
public:
    class promise_type;

    Routine() = default;
    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    ~Routine();

    Routine& operator=(Routine other) noexcept {
        std::swap(frame, other.frame);
        return *this;
    }

    /// Runs on if the wait is over, and returns whether there is more to do. An exception ends the routine and comes
    /// out here. The routine may be moved, stopped or destroyed from inside its own step.
    bool Step(const RoutineClock& now);

    /// From inside the routine's own step, this takes effect at its next wait.
    void Stop() { *this = {}; }

    bool IsDone() const;

private:
    using Frame = std::coroutine_handle<promise_type>;

    explicit Routine(Frame frame) : frame(frame) {}

    static void Advance(Frame frame, const RoutineClock& now, const bool& isAbandoned);

    Frame frame;
};

class Routine::promise_type {
public:
    struct Suspension : std::suspend_always {
        explicit Suspension(bool isOver) : isOver(isOver) {}
        bool await_ready() const noexcept { return isOver; }

        bool isOver;
    };

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    Suspension await_transform(Wait next);
    Suspension await_transform(Routine next);

private:
    friend class Routine;

    Wait wait;
    Routine inner;
    std::exception_ptr failure;
    bool isStepping = false;
    bool isAbandoned = false;  ///< Its owner let go during a step, which therefore has to destroy it.
    bool hasFailed = false;
};

}  // namespace Base
