/*
 * Keeps the engine's times in one shared state, counted from the clock reading taken at the last
 * reset. `BeginFrame` moves the unscaled and the scaled time on; repeated calls of `NextFixedStep`
 * then let the fixed time catch up with the scaled time in equal steps. The real time, the date
 * and the stopwatches read the clock anew, while the other times are only converted from what is
 * stored.
 */
#include "engine/scene/time.h"

#include <algorithm>
#include <ctime>

#include "base/format.h"
#include "base/log.h"

namespace Vellum {
namespace {

using std::chrono::nanoseconds;
using Seconds = std::chrono::duration<double>;
using Ticks = std::chrono::duration<int64_t, std::ratio<1, Stopwatch::kFrequency>>;

// The float nearest to 0.02 is slightly less than that; rounding to microseconds gives exactly 20
// ms.
constexpr nanoseconds kFixedStep = std::chrono::round<std::chrono::microseconds>(Seconds(Time::kFixedDeltaTime));
constexpr float kMaximumTimeScale = 100.0f;
constexpr int kFirstYearOfTm = 1900;

class MachineClock final : public Clock {
public:
    nanoseconds Now() const override { return std::chrono::steady_clock::now().time_since_epoch(); }
    std::chrono::system_clock::time_point Date() const override { return std::chrono::system_clock::now(); }
};

const MachineClock machineClock;

// Times are whole nanoseconds, so that sums of frames do not drift and physics steps fall due exactly.
struct State {
    // Has to stay ahead of `startedAt`, whose initializer reads it: members are initialized in the
    // order of their declaration.
    const Clock* clock = &machineClock;
    nanoseconds startedAt = clock->Now();
    nanoseconds unscaled{0};
    nanoseconds unscaledDelta{0};
    nanoseconds scaled{0};
    nanoseconds scaledDelta{0};
    nanoseconds fixed{0};
    nanoseconds levelLoadedAt{0};
    float timeScale = 1.0f;
    int frameCount = 0;
    bool inFixedStep = false;
} state;

float ToSeconds(nanoseconds duration) {
    return static_cast<float>(Seconds(duration).count());
}

nanoseconds GetScaledNow() {
    return state.inFixedStep ? state.fixed : state.scaled;
}

}  // namespace

void Time::Reset(const Clock* clock) {
    // The members not named here take their initializers again, so `startedAt` is read from the
    // new clock.
    state = {.clock = clock ? clock : &machineClock};
}

void Time::BeginFrame() {
    const nanoseconds now = state.clock->Now() - state.startedAt;
    state.unscaledDelta = now - state.unscaled;
    state.unscaled = now;

    // The cap comes before the scale: a stall of 2 s at a time scale of 3 adds about 1 s of scaled
    // time, not 6.
    const Seconds capped = std::min<Seconds>(state.unscaledDelta, Seconds(kMaximumDeltaTime));
    state.scaledDelta = std::chrono::round<nanoseconds>(capped * state.timeScale);
    state.scaled += state.scaledDelta;
    ++state.frameCount;
}

bool Time::NextFixedStep() {
    // With the scaled time at 50 ms and the fixed time at 0, two calls step to 20 and 40 ms; the
    // third finds 60 ms not yet due and leaves 10 ms for later frames. It also clears the flag, so
    // that `GetTime` and `GetDeltaTime` speak of the frame again.
    state.inFixedStep = state.fixed + kFixedStep <= state.scaled;
    if (state.inFixedStep) {
        state.fixed += kFixedStep;
    }
    return state.inFixedStep;
}

void Time::MarkLevelLoad() {
    state.levelLoadedAt = state.scaled;
}

float Time::GetTime() {
    return ToSeconds(GetScaledNow());
}

double Time::GetTimeAsDouble() {
    return Seconds(GetScaledNow()).count();
}

float Time::GetDeltaTime() {
    return state.inFixedStep ? kFixedDeltaTime : ToSeconds(state.scaledDelta);
}

float Time::GetTimeSinceLevelLoad() {
    return ToSeconds(state.scaled - state.levelLoadedAt);
}

float Time::GetUnscaledTime() {
    return ToSeconds(state.unscaled);
}

float Time::GetUnscaledDeltaTime() {
    return ToSeconds(state.unscaledDelta);
}

float Time::GetFixedTime() {
    return ToSeconds(state.fixed);
}

double Time::GetFixedTimeAsDouble() {
    return Seconds(state.fixed).count();
}

float Time::GetRealtimeSinceStartup() {
    return static_cast<float>(GetRealtimeSinceStartupAsDouble());
}

double Time::GetRealtimeSinceStartupAsDouble() {
    return Seconds(state.clock->Now() - state.startedAt).count();
}

int Time::GetFrameCount() {
    return state.frameCount;
}

float Time::GetTimeScale() {
    return state.timeScale;
}

void Time::SetTimeScale(float scale) {
    // NaN fails both comparisons and so is refused as well.
    if (scale >= 0.0f && scale <= kMaximumTimeScale) {
        state.timeScale = scale;
    } else {
        Log::Error("The time scale {0} is not between 0 and {1}", scale, kMaximumTimeScale);
    }
}

LocalDate Time::GetLocalDate() {
    const auto date = state.clock->Date();
    // Rounds down rather than toward zero, so that the milliseconds stay between 0 and 999 for
    // dates before 1970 too.
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(date);
    const std::time_t stamp = std::chrono::system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    localtime_r(&stamp, &local);
    return {.year = local.tm_year + kFirstYearOfTm,
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec,
            .millisecond = static_cast<int>((date - wholeSeconds) / std::chrono::milliseconds(1))};
}

std::string Time::GetLongTimeText() {
    const LocalDate date = GetLocalDate();
    return Format("{0:00}:{1:00}:{2:00}", date.hour, date.minute, date.second);
}

const Clock& Time::GetClock() {
    return *state.clock;
}

Stopwatch Stopwatch::StartNew() {
    Stopwatch stopwatch;
    stopwatch.Start();
    return stopwatch;
}

int64_t Stopwatch::GetTimestamp() {
    // Does not subtract the engine's `startedAt`, so a `Time::Reset` that keeps the clock leaves a
    // running stopwatch undisturbed.
    return std::chrono::floor<Ticks>(state.clock->Now()).count();
}

void Stopwatch::Start() {
    if (!running) {
        startedAt = GetTimestamp();
        running = true;
    }
}

void Stopwatch::Stop() {
    // Has to be read while `running` is still set, or the present run would be lost. On a stopped
    // stopwatch it changes nothing.
    earlierTicks = GetElapsedTicks();
    running = false;
}

int64_t Stopwatch::GetElapsedTicks() const {
    return running ? earlierTicks + GetTimestamp() - startedAt : earlierTicks;
}

int64_t Stopwatch::GetElapsedMilliseconds() const {
    // Cut off to whole milliseconds: 19,999 ticks give 1.
    return Ticks(GetElapsedTicks()) / std::chrono::milliseconds(1);
}

}  // namespace Vellum
