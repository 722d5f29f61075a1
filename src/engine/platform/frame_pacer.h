#pragma once

#include <chrono>

#include "base/prelude.h"

namespace Vellum {

/// Holds a main loop to the application's target frame rate. It belongs to the loop and not to the frame, so that
/// tests can step frames as fast as they like.
class FramePacer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    /// Call between frames.
    void Wait();

    /// When the next frame is due. Frames keep to a fixed beat, so oversleeping does not add up; a late frame starts
    /// a new beat, so no burst follows a stall.
    TimePoint Schedule(TimePoint now);

private:
    TimePoint due;
};

}  // namespace Vellum
