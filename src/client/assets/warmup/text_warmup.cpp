/*
 * Lays each text of a settings asset out through a short-lived text generator, so that its glyphs
 * are rasterised early. Initialize reads the asset, sorts the texts by length and queues one job
 * for each; StartWarmup arms the queue, and repeated calls of Update run what is due. Initialize
 * must come before StartWarmup, because it empties the queue first and an empty queue does not
 * start.
 */
#include "client/assets/warmup/text_warmup.h"

#include "base/format.h"
#include "base/state_text.h"
#include "base/utf.h"
#include "client/assets/warmup/warmup_assets.h"
#include "client/assets/warmup/warmup_queue.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/shell/logs/webgl_login_log.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/time.h"
#include "engine/text/font.h"
#include "engine/text/text_generator.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {

void Fields(FieldArchive& archive, TextWarmupSetting::TextItem& item) {
    archive.Value("fontName", item.fontName);
    archive.Value("fontSize", item.fontSize);
    archive.Value("content", item.content);
}

namespace {

using TextItem = TextWarmupSetting::TextItem;

constexpr std::string_view kSettingName = "textwarmup.asset";
constexpr float kSliceSeconds = 0.1f;

struct State {
    WarmupQueue queue{"Text", kSliceSeconds};
};

State state;
const Base::ServiceStates::Entry entry{"TextWarmup", state, [] { return state.queue.IsAtRest(); }};

Handle<Font> GetDefaultFont() {
    return RGUIEngine::IsOpen() ? RGUICore::defaultFont : Text::GetDefaultFont();
}

// Counted in UTF-16 units, not bytes: a common Chinese character takes three bytes in UTF-8 but
// counts as 1 here.
size_t GetLength(const TextItem& item) {
    return Utf16Length(item.content);
}

void Generate(const TextItem& item) {
    const float startTime = Time::GetRealtimeSinceStartup();
    // Every other setting keeps its default, with no rectangle: the generator puts the glyph of every character into
    // the font's texture whether or not it fits.
    TextGenerationSettings settings;
    settings.font = GetDefaultFont();
    settings.fontSize = item.fontSize;
    TextGenerator().Populate(ToUtf16(item.content), settings);
    WebGLLoginLog::LogStep(Format("[TextWarmup] Update，预烘文本： {0}, {1}, {2}, costTime={3}", item.fontName,
                                  item.fontSize, GetLength(item), Time::GetRealtimeSinceStartup() - startTime));
}

}  // namespace

void TextWarmupSetting::Fields(FieldArchive& archive) {
    archive.Value("textList", textList);
}

void TextWarmup::Initialize(const BundlePtr& bundle) {
    Clear();
    const auto setting = LoadIfPresent<TextWarmupSetting>(bundle, kSettingName);
    std::vector<TextItem> items = setting ? setting->textList : std::vector<TextItem>();
    // Stable, so texts of equal length keep the order of the asset.
    std::ranges::stable_sort(items, {}, GetLength);
    size_t totalCharCount = 0;
    for (const TextItem& item : items) {
        totalCharCount += GetLength(item);
        // The job captures its own copy of the item, since the local list is gone by the time the
        // job runs.
        state.queue.Add([item] { Generate(item); });
    }
    WebGLLoginLog::LogStep(Format("[TextWarmup] Initialize，待预烘文本长度： {0}, {1}", items.size(), totalCharCount));
}

void TextWarmup::Clear() {
    state = {};
}

void TextWarmup::StartWarmup(float delay, float interval) {
    state.queue.Start(delay, interval);
}

void TextWarmup::StopWarmup() {
    state.queue.Stop();
}

void TextWarmup::Update() {
    // Until the font exists no job leaves the queue, so none is spent without it. The start delay
    // runs on meanwhile.
    if (state.queue.GetCount() > 0 && GetDefaultFont()) {
        state.queue.Update();
    }
}

}  // namespace Lightfoot
