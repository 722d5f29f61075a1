#pragma once

#include <chrono>

#include "base/prelude.h"

namespace Vellum {

/// Where the engine reads time. The machine's clock is used unless the engine is started with another.
class Clock {
public:
    virtual ~Clock() = default;

    /// Time since some fixed moment. It never goes back.
    virtual std::chrono::nanoseconds Now() const = 0;

    /// The calendar time.
    virtual std::chrono::system_clock::time_point Date() const = 0;
};

/// A clock that moves only when it is told to.
class ManualClock final : public Clock {
public:
    void Advance(std::chrono::nanoseconds duration) {
        now += duration;
        date += duration;
    }

    void SetDate(std::chrono::system_clock::time_point value) { date = value; }

    std::chrono::nanoseconds Now() const override { return now; }
    std::chrono::system_clock::time_point Date() const override { return date; }

private:
    std::chrono::nanoseconds now{0};
    std::chrono::system_clock::time_point date = std::chrono::sys_days(std::chrono::year(2024) / 1 / 1);
};

}  // namespace Vellum
