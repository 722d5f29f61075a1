#include "client/shell/timing/srp_time.h"

#include <optional>

#include "base/format.h"
#include "client/shell/text/text_utilities.h"
#include "engine/platform/console.h"

namespace Lightfoot {
namespace {

constexpr float kSlowFrameSeconds = 0.2f;
constexpr int kMaxSlowFramesInARow = 180;
constexpr int kLoggedFrameModulus = 999;

struct FrozenReadings {
    std::optional<float> realtimeSinceStartup;
    std::optional<LocalDate> dateTimeNow;
    std::optional<std::string> logerTimeStr;
};

unsigned frameCount = 0;
unsigned exceptionDeltaTimeCount = 0;
FrozenReadings frozen;

template <class T>
const T& ReadOnce(std::optional<T>& reading, T (*read)()) {
    return reading ? *reading : reading.emplace(read());
}

std::string BuildLogerTimeStr() {
    const LocalDate& now = SRPTime::GetFrameDateTimeNow();
    const auto digits = ConstStringPool::GetTimeIntern;
    return Format("【{0}:{1}:{2}.{3}-{4}】", digits(now.hour), digits(now.minute), digits(now.second),
                  digits(now.millisecond), frameCount % kLoggedFrameModulus);
}

}  // namespace

void SRPTime::Update() {
    // Lines written since the end of the last frame still carry its time stamp; their listeners must see them so.
    Console::Deliver();
    ++frameCount;
    frozen = {};
    exceptionDeltaTimeCount = GetDeltaTime() > kSlowFrameSeconds ? exceptionDeltaTimeCount + 1 : 0;
}

int SRPTime::GetFrameCount() {
    return static_cast<int>(frameCount);
}

float SRPTime::GetDeltaTime() {
    return Time::GetDeltaTime();
}

bool SRPTime::GetIsExceptionDeltaTime() {
    return exceptionDeltaTimeCount > kMaxSlowFramesInARow;
}

float SRPTime::GetFrameTime() {
    return ReadOnce(frozen.realtimeSinceStartup, Time::GetRealtimeSinceStartup);
}

const LocalDate& SRPTime::GetFrameDateTimeNow() {
    return ReadOnce(frozen.dateTimeNow, Time::GetLocalDate);
}

const std::string& SRPTime::GetLogerTimeStr() {
    return ReadOnce(frozen.logerTimeStr, BuildLogerTimeStr);
}

}  // namespace Lightfoot
