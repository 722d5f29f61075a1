/*
 * Keeps a file's bytes unchanged and shows them as text, leaving out a leading byte order mark.
 */
#include "engine/assets/text_asset.h"

#include "engine/scene/field_archive.h"

namespace Vellum {

TextAsset::TextAsset(Bytes content) : bytes(std::move(content)) {
    SetMemorySize(bytes.size());
}

// The view points into the bytes, so it must not outlive them or a reload.
std::string_view TextAsset::GetText() const {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const std::string_view text = AsText(bytes);
    return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

void TextAsset::Fields(FieldArchive& archive) {
    archive.Value("bytes", bytes);
    SetMemorySize(bytes.size());
}

}  // namespace Vellum
