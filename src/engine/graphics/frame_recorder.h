#pragma once

#include <cstdint>
#include <string_view>

#include "engine/graphics/graphics.h"

namespace Vellum {

/// One figure of the last completed frame, found by the name under which the profiler shows it: "SetPass Calls Count",
/// "Draw Calls Count" or "Triangles Count". A recorder holds nothing on the device, so it is cheap to keep running.
/// Main thread only.
class FrameRecorder {
public:
    /// An invalid recorder, reading 0, when no figure has that name.
    static FrameRecorder StartNew(std::string_view statName);

    bool IsValid() const { return read != nullptr; }

    /// 0 once disposed.
    int64_t GetLastValue() const { return read ? read(Graphics::GetLastFrameStatistics()) : 0; }

    void Dispose() { read = nullptr; }

private:
    int64_t (*read)(const FrameStatistics&) = nullptr;
};

}  // namespace Vellum
