/*
 * Parses emoji markup into the string a text generator draws, plus a record for each drawn glyph.
 * MarkupScanner cuts the content into tokens, writes the surviving text to output, and keeps units
 * parallel to it, one entry per UTF-16 unit. ParseText then asks FindCompactQuadUnits which
 * positions are drawn and copies only those units into glyphs, so a glyph number leads to its
 * button, underline, flash and emoji. If there is a long emoji, AutoPadding lays the text out and
 * adds line feeds. The lookup has to be built first, or the content passes through unparsed.
 */
#include "client/shell/ui_data/emoji_markup.h"

#include <algorithm>
#include <charconv>

#include "base/format.h"
#include "base/numbers.h"
#include "base/utf.h"
#include "engine/text/rich_text.h"

namespace Lightfoot {
namespace {

constexpr int kMaxEmojiSize = 999;
constexpr int kMaxTwoDigitSize = 99;
constexpr int kNoButtonIndex = -1;
constexpr std::u16string_view kSizeTagStart = u"<size=";
constexpr std::u16string_view kSizeEndTag = u"</size>";

// Counts leading digits. When all units are digits the search returns npos, the largest size_t,
// and min turns that into the length: "3>" gives 1, "42" gives 2, and empty text 0.
size_t CountDigits(std::u16string_view text) {
    return std::min(text.find_first_not_of(u"0123456789"), text.size());
}

// At least 1, so that a long emoji whose row says 0 still gets a character. AppendEmoji writes
// this many placeholders and AutoPadding steps over as many, so both must ask here.
int GetPlaceholderCount(const EmojiInfo& emoji) {
    return emoji.IsLongEmoji() ? std::max(emoji.emojiCount, 1) : 1;
}

/// Takes the emoji markup out of a text, and notes for each unit of what remains the runs that were open.
class MarkupScanner {
public:
    MarkupScanner(const EmojiLookup& lookup, const EmojiTextSetting& setting) : lookup(lookup), setting(setting) {}

    void Scan(std::u16string_view content) {
        rest = content;
        output.reserve(content.size());
        units.reserve(content.size());
        while (!rest.empty()) {
            const std::u16string_view token = TakeToken();
            if (token.front() == u'<' && token.back() == u'>') {
                ReadTag(token);
            } else if (token.front() == u'[' && token.back() == u']') {
                ReadBracket(token);
            } else {
                Append(token);
            }
        }
    }

    std::u16string output;
    std::vector<EmojiCharInfo> units;
    std::vector<EmojiInfo> emojiInfos;

private:
    /// A whole tag or bracket, or else the text up to where the next one may begin.
    std::u16string_view TakeToken() {
        // The search starts at 1, so a token has at least one unit and Scan moves forward. A new
        // opener also ends an unclosed one: "<a[b]" gives "<a", which stays text, and then "[b]".
        // Plain text stops only at openers, so "x>y" is one token.
        const std::u16string_view stops = rest.front() == u'<' ? u"<[>" : rest.front() == u'[' ? u"<[]" : u"<[";
        size_t length = std::min(rest.find_first_of(stops, 1), rest.size());
        if (length < rest.size() && (rest[length] == u'>' || rest[length] == u']')) {
            ++length;
        }
        const std::u16string_view token = rest.substr(0, length);
        rest.remove_prefix(length);
        return token;
    }

    void ReadTag(std::u16string_view tag) {
        const bool isClosing = tag[1] == u'/';
        const size_t nameStart = isClosing ? 2 : 1;
        const std::u16string_view name = tag.substr(nameStart, tag.size() - nameStart - 1);
        const int change = isClosing ? -1 : 1;
        if (name == u"button") {
            buttonDepth += change;
            buttonIndex = isClosing ? kNoButtonIndex : TakeButtonIndex();
        } else if (name == u"line") {
            lineDepth += change;
            // Counts up at opening tags only, and starts from -1, so the first underline run is 0
            // and the next is 1.
            lineIndex += isClosing ? 0 : 1;
        } else if (name == u"flash") {
            flashDepth += change;
        } else {
            // Unknown tags, such as those for colour, stay in the output for the rich text rules
            // to judge.
            Append(tag);
        }
    }

    int TakeButtonIndex() {
        // Looks straight at the rest of the content, because Scan would take "<3>" for an unknown
        // tag and show it. For "<3>" digitCount is 1 and end is 2, so three units go. "<3" at the
        // very end also counts, which is why the removal is capped. "<3x>" is left alone and gives
        // -1.
        const size_t digitCount = rest.starts_with(u'<') ? CountDigits(rest.substr(1)) : 0;
        const size_t end = digitCount + 1;
        if (digitCount == 0 || (end < rest.size() && rest[end] != u'>')) {
            return kNoButtonIndex;
        }
        const std::string digits = ToUtf8(rest.substr(1, digitCount));
        rest.remove_prefix(std::min(end + 1, rest.size()));

        // A number that is too large leaves the index as it is.
        int index = kNoButtonIndex;
        std::from_chars(digits.data(), digits.data() + digits.size(), index);
        return index;
    }

