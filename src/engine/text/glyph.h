#pragma once

#include <cstdint>

#include "engine/text/text_settings.h"

namespace Vellum {

/// A character at a size in pixels and in a style.
struct GlyphKey {
    char32_t character = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
};

/// How far a line reaches above and below its baseline, in pixels.
struct LineMetrics {
    int ascent = 0;
    int descent = 0;
};

/// A glyph's box, relative to the pen on the baseline with y up, and how far it moves the pen. In pixels.
struct GlyphMetrics {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0;

    bool HasInk() const { return width > 0 && height > 0; }
};

/// A measured glyph and, once it has been asked for, the place of its image in the font's texture.
struct Glyph : GlyphMetrics {
    GlyphKey key;
    bool isInTexture = false;
    Vector2 uvMin;
    Vector2 uvMax;

    bool NeedsImage() const { return !isInTexture && HasInk(); }
};

}  // namespace Vellum
