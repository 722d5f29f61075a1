// The statistics overlay's cost while it shows: every figure read, formatted and set as its text, which is then laid
// out again, once a frame.

#include <cstdio>

#include "base/utf.h"
#include "bench/support/bench.h"
#include "client/devtools/tools/overlay_figures.h"
#include "client/devtools/tools/overlay_statistics.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text_generator.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/canvas_update_registry.h"
#include "engine/ui/widgets/text.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

constexpr int kFramesInARound = 200;
constexpr int kFontSize = 16;
constexpr Vector2 kOverlaySize = {1334, 750};
constexpr int kFigureCount = 38;
constexpr int kFiguresInALine = 6;
constexpr int kBufferSize = 4096;

/// A running engine and the overlay's text under a canvas of the screen's size.
struct OverlayText {
    OverlayText() {
        Engine::Start();
        font = CreateTestFont();
        const Handle<GameObject> canvasObject = GameObject::CreateWithRect("FPSControl");
        canvasObject->AddComponent<Canvas>();
        const Handle<GameObject> textObject = GameObject::CreateWithRect("Text");
        textObject->GetTransform()->SetParent(canvasObject->GetTransform(), false);
        textObject->GetComponent<RectTransform>()->SetSizeDelta(kOverlaySize);
        text = textObject->AddComponent<Text>();
        text->SetFont(font);
        text->SetFontSize(kFontSize);
    }

    ~OverlayText() { Engine::Stop(); }

    Handle<Font> font;
    Handle<Text> text;
};

/// What the overlay does in a frame: the play time, the battery drain and the 36 figures of the services' counters.
void BuildAndSetOverlayText(benchmark::State& state) {
    const OverlayText overlay;
    OverlayStatistics statistics;
    BatteryDrain battery;
    const OverlayFrameReadings readings{.renderCounts = OverlayRenderCounts{.setPassCalls = 12, .drawCalls = 40},
                                        .luaKilobytes = 20480};
    int frame = 0;
    for (auto _ : state) {
        for (int round = 0; round < kFramesInARound; ++round, ++frame) {
            battery.Measure(100, frame);
            std::string built = FormatPlayTime(static_cast<float>(frame), 30);
            built += ", bl:";
            built += battery.Format(100);
            statistics.AppendTo(built, readings);
            overlay.text->SetText(built);
            CanvasUpdateRegistry::PerformUpdate();
        }
    }
}

/// The same numbers printed into one buffer, one call a figure, and that text laid out once by the text generator.
void PrintIntoOneBufferAndLayOut(benchmark::State& state) {
    const OverlayText overlay;
    const TextGenerationSettings settings{
        .font = overlay.font, .fontSize = kFontSize, .generationExtents = kOverlaySize};
    TextGenerator generator;
    char buffer[kBufferSize];
    long long frame = 0;
    for (auto _ : state) {
        for (int round = 0; round < kFramesInARound; ++round, ++frame) {
            int length = 0;
            for (int figure = 0; figure < kFigureCount; ++figure) {
                const char* label = figure % kFiguresInALine == 0 ? "\nfigure:" : ", figure:";
                length += std::snprintf(buffer + length, sizeof(buffer) - length, "%s%lld/%lld/%lld", label, frame,
                                        frame + figure, frame * figure);
            }
            generator.Invalidate();
            generator.Populate(ToUtf16(buffer), settings);
        }
    }
}

const Benchmark overlay("tools/overlay", 1.5, BuildAndSetOverlayText, PrintIntoOneBufferAndLayOut);

}  // namespace
}  // namespace Lightfoot
