/*
 * Finds the tags in a rich text and reads their values. The scan jumps to the first '<', cuts a
 * candidate from each '>' back to the nearest '<' before it, and hands those with a known name to
 * a matcher that keeps only nested pairs. The compact quad units come from the same scan, leaving
 * out accepted tags and layout spaces. Colour and size values stay plain text until the two
 * parsers at the end read them.
 */
#include "engine/text/rich_text.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <string>

#include "base/utf.h"

namespace Vellum {
namespace {

/// In the order of RichTextTag::Kind.
constexpr std::array<std::u16string_view, 5> kTagNames = {u"b", u"i", u"size", u"color", u"material"};

struct NamedColor {
    std::u16string_view name;
    std::u16string_view digits;
};

constexpr NamedColor kNamedColors[] = {
    {u"aqua", u"#00ffff"},    {u"black", u"#000000"},    {u"blue", u"#0000ff"},      {u"brown", u"#a52a2a"},
    {u"cyan", u"#00ffff"},    {u"darkblue", u"#00008b"}, {u"fuchsia", u"#ff00ff"},   {u"gray", u"#808080"},
    {u"green", u"#008000"},   {u"grey", u"#808080"},     {u"lightblue", u"#add8e6"}, {u"lime", u"#00ff00"},
    {u"magenta", u"#ff00ff"}, {u"maroon", u"#800000"},   {u"navy", u"#000080"},      {u"olive", u"#808000"},
    {u"orange", u"#ffa500"},  {u"purple", u"#800080"},   {u"red", u"#ff0000"},       {u"silver", u"#c0c0c0"},
    {u"teal", u"#008080"},    {u"white", u"#ffffff"},    {u"yellow", u"#ffff00"},
};

// Takes off one pair of equal quotes. The size check keeps a lone quote, which is both front and
// back, from counting as a pair.
std::u16string_view Unquote(std::u16string_view value) {
    const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == u'"' || value[0] == u'\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

/// Reads what stands between the '<' at `begin` and the '>' before `end`.
std::optional<RichTextTag> ReadTag(std::u16string_view text, size_t begin, size_t end) {
    std::u16string_view name = text.substr(begin + 1, end - begin - 2);
    std::u16string_view value;
    const bool closing = name.starts_with(u'/');
    // A closing tag is not split at '=', so "/size=3" leaves the name "size=3", which is unknown
    // and makes the tag ordinary text.
    if (closing) {
        name.remove_prefix(1);
    } else if (const size_t equals = name.find(u'='); equals != name.npos) {
        value = Unquote(name.substr(equals + 1));
        name = name.substr(0, equals);
    }

    // The match is exact: "B" or "b " is no tag.
    const auto known = std::ranges::find(kTagNames, name);
    if (known == kTagNames.end()) {
        return std::nullopt;
    }
    const auto kind = static_cast<RichTextTag::Kind>(known - kTagNames.begin());
    return RichTextTag{kind, closing, static_cast<int>(begin), static_cast<int>(end), value};
}

/// Pairs closing tags with opening ones, and keeps only the pairs.
class TagMatcher {
public:
    explicit TagMatcher(std::vector<RichTextTag>& tags) : tags(tags) {}

    void Add(const RichTextTag& tag) {
        if (!tag.closing) {
            // An index, not a pointer, since `tags` may reallocate as it grows.
            open.push_back(tags.size());
            ++CountOpen(tag.kind);
            tags.push_back(tag);
        } else if (CountOpen(tag.kind) > 0) {
            // The count above zero ensures that this loop meets its kind before `open` runs empty.
            // In "<b><i></b></i>" the </b> rejects <i>, and </i> then finds no open tag and is
            // dropped.
            while (tags[open.back()].kind != tag.kind) {
                Reject(PopOpen());
            }
            PopOpen();
            tags.push_back(tag);
        }
    }

    void Finish() {
        while (!open.empty()) {
            Reject(PopOpen());
        }
        // Rejected tags are erased only now, because erasing earlier would shift the indices in
        // `open`. A real tag spans at least two units, so an empty range marks only rejected ones.
        std::erase_if(tags, [](const RichTextTag& tag) { return tag.begin == tag.end; });
    }

private:
    static void Reject(RichTextTag& tag) { tag.end = tag.begin; }

    int& CountOpen(RichTextTag::Kind kind) { return openCounts[static_cast<int>(kind)]; }

    RichTextTag& PopOpen() {
        RichTextTag& tag = tags[open.back()];
        open.pop_back();
        --CountOpen(tag.kind);
        return tag;
    }

    std::vector<RichTextTag>& tags;
    std::vector<size_t> open;
    std::array<int, kTagNames.size()> openCounts{};
};

/// The index of the first '<', or npos. Eight units are compared at once, since most texts hold none.
size_t FindTagStart(std::u16string_view text) {
    constexpr size_t kBlock = sizeof(__m128i) / sizeof(char16_t);
    constexpr int kBytesPerUnit = sizeof(char16_t);
    const __m128i opening = _mm_set1_epi16(u'<');
    size_t index = 0;
    for (; text.size() - index >= kBlock; index += kBlock) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + index));
        // A bit for each byte of the units that are '<'.
        if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, opening)))) {
            // Each unit gives two mask bits: a first '<' at unit 3 sets bits 6 and 7, and 6 / 2 is
            // 3.
            return index + std::countr_zero(found) / kBytesPerUnit;
        }
    }
    return text.find(u'<', index);
}

}  // namespace

