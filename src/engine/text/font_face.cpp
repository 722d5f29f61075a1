/*
 * Measures and draws glyph outlines with FreeType. Measure and Draw both go through LoadOutline,
 * which sets the size, loads the character and applies bold and italic, so that the box and the
 * image come from the same shape. The result lies in the face's single glyph slot and lasts only
 * until the next load, which is why Draw loads the glyph again. Each FontFace owns its own
 * FreeType library.
 */
#include "engine/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace Vellum {
namespace {

/// Outline coordinates count in sixty-fourths of a pixel.
constexpr int kUnitsPerPixel = 64;
// Bold adds one pixel of width per 24 pixels of size: 24 * 64 / 24 is 64 units, and size 12 gives
// half a pixel.
constexpr int kSizePerBoldPixel = 24;

/// Leans the outline by 12 degrees; the entries are 16.16 fixed point.
constexpr FT_Matrix kItalicShear = {0x10000, 0x366A, 0, 0x10000};

/// Light hinting snaps only vertically, which keeps small text sharp without deforming dense characters.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;

float ToPixels(FT_Pos units) {
    return static_cast<float>(units) / kUnitsPerPixel;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(std::span<const uint8_t> bytes) {
    std::unique_ptr<FontFace> font(new FontFace);
    // FreeType does not copy the bytes. If the first call fails the second is skipped, and the
    // destructor copes with whatever was opened.
    const bool opened = FT_Init_FreeType(&font->library) == 0 &&
                        FT_New_Memory_Face(font->library, bytes.data(), std::ssize(bytes), 0, &font->face) == 0;
    // Fonts made only of bitmaps have no outlines to draw, and MeasureLine divides by the units
    // per em.
    return opened && FT_IS_SCALABLE(font->face) && font->face->units_per_EM > 0 ? std::move(font) : nullptr;
}

FontFace::~FontFace() {
    // Closes the face too.
    FT_Done_FreeType(library);
}

bool FontFace::HasCharacter(char32_t character) const {
    // Index 0 is the missing-character mark.
    return FT_Get_Char_Index(face, character) != 0;
}

LineMetrics FontFace::MeasureLine(int size) const {
    const float scale = static_cast<float>(size) / face->units_per_EM;
    const int ascent = std::lround(face->ascender * scale);
    // The whole height is rounded and the descent takes the rest, so the two add up to it. With
    // 1000 units per em, ascender 840, descender -240 and size 10, the ascent is 8, the height 11
    // and the descent 3.
    const int height = std::lround((face->ascender - face->descender) * scale);
    return {ascent, height - ascent};
}

GlyphMetrics FontFace::Measure(const GlyphKey& key) {
    if (!LoadOutline(key)) {
        return {};
    }
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);

    GlyphMetrics metrics;
    // Edges are rounded outward so that no partly covered pixel is lost: -10 to 650 units become
    // pixels -1 to 11, a width of 12.
    metrics.left = static_cast<int>(std::floor(ToPixels(box.xMin)));
    metrics.top = static_cast<int>(std::ceil(ToPixels(box.yMax)));
    metrics.width = static_cast<int>(std::ceil(ToPixels(box.xMax))) - metrics.left;
    metrics.height = metrics.top - static_cast<int>(std::floor(ToPixels(box.yMin)));
    metrics.advance = std::lround(ToPixels(face->glyph->advance.x));
    return metrics;
}

void FontFace::Draw(const GlyphKey& key, const GlyphMetrics& box, uint8_t* pixels, int pitch) {
    if (!LoadOutline(key)) {
        return;
    }
    FT_Outline& outline = face->glyph->outline;
    // Moves the box's lower left corner to the origin, where the bitmap starts. A box with top 12
    // and height 15 reaches 3 below the baseline and is raised by 3 pixels.
    FT_Outline_Translate(&outline, -box.left * kUnitsPerPixel, (box.height - box.top) * kUnitsPerPixel);

    FT_Bitmap target{};
    target.width = box.width;
    target.rows = box.height;
    target.pitch = -pitch;  // A negative pitch puts the bottom row first.
    target.buffer = pixels;
    target.num_grays = UINT8_MAX + 1;
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Get_Bitmap(library, &outline, &target);
}

bool FontFace::LoadOutline(const GlyphKey& key) {
    if (key.size != currentSize) {
        // A size that fails is remembered as 0, so that the next call tries again instead of using
        // a stale size.
        currentSize = FT_Set_Pixel_Sizes(face, 0, key.size) == 0 ? key.size : 0;
    }
    if (currentSize == 0 || FT_Load_Char(face, key.character, kLoadFlags) != 0) {
        return false;
    }

    FT_GlyphSlot slot = face->glyph;
    if (HasAny(key.style, FontStyle::Bold)) {
        // Widening only: thicker horizontal strokes would run together in dense characters.
        const FT_Pos widening = key.size * kUnitsPerPixel / kSizePerBoldPixel;
        FT_Outline_EmboldenXY(&slot->outline, widening, 0);
        // The pen moves further by the same amount, or bold letters would close up.
        slot->advance.x += widening;
    }
    if (HasAny(key.style, FontStyle::Italic)) {
        // Slants around the baseline: a point 10 pixels up moves about 2 to the right. The advance
        // stays the same.
        FT_Outline_Transform(&slot->outline, &kItalicShear);
    }
    return true;
}

}  // namespace Vellum
