#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/prelude.h"

namespace Vellum {

/// A square sheet of one-byte coverage values, bottom row first, in which glyph images are packed on shelves.
/// Its corner at uv (0, 0) is opaque, so that plain quads can be drawn along with text.
class GlyphAtlas {
public:
    struct Spot {
        int x = 0;
        int y = 0;
    };

    /// The rows from `begin` up to, but not including, `end`.
    struct Rows {
        int begin = 0;
        int end = 0;
    };

    explicit GlyphAtlas(int side);

    /// Reserves a blank area, or nothing when there is no room. The caller draws into it through GetPixelsAt.
    std::optional<Spot> Allocate(int width, int height);

    /// Doubles the side. Every image keeps its pixel position.
    void Grow();

    /// Forgets all images.
    void Clear();

    int GetSide() const { return side; }
    std::span<const uint8_t> GetPixels() const { return pixels; }
    uint8_t* GetPixelsAt(Spot spot) { return &pixels[spot.y * side + spot.x]; }

    /// The rows that changed since the last call.
    Rows TakeChangedRows();

private:
    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };

    Shelf* FindShelf(int width, int height);
    void MarkChanged(Rows rows);

    int side;
    std::vector<uint8_t> pixels;
    std::vector<Shelf> shelves;
    Rows changed;
};

}  // namespace Vellum