void ScanRichText(std::u16string_view text, std::vector<RichTextTag>& tags) {
    tags.clear();
    // Most texts have no tag, and a search for the first '<' is quicker than a look at each unit for both brackets.
    size_t begin = FindTagStart(text);
    if (begin == text.npos) {
        return;
    }
    TagMatcher matcher(tags);
    for (size_t i = begin; i < text.size(); ++i) {
        if (text[i] == u'<') {
            // A later '<' replaces an unfinished one: "a<b<i>" yields the tag at index 3.
            begin = i;
        } else if (text[i] == u'>' && begin != text.npos) {
            if (const std::optional<RichTextTag> tag = ReadTag(text, begin, i + 1)) {
                matcher.Add(*tag);
            }
            begin = text.npos;
        }
    }
    matcher.Finish();
}

void FindCompactQuadUnits(std::u16string_view text, bool richText, std::vector<int>& units) {
    // Kept for its capacity: a chat line is parsed again each time it changes. Scanning calls nothing back.
    static std::vector<RichTextTag> tags;
    // Without rich text no scan runs, so tags of an earlier call must go here.
    tags.clear();
    if (richText) {
        ScanRichText(text, tags);
    }
    units.clear();
    auto tag = tags.begin();
    for (int i = 0; i < std::ssize(text); ++i) {
        if (tag != tags.end() && tag->begin == i) {
            // The loop's increment then lands on the tag's end, so adjacent tags are skipped too:
            // "<b>x</b>" yields only unit 3.
            i = tag->end - 1;
            ++tag;
        } else if (!IsLayoutSpace(text[i])) {
            units.push_back(i);
        }
    }
}

std::optional<Color32> ParseRichTextColor(std::u16string_view value) {
    const auto named = std::ranges::find(kNamedColors, value, &NamedColor::name);
    if (named != std::end(kNamedColors)) {
        value = named->digits;
    }
    return ParseHexColor(ToUtf8(value));
}

std::optional<int> ParseRichTextSize(std::u16string_view value) {
    const std::string digits = ToUtf8(value);
    int size = 0;
    // Stops at the first non-digit, so "12.5" gives 12. Text without leading digits, or a number
    // too large for int, leaves `size` at 0 and so yields nothing.
    std::from_chars(digits.data(), digits.data() + digits.size(), size);
    return size > 0 ? std::optional(size) : std::nullopt;
}

}  // namespace Vellum
