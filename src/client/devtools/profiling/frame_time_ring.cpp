/*
 * Keeps frame durations in a vector that grows until full and is then overwritten in place, with a
 * running total beside it so that the average needs no pass over the frames.
 */
#include "client/devtools/profiling/frame_time_ring.h"

#include <algorithm>
#include <functional>

namespace Lightfoot {

void FrameTimeRing::Add(float frameTime) {
    if (frameList.empty()) {
        frameList.reserve(kMaxFrameSaveCount + 1);
    }
    // Index 216000 is still a valid slot, so the wrap comes only at 216001.
    if (curFramePointer > kMaxFrameSaveCount) {
        curFramePointer = 0;
    }
    if (static_cast<size_t>(curFramePointer) < frameList.size()) {
        float& slot = frameList[curFramePointer];
        // The overwritten frame leaves the total before the new one enters.
        totalFrameCost -= slot;
        slot = frameTime;
    } else {
        frameList.push_back(frameTime);
    }
    totalFrameCost += frameTime;
    ++curFramePointer;
}

void FrameTimeRing::Clear() {
    frameList.clear();
    curFramePointer = 0;
    totalFrameCost = 0;
}

float FrameTimeRing::GetAverageFps() const {
    if (totalFrameCost > 0 && !frameList.empty()) {
        return 1.0f / (totalFrameCost / static_cast<float>(frameList.size()));
    }
    return -1;
}

float FrameTimeRing::GetLowFps(float percent) const {
    // The share is a fraction from 0 to 1, rounded down: 0.5 of five frames takes two. For frames
    // of 0.01, 0.01, 0.02 and 0.04 seconds, 0.5 averages the last two to 0.03, about 33 frames per
    // second.
    const int count = static_cast<int>(static_cast<float>(frameList.size()) * percent);
    if (count < 1) {
        return -1;
    }
    // Only the longest frames need to be in order, and they are summed longest first.
    std::vector<float> sorted = frameList;
    const auto longest = sorted.end() - count;
    std::nth_element(sorted.begin(), longest, sorted.end());
    std::sort(longest, sorted.end(), std::greater<>());
    float sum = 0;
    for (auto frame = longest; frame != sorted.end(); ++frame) {
        sum += *frame;
    }
    return 1.0f / (sum / static_cast<float>(count));
}

}  // namespace Lightfoot
