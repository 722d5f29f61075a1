/*
 * Works out the overlay's frame rate, play time text and battery drain from values the caller
 * passes in. The battery figures depend on Observe having raised the highest level, since Measure
 * sets its baseline only below that level.
 */
#include "client/devtools/tools/overlay_figures.h"

#include <cmath>

#include "base/format.h"

namespace Lightfoot {

constexpr int kSecondsPerMinute = 60;

void OverlayFrameRate::Count(float delta) {
    ++m_FrameCount;
    timePassed += delta;
    // 61 frames in 1.02 seconds give 59; the time beyond the window is dropped, not carried over.
    if (timePassed > fpsMeasuringDelta) {
        m_FPS = static_cast<int>(std::floor(static_cast<float>(m_FrameCount) / timePassed));
        timePassed = 0.0f;
        m_FrameCount = 0;
    }
}

std::string FormatPlayTime(float seconds, int fps) {
    const int wholeSeconds = static_cast<int>(seconds);
    return Base::Format("[{0}.{1}] {2}", wholeSeconds / kSecondsPerMinute, wholeSeconds % kSecondsPerMinute, fps);
}

void BatteryDrain::Observe(int level) {
    if (level > maxBatteryLevel) {
        maxBatteryLevel = level;
    }
}

void BatteryDrain::Measure(int level, int wholeSeconds) {
    // The first drop only sets the baseline, so times per point appear from the next drop on.
    if (lastCalcBatteryCostTimeStamp == 0 && level < maxBatteryLevel) {
        firstCalcBatteryCostTimeStamp = wholeSeconds;
        lastCalcBatteryCostTimeStamp = wholeSeconds;
        firstCaclBatteryCostLevel = level;
        lastCaclBatteryCostLevel = level;
    }
    // Reached only after a strict drop, so neither divisor is below 1.
    if (lastCaclBatteryCostLevel >= 1 && level < lastCaclBatteryCostLevel) {
        // With the baseline at level 99 in second 300, reaching 97 in second 700 gives 400 / 2 =
        // 200 seconds per point.
        caclBatteryCostTime = (wholeSeconds - lastCalcBatteryCostTimeStamp) / (lastCaclBatteryCostLevel - level);
        avageBatteryCostTime = (wholeSeconds - firstCalcBatteryCostTimeStamp) / (firstCaclBatteryCostLevel - level);
        // Zero counts as no shortest time yet, so the next measured time replaces it.
        const bool keepsShortest = minCaclBatteryCostTime >= 1 && minCaclBatteryCostTime < caclBatteryCostTime;
        if (!keepsShortest) {
            minCaclBatteryCostTime = caclBatteryCostTime;
        }
        lastCalcBatteryCostTimeStamp = wholeSeconds;
        lastCaclBatteryCostLevel = level;
    }
}

std::string BatteryDrain::Format(int level) const {
    return Base::Format("{0}/{1}/{2}s/{3}s/{4}s", level, maxBatteryLevel, caclBatteryCostTime, minCaclBatteryCostTime,
                        avageBatteryCostTime);
}

}  // namespace Lightfoot
