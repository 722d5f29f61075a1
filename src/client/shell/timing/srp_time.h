#pragma once

#include <string>

#include "engine/scene/time.h"

namespace Lightfoot {

/// The frame clock of the client's services. A frame lasts from one Update to the next. Nothing resets it, not even a
/// restart. Main thread only.
class SRPTime {
public:
    /// Hands the log's waiting lines to its listeners first, while the time stamp is that of their frame.
    static void Update();

    static int GetFrameCount();
    static float GetDeltaTime();

    /// Whether the client has been slow for a long run of frames. Services then release more per frame.
    static bool GetIsExceptionDeltaTime();

    // These three are taken at their first reading in a frame and stay the same for the rest of it.

    /// Real seconds since start-up.
    static float GetFrameTime();
    static const LocalDate& GetFrameDateTimeNow();

    /// The time prefix of log lines.
    static const std::string& GetLogerTimeStr();
};

}  // namespace Lightfoot
