/*
 * Adds up weights one code point at a time and cuts the text before the first code point that
 * takes the sum over the budget.
 */
#include "engine/ui/controls/character_limit.h"

#include "base/utf.h"

namespace Vellum {
namespace {

constexpr char32_t kFirstWideCharacter = 0x80;
constexpr float kNarrowWeight = 0.65f;

}  // namespace

std::u16string_view TrimToWeight(std::u16string_view text, int budget) {
    float weight = 0.0f;
    for (size_t end = 0; end < text.size();) {
        const size_t start = end;
        const bool isNarrow = NextCodePoint(text, end) < kFirstWideCharacter;
        // A surrogate pair advances the end by two, so it weighs 2.
        weight += isNarrow ? kNarrowWeight : static_cast<float>(end - start);
        if (weight > static_cast<float>(budget)) {
            return text.substr(0, start);
        }
    }
    return text;
}

}  // namespace Vellum
