#pragma once

#include "base/enum_names.h"
#include "base/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Vellum {

class Font;

LIGHTFOOT_FLAGS(FontStyle, int, Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3);
LIGHTFOOT_ENUM(TextAnchor, int, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
               LowerCenter, LowerRight);
LIGHTFOOT_ENUM(TextAlignment, int, Left, Center, Right);
LIGHTFOOT_ENUM(HorizontalWrapMode, int, Wrap, Overflow);
LIGHTFOOT_ENUM(VerticalWrapMode, int, Truncate, Overflow);

/// Which UTF-16 units of the text get a quad.
enum class GlyphMode {
    /// All of them, so quad n belongs to unit n. Where nothing is drawn the quad has no area.
    PerCharacter,
    /// All but spaces, tabs, line feeds and accepted tags. FindCompactQuadUnits lists them.
    Compact,
};

/// Where an anchor lies in a rectangle: x is 0, 0.5 or 1 from the left and y the same from the bottom.
Vector2 GetAnchorPivot(TextAnchor anchor);

/// Everything besides the text itself that decides how it is laid out. Sizes are given before `scaleFactor`.
struct TextGenerationSettings {
    Handle<Font> font;
    Color color = Color::kWhite;
    /// 0 stands for the font's own size. Bitmap fonts ignore size and style.
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    /// The distance between tab stops, in spaces.
    float tabSize = 4.0f;
    bool richText = false;
    /// Pixels per unit; 0 counts as 1.
    float scaleFactor = 1.0f;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    /// Aligns the ink of the glyphs instead of their advances and line heights.
    bool alignByGeometry = false;
    /// Takes the largest size between the two bounds at which the whole text fits, in place of `fontSize`.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 0;
    int resizeTextMaxSize = 0;
    /// Makes the generator's extents those of the text instead of `generationExtents`.
    bool updateBounds = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 generationExtents;
    /// The point of the extents that becomes the origin of all positions.
    Vector2 pivot;
    /// Keeps the lines that `verticalOverflow` would cut off.
    bool generateOutOfBounds = false;
    GlyphMode glyphMode = GlyphMode::PerCharacter;

    /// Floats are compared approximately.
    bool operator==(const TextGenerationSettings& other) const;
};

}  // namespace Vellum
