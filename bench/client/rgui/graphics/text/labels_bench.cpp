/*
 * Compares changing the text of some labels on a full canvas with running only the text generators
 * on the same strings. One fixture starts the engine, makes the labels and warms them up, and both
 * sides use it. The strings are made before the timing, in two sets that take turns, so each pass
 * gives a label a text that it is not already showing.
 */
#include "base/utf.h"
#include "bench/support/bench.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas/canvas.h"
#include "tests/support/log_capture.h"
#include "tests/support/rgui_test.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

constexpr int kLabelCount = 500;
constexpr int kChangedCount = 100;
// Every fifth label changes, from 0 to 495, so the changes are spread over the canvas.
constexpr int kStride = kLabelCount / kChangedCount;

/// Enough changes for a label to leave the shared cache, as one that counts down does.
constexpr int kWarmUpFrames = 10;

std::string TextOf(int label, int frame) {
    // The offsets keep the digits even: labels run from 100 to 599, and frames start at 1000.
    // Label 5 in frame 1 reads 105 and 1001.
    return Format("剑客 {0} 气血 {1}/9999 内力", 100 + label, 1000 + frame);
}

/// A canvas full of labels, in a running RGUI.
struct Labels {
    Labels() {
        Engine::Start();
        StartRGUI();
        RGUICore::SetDefaultFont(CreateTestFont());
        RGUINode* canvas = RGUIGameObjects::CreateCanvasNode("Canvas");
        canvas->canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
        for (int index = 0; index < kLabelCount; ++index) {
            RGUINode* node = RGUIGameObjects::CreateCanvasRendererNode("Label", canvas->transform);
            node->rectTransform->SetSizeDelta({250.0f, 60.0f});
            RGUIText* label = labels.emplace_back(ComAs<RGUIText>(node->comBlock->GetOrAddCom(ComType::Text)));
            label->SetFontSize(20);
            label->SetText(TextOf(index, 0));
        }
        for (int frame = 1; frame <= kWarmUpFrames; ++frame) {
            Show(MakeTexts(frame));
        }
    }

    ~Labels() {
        RGUIEngine::OnGameStop();
        Engine::Stop();
    }

    // Gives one text for each changed label, in the order in which Show hands them out.
    static std::vector<std::string> MakeTexts(int frame) {
        std::vector<std::string> texts;
        for (int index = 0; index < kChangedCount; ++index) {
            texts.push_back(TextOf(index * kStride, frame));
        }
        return texts;
    }

    /// All of a frame's work short of drawing.
    void Show(const std::vector<std::string>& texts) {
        for (int index = 0; index < kChangedCount; ++index) {
            // Text 3 goes to label 15, so the list must hold kChangedCount texts.
            labels[index * kStride]->SetText(texts[index]);
        }
        RGUIEngine::Update();
        Canvas::ForceUpdateCanvases();
    }

    // Declared first, so it captures from before the engine starts until after it has stopped.
    LogCapture log;
    std::vector<RGUIText*> labels;
};

void ChangeLabels(benchmark::State& state) {
    Labels labels;
    // The warm-up ended on frame 10, so even the first of these sets changes every label it
    // reaches.
    const std::vector<std::string> texts[] = {Labels::MakeTexts(1), Labels::MakeTexts(2)};
    size_t frame = 0;
    for (auto _ : state) {
        labels.Show(texts[frame++ % std::size(texts)]);
    }
}

void GenerateOnly(benchmark::State& state) {
    // Needed for the whole run: it supplies the settings and keeps the engine and the font alive.
    const Labels labels;
    const TextGenerationSettings settings = labels.labels.front()->GetGenerationSettings();
    std::vector<std::u16string> texts[2];
    for (int index = 0; index < kChangedCount; ++index) {
        // Converted ahead of time, so that the loop times generation alone.
        texts[0].push_back(ToUtf16(TextOf(index * kStride, 1)));
        texts[1].push_back(ToUtf16(TextOf(index * kStride, 2)));
    }
    // One for each changed label, kept across passes. Since the sets alternate, a generator never
    // gets the same string twice running.
    std::vector<TextGenerator> generators(kChangedCount);
    size_t frame = 0;
    for (auto _ : state) {
        const std::vector<std::u16string>& current = texts[frame++ % std::size(texts)];
        for (int index = 0; index < kChangedCount; ++index) {
            generators[index].Populate(current[index], settings);
        }
        benchmark::ClobberMemory();
    }
}

const Benchmark labels("rgui/labels", 2.0, ChangeLabels, GenerateOnly);

}  // namespace
}  // namespace Lightfoot
