/*
 * Turns the name of a figure into a plain function pointer, so that names are compared once, when
 * a recorder is made, and not at each reading.
 */
#include "engine/graphics/frame_recorder.h"

namespace Vellum {
namespace {

struct NamedFigure {
    std::string_view name;
    int64_t (*read)(const FrameStatistics&);
};

constexpr NamedFigure kFigures[] = {
    {"SetPass Calls Count", [](const FrameStatistics& frame) -> int64_t { return frame.passes; }},
    {"Draw Calls Count", [](const FrameStatistics& frame) -> int64_t { return frame.drawCalls; }},
    {"Triangles Count", [](const FrameStatistics& frame) -> int64_t { return frame.triangles; }},
};

}  // namespace

FrameRecorder FrameRecorder::StartNew(std::string_view statName) {
    FrameRecorder recorder;
    for (const NamedFigure& figure : kFigures) {
        if (figure.name == statName) {
            recorder.read = figure.read;
        }
    }
    // With no match the pointer is still null, which is what makes the recorder invalid.
    return recorder;
}

}  // namespace Vellum