    void ReadBracket(std::u16string_view bracket) {
        // A closed bracket has at least two units, so index 1 exists even for "[]". "[!ok]"
        // becomes "[ok]" without a lookup.
        if (bracket[1] == u'!') {
            Append(u"[");
            Append(bracket.substr(2));
        } else if (const EmojiInfo* emoji = lookup.Find(bracket.substr(1, bracket.size() - 2))) {
            AppendEmoji(*emoji);
        } else {
            Append(bracket);
        }
    }

    void AppendEmoji(const EmojiInfo& emoji) {
        const int size = setting.GetEmojiSize(emoji);
        if (size >= 0) {
            Append(ToUtf16(MakeSizeTag(size)));
        }

        // The emoji keeps the button and flash around it but belongs to no underline run. Its
        // index is taken before the push, so it is that of the row about to be stored, and all
        // cells of a long emoji share it.
        EmojiCharInfo placeholder = GetOpenRuns();
        placeholder.lineIndex.reset();
        placeholder.emojiIndex = CountOf(emojiInfos);
        emojiInfos.push_back(emoji);
        output.append(GetPlaceholderCount(emoji), EmojiTextHandle::emojiChar);
        units.resize(output.size(), placeholder);

        if (size >= 0) {
            Append(kSizeEndTag);
        }
    }

    std::string MakeSizeTag(int size) const {
        // Writes 7 as "<size=07>". ClampSize has already turned anything above 99 into -1, so size
        // / 10 is a single digit here.
        if (setting.sizeTag == EmojiSizeTag::TwoDigits) {
            return Format("<size={0}{1}>", size / 10, size % 10);
        }
        return Format("<size={0}>", size);
    }

    // The resize fills only the new units with the runs open now; earlier ones keep theirs. All
    // writes to output must be matched like this, since ParseText indexes units by text position.
    void Append(std::u16string_view characters) {
        output += characters;
        units.resize(output.size(), GetOpenRuns());
    }

    EmojiCharInfo GetOpenRuns() const {
        EmojiCharInfo runs;
        runs.buttonIndex = buttonDepth > 0 ? std::optional(buttonIndex) : std::nullopt;
        runs.lineIndex = lineDepth > 0 ? std::optional(lineIndex) : std::nullopt;
        runs.isFlash = flashDepth > 0;
        return runs;
    }

    const EmojiLookup& lookup;
    const EmojiTextSetting& setting;
    std::u16string_view rest;

