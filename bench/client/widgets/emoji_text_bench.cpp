/*
 * Compares emoji labels, which parse markup and then build their text, with plain labels that show
 * the strings left after parsing. One template sets up the engine, the font and a canvas of lines
 * for either kind of label. The plain side first runs the emoji labels once to collect their
 * parsed strings, and only then starts its own timing. Both sides alternate between two sets of
 * chat lines, so each pass changes every line.
 */
#include "base/format.h"
#include "base/utf.h"
#include "bench/support/bench.h"
#include "client/widgets/emoji/emoji_text.h"
#include "client/widgets/emoji/emoji_text_util.h"
#include "client/widgets/emoji/emoji_texts.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

constexpr int kLineCount = 100;

/// A chat line of some 80 characters, with emoji, a long emoji, colour, a button and an underline.
std::string ChatLineOf(int line, int frame) {
    // The keys in square brackets are the three that ChatLines registers. The frame number is part
    // of the text, so a line differs from one set to the next.
    return Format(
        "<color=#ffcc00ff>[剑客{0}]</color>：今日[a]一起去江湖[b]闯荡吧，第{1}回<button><3>加入帮派</button>，"
        "<line>查看详情</line>[c]莫要错过，<b>速来</b>[a]",
        line, frame);
}

/// Lines of one kind of text on a canvas, in a running engine.
template <class Label>
struct ChatLines {
    ChatLines() {
        Engine::Start();
        // Registered before any label gets a text, since parsing needs to know the keys. The
        // entries are quarter-width cells side by side, at 0, 0.25 and 0.5.
        EmojiTextUtil::BuildEmojiLookUp(std::vector<EmojiInfo>{
            {.size_x = 0.25f, .size_y = 0.25f, .advanced = EmojiInfo::kNormal, .key = "a"},
            {.x = 0.25f, .size_x = 0.25f, .size_y = 0.25f, .advanced = EmojiInfo::kBig, .key = "b"},
            {.x = 0.5f, .size_x = 0.25f, .size_y = 0.25f, .emojiCount = 2, .advanced = EmojiInfo::kLong, .key = "c"}});
        font = CreateTestFont();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
        for (int index = 0; index < kLineCount; ++index) {
            const Handle<GameObject> object = GameObject::CreateWithRect("Line");
            object->GetRectTransform()->SetParent(canvas->GetTransform(), false);
            object->GetRectTransform()->SetSizeDelta({300.0f, 60.0f});
            const Handle<Label> label = labels.emplace_back(object->AddComponent<Label>());
            label->SetFont(font);
            label->SetFontSize(20);
        }
    }

    ~ChatLines() {
        // Members are destroyed only after this body has run, which would be after Engine::Stop,
        // so the handles are let go by hand first.
        labels.clear();
        canvas = nullptr;
        font = nullptr;
        EmojiTexts::OnGameStop();
        Engine::Stop();
    }

    /// All of a frame's work short of drawing.
    void Show(const std::vector<std::string>& texts) {
        // Text and label share an index, so the list must hold kLineCount texts.
        for (int index = 0; index < kLineCount; ++index) {
            labels[index]->SetText(texts[index]);
        }
        Canvas::ForceUpdateCanvases();
    }

    LogCapture log;
    Handle<Font> font;
    Handle<Canvas> canvas;
    std::vector<Handle<Label>> labels;
};

std::vector<std::string> MakeChat(int frame) {
    std::vector<std::string> texts;
    for (int index = 0; index < kLineCount; ++index) {
        texts.push_back(ChatLineOf(index, frame));
    }
    return texts;
}

void ParseAndBuild(benchmark::State& state) {
    ChatLines<EmojiText> lines;
    // Made before the loop, so that formatting the strings is not timed.
    const std::vector<std::string> texts[] = {MakeChat(1), MakeChat(2)};
    size_t frame = 0;
    for (auto _ : state) {
        lines.Show(texts[frame++ % std::size(texts)]);
    }
}

/// The strings that the emoji texts hand to their generators, shown by plain labels.
void GenerateParsed(benchmark::State& state) {
    std::vector<std::string> parsed[2];
    {
        // The inner scope ends this fixture, and with it the engine, before the plain labels start
        // another. Only the copied strings outlive it.
        ChatLines<EmojiText> chat;
        for (int frame = 0; frame < 2; ++frame) {
            // The parsed text is read after a full Show, and frame + 1 gives the same sets, 1 and
            // 2, as ParseAndBuild uses.
            chat.Show(MakeChat(frame + 1));
            for (const Handle<EmojiText>& line : chat.labels) {
                // Back to UTF-8, the form in which Show takes its texts.
                parsed[frame].push_back(ToUtf8(line->GetEmojiText()));
            }
        }
    }
    ChatLines<Text> lines;
    size_t frame = 0;
    for (auto _ : state) {
        lines.Show(parsed[frame++ % std::size(parsed)]);
    }
}

const Benchmark emojiText("widgets/emoji-text", 2.0, ParseAndBuild, GenerateParsed);

}  // namespace
}  // namespace Lightfoot
