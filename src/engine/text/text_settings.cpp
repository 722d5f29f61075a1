/*
 * Compares layout settings and maps an anchor to a point of a rectangle. Equality goes through two
 * lists, one of fields compared exactly and one of floats compared with a tolerance. A field added
 * to the settings must join one of them, or two settings that differ in it alone count as equal.
 */
#include "engine/text/text_settings.h"

#include <tuple>

#include "base/numbers.h"

namespace Vellum {
namespace {

auto GetExactFields(const TextGenerationSettings& settings) {
    return std::tie(settings.font, settings.fontSize, settings.fontStyle, settings.richText, settings.textAnchor,
                    settings.alignByGeometry, settings.resizeTextForBestFit, settings.resizeTextMinSize,
                    settings.resizeTextMaxSize, settings.updateBounds, settings.horizontalOverflow,
                    settings.verticalOverflow, settings.generateOutOfBounds, settings.glyphMode);
}

auto GetFloatFields(const TextGenerationSettings& settings) {
    return std::array{settings.color.r,
                      settings.color.g,
                      settings.color.b,
                      settings.color.a,
                      settings.lineSpacing,
                      settings.tabSize,
                      settings.scaleFactor,
                      settings.pivot.x,
                      settings.pivot.y,
                      settings.generationExtents.x,
                      settings.generationExtents.y};
}

}  // namespace

Vector2 GetAnchorPivot(TextAnchor anchor) {
    constexpr int kAnchorsPerRow = 3;
    // Anchors are numbered row by row from the upper left: LowerCenter is 7, so column 1 and row
    // 2, which gives (0.5, 0).
    const int column = static_cast<int>(anchor) % kAnchorsPerRow;
    const int row = static_cast<int>(anchor) / kAnchorsPerRow;
    return {column * 0.5f, 1.0f - row * 0.5f};
}

bool TextGenerationSettings::operator==(const TextGenerationSettings& other) const {
    return GetExactFields(*this) == GetExactFields(other) &&
           std::ranges::equal(GetFloatFields(*this), GetFloatFields(other), Approximately);
}

}  // namespace Vellum
