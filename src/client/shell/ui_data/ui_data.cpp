/*
 * Lists the font settings for the archive and answers lookups by index for text, colour and font.
 * Colours and font settings are read straight from their vectors, while strings are first split
 * out of one packed buffer when GetString is first called.
 */
#include "client/shell/ui_data/ui_data.h"

#include "base/byte_reader.h"
#include "base/log.h"
#include "engine/scene/field_archive.h"
#include "engine/text/font.h"

namespace Lightfoot {
namespace {

template <class T>
T GetOr(const std::vector<T>& table, int index, const T& fallback) {
    // The sign is tested before the index is used, and ssize keeps the comparison signed.
    return index >= 0 && index < std::ssize(table) ? table[index] : fallback;
}

}  // namespace

void Fields(FieldArchive& archive, UIFontData& data) {
    archive.Value("font", data.font);
    archive.Value("fontSize", data.fontSize);
    archive.Value("fontStyle", data.fontStyle);
    archive.Value("bestFit", data.bestFit);
    archive.Value("minSize", data.minSize);
    archive.Value("maxSize", data.maxSize);
    archive.Value("alignment", data.alignment);
    archive.Value("alignByGeometry", data.alignByGeometry);
    archive.Value("richText", data.richText);
    archive.Value("horizontalOverflow", data.horizontalOverflow);
    archive.Value("verticalOverflow", data.verticalOverflow);
    archive.Value("lineSpacing", data.lineSpacing);
}

// Gives size 0 and no rich text, unlike a default UIFontData with its size of 14. Members not
// named keep their initial values.
UIFontData UIData::GetFontData(int) {
    return {.fontSize = 0, .minSize = 0, .maxSize = 0, .richText = false, .lineSpacing = 0.0f};
}

void UIDataAttach::TryInitialize() {
    // The flag is set even when the buffer is empty, so a buffer filled after the first call is
    // not read.
    if (std::exchange(isInitialized, true) || stringBuffer.empty()) {
        return;
    }
    ByteReader reader(stringBuffer);
    const int count = reader.Read<int32_t>();
    // A count of zero or less reads nothing, and one that is too large ends at the reader's
    // failure.
    while (std::ssize(strings) < count && !reader.IsFailed()) {
        strings.push_back(reader.ReadString<int16_t>());
    }
    if (reader.IsFailed()) {
        Log::Error("[UIDataAttach] The string buffer of {0} is damaged", GetName());
    }
}

std::string_view UIDataAttach::GetString(int index) {
    TryInitialize();
    return GetOr(strings, index, {});
}

Color UIDataAttach::GetColor(int index) {
    return GetOr(colors, index, Color::kWhite);
}

UIFontData UIDataAttach::GetFontData(int index) {
    return GetOr(fontDatas, index, {});
}

// The split strings are left out, as they are derived from stringBuffer.
void UIDataAttach::Fields(FieldArchive& archive) {
    archive.Value("stringBuffer", stringBuffer);
    archive.Value("colors", colors);
    archive.Value("fontDatas", fontDatas);
}

}  // namespace Lightfoot
