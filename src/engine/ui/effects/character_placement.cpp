/*
 * Works out where characters go when text is spread, widened, letter-spaced or written in columns.
 * The functions keep no state and return one entry for each UTF-16 unit they cover, including line
 * breaks, tags and second halves of surrogate pairs, so that an index into the result is an index
 * into the text. The horizontal ones first count the gaps before a character and multiply by the
 * step, then move the whole line back by a share of its added width, so that its alignment holds.
 */
#include "engine/ui/effects/character_placement.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/utf.h"

namespace Vellum {
namespace {

constexpr std::u16string_view kWholeTags[] = {u"<b>",     u"</b>",     u"<i>",        u"</i>",
                                              u"</size>", u"</color>", u"</material>"};
constexpr std::u16string_view kValueTagStarts[] = {u"<size=", u"<color=", u"<material="};

/// The length of the rich-text tag that a text begins with, or 0.
int MatchTag(std::u16string_view text) {
    const auto begins = [&](std::u16string_view tag) { return text.starts_with(tag); };
    if (!text.starts_with(u'<')) {
        return 0;
    }
    if (const auto whole = std::ranges::find_if(kWholeTags, begins); whole != std::end(kWholeTags)) {
        return CountOf(*whole);
    }
    // A tag with a value ends at the first closing bracket, and a line break before that means it
    // is no tag. For "<size=20>" the bracket is at index 8, which makes the length 9.
    const size_t end = std::ranges::any_of(kValueTagStarts, begins) ? text.find_first_of(u">\n") : text.npos;
    return end != text.npos && text[end] == u'>' ? static_cast<int>(end) + 1 : 0;
}

/// 2 for a surrogate pair, whose halves must move together, and 1 otherwise.
int CountUnitsOfFirstCharacter(std::u16string_view text) {
    size_t next = 0;
    NextCodePoint(text, next);
    return static_cast<int>(next);
}

// Appends the shifts of one line. The first pass gives each unit the step times the number of
// letters before it; the second moves the line as a whole, once its number of gaps is known.
void SpaceLine(std::u16string_view line, int visibleCount, const TextGenerationSettings& settings, float step,
               LetterUnit unit, std::vector<float>& shifts) {
    const bool endsWithBreak = line.ends_with(u' ') || line.ends_with(u'\n');
    // A line that was cut off is aligned as if a space followed it.
    const bool isCutOff = visibleCount < CountOf(line);
    line = line.substr(0, std::max(visibleCount, 0));

    const size_t first = shifts.size();
    int letterCount = 0;
    while (!line.empty()) {
        const int tagLength = settings.richText ? MatchTag(line) : 0;
        const int letterLength = unit == LetterUnit::CodeUnit ? 1 : CountUnitsOfFirstCharacter(line);
        const int length = tagLength > 0 ? tagLength : letterLength;
        // Each unit of a tag or a surrogate pair gets an entry of its own, all with the same
        // shift.
        shifts.insert(shifts.end(), length, step * letterCount);
        // Tags take up entries but no place, so the letters on either side of one are a single
        // step apart.
        letterCount += tagLength == 0 ? 1 : 0;
        line.remove_prefix(length);
    }

    // Three letters have two gaps. A space or line break at the end was counted as a letter, and
    // is taken off again so that it doesn't pull the line aside. With a step of 10 and a pivot of
    // 0.5, the three shifts become -10, 0 and 10.
    const int gapCount = letterCount - 1 + (isCutOff ? 1 : 0) - (endsWithBreak ? 1 : 0);
    const float lineShift = -GetAnchorPivot(settings.textAnchor).x * step * gapCount;
    for (float& shift : std::span(shifts).subspan(first)) {
        shift += lineShift;
    }
}

}  // namespace

std::vector<float> SpreadCharacters(int count, float step, float fixedShare) {
    std::vector<float> shifts(count);
    for (int index = 0; index < count; ++index) {
        // With three characters, a step of 10 and a fixed share of 0.5, the shifts are -10, 0 and
        // 10; a share of 0 keeps the first in place.
        shifts[index] = step * (index - fixedShare * (count - 1));
    }
    return shifts;
}

std::vector<float> ExpandCharacters(std::u16string_view text, float extraWidth, std::span<const int32_t> skips,
                                    TextAnchor anchor) {
    const int gapCount = CountOf(text) - CountOf(skips) - 1;
    if (extraWidth < 0.0f || gapCount <= 0) {
        return {};
    }
    // A single line of four characters without skips has three gaps, so an extra width of 30 makes
    // the step 10.
    const float step = extraWidth / gapCount;
    std::vector<float> shifts(text.size());
    for (size_t start = 0; start < text.size();) {
        // Without a further line break the search returns npos, which the minimum turns into the
        // end of the text.
        const int length = static_cast<int>(std::min(text.find(u'\n', start), text.size()) - start);
        const float lineShift = -GetAnchorPivot(anchor).x * step * (length - 1);
        int gapsBefore = 0;
        for (int index = 0; index < length; ++index) {
            shifts[start + index] = step * gapsBefore + lineShift;
            // In a line of four characters, -1 becomes index 2, the character before the last gap.
            const auto namesIt = [&](int32_t skip) { return index == (skip < 0 ? skip + length - 1 : skip); };
            gapsBefore += std::ranges::any_of(skips, namesIt) ? 0 : 1;
        }
        // This steps over the line break as well, whose own shift stays 0.
        start += length + 1;
    }
    return shifts;
}

std::vector<float> SpaceLetters(std::u16string_view text, const TextGenerator& generator,
                                const TextGenerationSettings& settings, float step, LetterUnit unit) {
    const std::span<const TextLineInfo> lines = generator.GetLines();
    // A line ends where the next one starts, and the last one runs to the end of the text. Starts
    // are held within the text because substr throws beyond it.
    const auto startOf = [&](size_t line) {
        return line < lines.size() ? std::min<size_t>(lines[line].startCharIdx, text.size()) : text.size();
    };
    std::vector<float> shifts;
    for (size_t line = 0; line < lines.size(); ++line) {
        // There is one shift for each unit handled so far, so the difference is what remains
        // visible from this line on.
        const int visibleCount = generator.GetCharacterCountVisible() - CountOf(shifts);
        SpaceLine(text.substr(startOf(line), startOf(line + 1) - startOf(line)), visibleCount, settings, step, unit,
                  shifts);
    }
    return shifts;
}

std::vector<Vector2> VerticalWriting::PlaceCharacters(std::u16string_view text) const {
    const float rowStep = rowSpacing * fontSize;
    const int rowCount = ToInt(size.y / rowStep);
    if (rowCount < 1) {
        return {};
    }
    // Centres lie half a font size inside the edges. The division is between integers, so a font
    // size of 15 gives 7.
    const auto inset = static_cast<float>(fontSize / 2);
    const Vector2 corner{size.x * 0.5f - inset, size.y * 0.5f - inset};

    std::vector<Vector2> centres;
    int firstColumn = 0;
    int placed = 0;
    for (size_t index = 0; index < text.size(); ++index) {
        // The second half of a surrogate pair stands where its first half does.
        if (index > 0 && IsLowSurrogate(text[index]) && IsHighSurrogate(text[index - 1])) {
            // The first half has already added an entry, so the list can't be empty here.
            centres.push_back(centres.back());
            continue;
        }
        const bool isBreak = text[index] == u'\n';
        // After a column that is exactly full, the next character begins a new one by itself.
        if (isBreak && (placed == 0 || text[index - 1] == u'\n' || placed % rowCount != 0)) {
            firstColumn += 1 + placed / rowCount;
            placed = 0;
        }
        const float x = columnSpacing * fontSize * (firstColumn + placed / rowCount) - corner.x;
        centres.push_back({isRightToLeft ? -x : x, corner.y - rowStep * (placed % rowCount)});
        // A break gets an entry to keep the indices in step, but takes no row.
        placed += isBreak ? 0 : 1;
    }
    return centres;
}

}  // namespace Vellum
