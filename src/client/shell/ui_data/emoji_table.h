#pragma once

#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"

namespace Lightfoot {

/// One emoji: where its cells lie in the emoji texture, in texture coordinates, and how it is laid out.
struct EmojiInfo {
    static constexpr int kNormal = 1;
    static constexpr int kBig = 2;
    static constexpr int kLong = 4;
    static constexpr int kIgnoreScale = 8;

    /// The lower left corner of the first cell.
    float x = 0.0f;
    float y = 0.0f;
    float size_x = 0.0f;
    float size_y = 0.0f;

    /// The number of cells. A long emoji takes as many placeholder characters.
    int emojiCount = 0;
    int advanced = 0;

    /// What stands between the brackets in markup.
    std::string key;

    bool IsNormalEmoji() const { return (advanced & kNormal) != 0; }
    bool IsBigEmoji() const { return (advanced & kBig) != 0; }
    bool IsLongEmoji() const { return (advanced & kLong) != 0; }
    bool IsIgnoreScale() const { return (advanced & kIgnoreScale) != 0; }
};

void Fields(FieldArchive& archive, EmojiInfo& emoji);

/// The emoji of the engine interface's texts: the same rows as RGUI's, in an asset of its own.
class EmojiTableObject final : public SettingsAsset {
    VELLUM_CLASS(EmojiTableObject, SettingsAsset)
public:
    int emojiCount = 0;
    std::vector<EmojiInfo> emojiInfoTabs;

private:
    void Fields(FieldArchive& archive) override;
};

/// The emoji of RGUI's texts.
class RGUIEmojiTableObject final : public SettingsAsset {
    VELLUM_CLASS(RGUIEmojiTableObject, SettingsAsset)
public:
    int emojiCount = 0;
    std::vector<EmojiInfo> emojiInfoTabs;

private:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
