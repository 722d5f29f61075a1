#pragma once

#include <vector>

namespace Lightfoot {

/// The durations of the latest frames, for an average rate and the rate of the slowest frames. Once full it
/// overwrites the oldest. Main thread only.
class FrameTimeRing {
public:
    /// The ring holds one more than this, as the stored reports always have.
    static constexpr int kMaxFrameSaveCount = 216000;

    /// In seconds.
    void Add(float frameTime);
    void Clear();

    /// -1 before any frame.
    float GetAverageFps() const;

    /// The rate of the given share of longest frames; -1 when that share is less than one frame.
    float GetLowFps(float percent) const;

    int GetCount() const { return static_cast<int>(frameList.size()); }

private:
    int curFramePointer = 0;
    std::vector<float> frameList;
    float totalFrameCost = 0;
};

}  // namespace Lightfoot
