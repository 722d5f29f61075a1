#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "client/shell/ui_data/emoji_table.h"
#include "engine/text/text_generator.h"
#include "engine/text/text_layout.h"

namespace Lightfoot {

/// The emoji of a table, by the keys that markup names them with.
class EmojiLookup {
public:
    /// Throws at a duplicate key, and keeps the rows before it.
    void Build(std::span<const EmojiInfo> rows);

    bool IsBuilt() const { return isBuilt; }
    const EmojiInfo* Find(std::u16string_view key) const;

private:
    StringMap<EmojiInfo> emojiByKey;
    bool isBuilt = false;
};

/// How the size tag around a scaled emoji is written, which differs between RGUI's texts and the engine's.
enum class EmojiSizeTag {
    /// One to three digits; a larger size is written as 999.
    UpToThreeDigits,
    /// Exactly two digits, from 00 to 99; a larger size gets no tag.
    TwoDigits,
};

/// What a parse needs to know of the text that will show it.
struct EmojiTextSetting {
    /// The size to write into the tag around an emoji, or -1 when it keeps that of the text.
    int GetEmojiSize(const EmojiInfo& emoji) const;
    int ClampSize(int size) const;

    /// How the result will be laid out, at its widest. The glyph mode is taken to be the compact one.
    TextGenerationSettings layout;
    float emojiScale = 1.0f;
    float bigEmojiScale = 1.0f;
    float longEmojiScale = 1.0f;
    EmojiSizeTag sizeTag = EmojiSizeTag::UpToThreeDigits;

    /// Where long emoji are kept from wrapping, when that is not at `layout`'s extents.
    std::optional<Vector2> paddingExtents;
};

/// The runs that one drawn character belongs to.
struct EmojiCharInfo {
    /// Holds -1 in a button that was given no index.
    std::optional<int> buttonIndex;

    /// The number of its underline run.
    std::optional<int> lineIndex;

    /// For EmojiTextHandle::TryGetEmojiInfo.
    std::optional<int> emojiIndex;
    bool isFlash = false;

    /// Where it stands in the parsed text.
    int position = 0;
};

/// A parsed text: the string for the text generator, and what the markup said of each quad that it will generate.
///
/// The markup is rich text with "[key]" for an emoji, "[!text]" for text in brackets, "<line>", "<flash>" and
/// "<button>", which an index such as "<3>" may follow. Whatever is malformed stays as text. Main thread only.
class EmojiTextHandle {
public:
    /// Stands in the text for each cell of an emoji. Its glyph is square.
    static constexpr char16_t emojiChar = u'\u6CE2';

    /// Without a built lookup the content stays as it is. A line feed is put before each long emoji that would wrap.
    void ParseText(std::u16string_view content, const EmojiLookup& lookup, const EmojiTextSetting& setting);

    /// Also lets go of the font that the last parse laid out with.
    void Clear();

    const std::u16string& GetText() const { return text; }
    bool HasEmoji() const { return !emojiInfos.empty(); }

    // A glyph is the number of a quad in GlyphMode::Compact. One that does not exist belongs to no run.

    const EmojiCharInfo& GetCharInfo(int glyph) const;
    const EmojiInfo* TryGetEmojiInfo(int glyph) const;

    /// The glyphs that stand for emoji.
    std::vector<int> GetEmojiIndex() const;
    bool IsSameLine(const TextGenerator& generator, int glyph, int otherGlyph) const;

private:
    void ForgetParse();
    void AutoPadding(TextGenerationSettings layout);
    void InsertLineFeedBefore(int glyph);
    template <class Line>
    bool IsSameLineOf(std::span<const Line> lines, int Line::* start, int glyph, int otherGlyph) const;

    std::u16string text;
    std::vector<EmojiCharInfo> glyphs;
    std::vector<EmojiInfo> emojiInfos;
    /// Breaks the text into lines for the padding of long emoji, which needs only where each line starts: no quads
    /// are written for it. It stays from parse to parse, as a chat line is parsed again whenever it changes, and its
    /// buffers then serve at once.
    TextLayout paddingLayout;
};

/// The text without "</size>" and without size tags whose value is all digits.
std::u16string RemoveSizeTags(std::u16string_view text);

}  // namespace Lightfoot
