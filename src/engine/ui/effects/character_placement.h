#pragma once

// Where the text modifiers put characters. Each result has one entry for each UTF-16 unit from the start of the text,
// which is one for each quad in GlyphMode::PerCharacter. It may end before the text does.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/text/text_generator.h"

namespace Vellum {

/// Shifts along x that put `step` between all neighbours. The character at `fixedShare` of the way stays.
std::vector<float> SpreadCharacters(int count, float step, float fixedShare);

/// Shifts along x that make a text `extraWidth` wider. A skip names a character of each line that gets no gap after
/// it; -1 is the last gap. Empty when there is no gap to widen.
std::vector<float> ExpandCharacters(std::u16string_view text, float extraWidth, std::span<const int32_t> skips,
                                    TextAnchor anchor);

/// What takes a place of its own when letters are spaced: a whole character, so that the halves of a surrogate pair
/// move together, or each UTF-16 unit, as the engine interface's spacing counts them.
enum class LetterUnit : uint8_t { Character, CodeUnit };

/// Shifts along x that put `step` between the characters of each generated line, and keep the line aligned.
std::vector<float> SpaceLetters(std::u16string_view text, const TextGenerator& generator,
                                const TextGenerationSettings& settings, float step,
                                LetterUnit unit = LetterUnit::Character);

/// Columns that are filled from the top of a rectangle around the origin.
struct VerticalWriting {
    /// The centre of each character. Empty when not even one row fits.
    std::vector<Vector2> PlaceCharacters(std::u16string_view text) const;

    Vector2 size;
    int fontSize = 0;

    // Both are multiples of the font size.
    float rowSpacing = 1.0f;
    float columnSpacing = 1.0f;
    bool isRightToLeft = false;
};

}  // namespace Vellum
