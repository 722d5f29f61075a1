#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "client/shell/ui_data/emoji_markup.h"

namespace Vellum {
class Text;
}

namespace Lightfoot {

/// The emoji markup of the engine's interface texts: its own table and handles, apart from RGUI's, and the queries
/// that their components make by the number of a generated quad. Main thread only.
class EmojiTextUtil {
public:
    /// What a text tells a parse of itself.
    struct Setting {
        int fontSize = 0;
        float emojiScale = 1.0f;
        float bigEmojiScale = 1.0f;
        float longEmojiScale = 1.0f;

        /// The width at which long emoji are kept from wrapping.
        float workingRowWidth = 0.0f;
        const Text* text = nullptr;
    };

    /// Replaces the table. Throws at a duplicate key.
    static void BuildEmojiLookUp(std::span<const EmojiInfo> rows);
    /// Forgets the idle handles; the table stays. The emoji service's stop calls it.
    static void OnGameStop();
    static const EmojiLookup& GetLookup();

    /// The string for the text's generator. Without a table, or without a handle, it is the content.
    static std::u16string ParseText(std::u16string_view content, const Setting& setting, EmojiTextHandle* handle);

    /// A handle from the pool, or a new one. Released ones are cleared and kept for the next text.
    static std::unique_ptr<EmojiTextHandle> AllocEmojiTextHandle();
    static void ReleaseEmojiTextHandle(std::unique_ptr<EmojiTextHandle> handle);

    static const EmojiInfo* TryGetEmojiInfo(const EmojiTextHandle& handle, int index);
    static std::optional<int> TryGetButtonIndex(const EmojiTextHandle& handle, int index);
    static std::optional<int> TryGetUnderLineIndex(const EmojiTextHandle& handle, int index);
    static bool IsFlash(const EmojiTextHandle& handle, int index);
    static bool HasEmoji(const EmojiTextHandle* handle);
    static std::vector<int> GetEmojiIndex(const EmojiTextHandle& handle);
    static bool IsSameLine(const EmojiTextHandle& handle, const TextGenerator& generator, int index, int otherIndex);

    /// How many handles wait in the pool.
    static int GetPooledHandleCount();
};

}  // namespace Lightfoot