    // A closing tag with nothing open takes its depth below zero, from where opening tags must first bring it back.
    int buttonDepth = 0;
    int lineDepth = 0;
    int flashDepth = 0;
    int buttonIndex = kNoButtonIndex;
    int lineIndex = -1;
};

}  // namespace

void EmojiLookup::Build(std::span<const EmojiInfo> rows) {
    // Set before the rows are read, so after a throw at a duplicate key the lookup still counts as
    // built and serves the rows it kept.
    isBuilt = true;
    emojiByKey.clear();
    for (const EmojiInfo& row : rows) {
        if (!emojiByKey.emplace(row.key, row).second) {
            throw ContractError(Format("The emoji table has the key \"{0}\" twice", row.key));
        }
    }
}

// The table's keys are UTF-8 and markup is UTF-16, hence the conversion. The pointer leads into
// the map and ends with the next Build.
const EmojiInfo* EmojiLookup::Find(std::u16string_view key) const {
    const auto found = emojiByKey.find(ToUtf8(key));
    return found == emojiByKey.end() ? nullptr : &found->second;
}

int EmojiTextSetting::GetEmojiSize(const EmojiInfo& emoji) const {
    if (emoji.IsIgnoreScale()) {
        return -1;
    }
    // The first kind that applies with a scale other than 1 decides. An emoji that is both normal
    // and big, with scales 1 and 2 at font size 20, gets 40.
    const std::pair<bool, float> kinds[] = {{emoji.IsNormalEmoji(), emojiScale},
                                            {emoji.IsBigEmoji(), bigEmojiScale},
                                            {emoji.IsLongEmoji(), longEmojiScale}};
    for (const auto& [applies, scale] : kinds) {
        if (applies && scale != 1.0f) {
            // The cap is applied while the value is still a float, so a huge scale cannot overflow
            // the int. 1.5 times 15 is 22.5 and gives 22.
            return ClampSize(FloorToInt(std::min(scale * layout.fontSize, static_cast<float>(kMaxEmojiSize))));
        }
    }
    return -1;
}

int EmojiTextSetting::ClampSize(int size) const {
    // The engine's texts tag sizes in two digits, and leave a larger emoji at the size of the text.
    return sizeTag == EmojiSizeTag::TwoDigits && size > kMaxTwoDigitSize ? -1 : size;
}

void EmojiTextHandle::ParseText(std::u16string_view content, const EmojiLookup& lookup,
                                const EmojiTextSetting& setting) {
    // Clears text first, so content must not be a view of this handle's own text.
    ForgetParse();
    if (!lookup.IsBuilt()) {
        text = content;
        return;
    }
    MarkupScanner scanner(lookup, setting);
    scanner.Scan(content);
    text = std::move(scanner.output);
    emojiInfos = std::move(scanner.emojiInfos);

    // Only the generator's own rule can say which tags are drawn as text.
    std::vector<int> positions;
    FindCompactQuadUnits(text, setting.layout.richText, positions);
    for (const int position : positions) {
        // Copies the unit's runs and then notes its position, which units leave at 0.
        glyphs.emplace_back(scanner.units[position]).position = position;
    }
    if (std::ranges::any_of(emojiInfos, &EmojiInfo::IsLongEmoji)) {
        TextGenerationSettings padding = setting.layout;
        padding.generationExtents = setting.paddingExtents.value_or(padding.generationExtents);
        AutoPadding(padding);
    }
}

void EmojiTextHandle::Clear() {
    ForgetParse();
    paddingLayout = {};
}

void EmojiTextHandle::ForgetParse() {
    text.clear();
    glyphs.clear();
    emojiInfos.clear();
}

const EmojiCharInfo& EmojiTextHandle::GetCharInfo(int glyph) const {
    static constexpr EmojiCharInfo kPlain;
    return IsIndexOf(glyph, glyphs) ? glyphs[glyph] : kPlain;
}

const EmojiInfo* EmojiTextHandle::TryGetEmojiInfo(int glyph) const {
    const std::optional<int> index = GetCharInfo(glyph).emojiIndex;
    return index ? &emojiInfos[*index] : nullptr;
}

std::vector<int> EmojiTextHandle::GetEmojiIndex() const {
    std::vector<int> placeholders;
    for (int glyph = 0; glyph < CountOf(glyphs); ++glyph) {
        if (glyphs[glyph].emojiIndex) {
            placeholders.push_back(glyph);
        }
    }
    return placeholders;
}

bool EmojiTextHandle::IsSameLine(const TextGenerator& generator, int glyph, int otherGlyph) const {
    return IsSameLineOf(generator.GetLines(), &TextLineInfo::startCharIdx, glyph, otherGlyph);
}

template <class Line>
bool EmojiTextHandle::IsSameLineOf(std::span<const Line> lines, int Line::* start, int glyph, int otherGlyph) const {
    if (lines.size() < 2) {
        return true;
    }
    // Finds the first line that starts after the glyph. With starts 0, 10 and 20, positions 4 and
    // 9 both find the line at 10, while position 10 finds the one at 20. It indexes glyphs
    // unchecked, so the range tests below must come first.
    const auto lineOf = [&](int index) { return std::ranges::upper_bound(lines, glyphs[index].position, {}, start); };
    return IsIndexOf(glyph, glyphs) && IsIndexOf(otherGlyph, glyphs) && lineOf(glyph) == lineOf(otherGlyph);
}

void EmojiTextHandle::AutoPadding(TextGenerationSettings layout) {
    // With nothing cut off, the layout's lines are those that a generator would make of the same text.
    layout.generateOutOfBounds = true;
    paddingLayout.Build(text, layout);
    for (int glyph = 0; glyph < CountOf(glyphs);) {
        const EmojiInfo* emoji = TryGetEmojiInfo(glyph);
        const int count = emoji ? GetPlaceholderCount(*emoji) : 1;
        if (count > 1 && !IsSameLineOf(paddingLayout.GetVisibleLines(), &LayoutLine::begin, glyph, glyph + count - 1)) {
            // The feed moves all that follows, so the lines are built again before the next emoji
            // is tested. Stepping over the whole emoji afterwards gives it one feed at most, even
            // if it is wider than a line.
            InsertLineFeedBefore(glyph);
            paddingLayout.Build(text, layout);
        }
        glyph += count;
    }
}

// The feed gets no entry in glyphs, so glyph numbers hold and only positions move: with a
// placeholder at 12, the feed takes 12 and the placeholder goes to 13.
void EmojiTextHandle::InsertLineFeedBefore(int glyph) {
    text.insert(glyphs[glyph].position, 1, u'\n');
    for (EmojiCharInfo& later : std::span(glyphs).subspan(glyph)) {
        ++later.position;
    }
}

std::u16string RemoveSizeTags(std::u16string_view text) {
    std::u16string result;
    while (!text.empty()) {
        const size_t digitCount = text.starts_with(kSizeTagStart) ? CountDigits(text.substr(kSizeTagStart.size())) : 0;
        const size_t valueEnd = kSizeTagStart.size() + digitCount;
        // The digit test must come first: without digits valueEnd may lie past the end of the
        // text, where substr throws. For "<size=20>" valueEnd is 8 and nine units go.
        if (digitCount > 0 && text.substr(valueEnd).starts_with(u'>')) {
            text.remove_prefix(valueEnd + 1);
        } else if (text.starts_with(kSizeEndTag)) {
            text.remove_prefix(kSizeEndTag.size());
        } else {
            result += text.front();
            text.remove_prefix(1);
        }
    }
    return result;
}

}  // namespace Lightfoot
