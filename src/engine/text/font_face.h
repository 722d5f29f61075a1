#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/text/glyph.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace Vellum {

/// The outlines of a TrueType or OpenType file, measured and drawn at whole pixel sizes.
class FontFace {
public:
    /// Opens the file's first face. Returns null when the bytes are no scalable font. They must outlive the face.
    static std::unique_ptr<FontFace> Open(std::span<const uint8_t> bytes);

    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    bool HasCharacter(char32_t character) const;
    LineMetrics MeasureLine(int size) const;

    /// A character that the face lacks is measured and drawn as the face's missing-character mark.
    GlyphMetrics Measure(const GlyphKey& key);

    /// Draws the part of the glyph that lies in `box` into blank pixels, bottom row first, rows `pitch` bytes apart.
    void Draw(const GlyphKey& key, const GlyphMetrics& box, uint8_t* pixels, int pitch);

private:
    FontFace() = default;

    /// Leaves the styled outline in the face's glyph slot.
    bool LoadOutline(const GlyphKey& key);

    FT_LibraryRec_* library = nullptr;
    FT_FaceRec_* face = nullptr;
    int currentSize = 0;
};

}  // namespace Vellum
