#pragma once

#include <string>

namespace Lightfoot {

/// The statistics overlay's frame rate: frames counted over windows of scaled frame time, the rate of the last
/// window that ended kept as a whole number. Only frames on which the overlay shows count. Host-free.
struct OverlayFrameRate {
    /// Counts one frame; once the window has run longer than its length, the rate is set and a new window begins.
    void Count(float delta);

    /// Seconds.
    float fpsMeasuringDelta = 1.0f;
    float timePassed = 0.0f;
    int m_FrameCount = 0;
    /// 0 until the first window has ended.
    int m_FPS = 0;
};

/// The overlay's first figure, "[1.5] 30": whole minutes and the seconds left, unpadded, then the frame rate.
std::string FormatPlayTime(float seconds, int fps);

/// Seconds per battery point, measured from the first drop below the highest level seen. Host-free.
struct BatteryDrain {
    /// Raises the highest level seen; run every frame, shown or not.
    void Observe(int level);

    /// Takes the level at the given whole second of play, and after a drop works out the times per point.
    void Measure(int level, int wholeSeconds);

    /// "level/highest/last drop's seconds per point/shortest of those/average since the first drop", as
    /// "97/100/200s/200s/250s".
    std::string Format(int level) const;

    int maxBatteryLevel = 0;
    int firstCalcBatteryCostTimeStamp = 0;
    int firstCaclBatteryCostLevel = 0;
    int avageBatteryCostTime = 0;
    /// 0 until the level has first dropped.
    int lastCalcBatteryCostTimeStamp = 0;
    int lastCaclBatteryCostLevel = 0;
    int caclBatteryCostTime = 0;
    int minCaclBatteryCostTime = 0;
};

}  // namespace Lightfoot
