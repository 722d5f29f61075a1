#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/scene/clock.h"

namespace Vellum {

/// A calendar time in the machine's time zone. Months and days count from 1.
struct LocalDate {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

/// The engine's clocks, in seconds. All but the real time and the date stand still during a frame.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    /// A longer frame counts as this long in scaled time, so that a stall does not make the game jump.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    /// Scaled time. Inside a physics step these two are the fixed time and the fixed step.
    static float GetTime();
    static float GetDeltaTime();
    static double GetTimeAsDouble();
    static float GetTimeSinceLevelLoad();

    static float GetUnscaledTime();
    static float GetUnscaledDeltaTime();

    static float GetFixedTime();
    static double GetFixedTimeAsDouble();
    static float GetFixedDeltaTime() { return kFixedDeltaTime; }

    static float GetRealtimeSinceStartup();
    static double GetRealtimeSinceStartupAsDouble();

    /// Zero before the first frame.
    static int GetFrameCount();

    static float GetTimeScale();

    /// Holds from the next frame. A scale that is not between 0 and 100 logs an error and changes nothing.
    static void SetTimeScale(float scale);

    static LocalDate GetLocalDate();

    /// The local time of day, "HH:mm:ss" on a 24-hour clock.
    static std::string GetLongTimeText();
    static const Clock& GetClock();

    /// Sets every clock to zero. The given clock must stay alive until the next reset; null is the machine's.
    static void Reset(const Clock* clock);

private:
    friend class FrameLoop;
    friend class SceneManager;

    static void BeginFrame();
    static void MarkLevelLoad();

    /// Enters the next physics step, or returns false and leaves the last one when no more is due.
    static bool NextFixedStep();
};

/// Measures real time on the engine's clock, in ticks of 100 nanoseconds. It is made stopped.
class Stopwatch {
public:
    static constexpr int64_t kFrequency = 10'000'000;

    static Stopwatch StartNew();

    /// The clock's present reading, in ticks.
    static int64_t GetTimestamp();

    void Start();
    void Stop();
    void Reset() { *this = Stopwatch(); }
    void Restart() { *this = StartNew(); }

    bool IsRunning() const { return running; }
    int64_t GetElapsedTicks() const;
    int64_t GetElapsedMilliseconds() const;

private:
    bool running = false;
    int64_t startedAt = 0;
    int64_t earlierTicks = 0;
};

}  // namespace Vellum
