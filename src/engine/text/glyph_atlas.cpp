/*
 * Packs images into a square sheet on shelves, rows of a fixed height that fill from left to right
 * and are stacked from the bottom up. Allocate reserves space but never frees any; only Clear
 * gives it back. Whatever touches the pixels widens one range of changed rows, which the owner
 * collects with TakeChangedRows to upload.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <utility>

namespace Vellum {
namespace {

/// Blank pixels between images, so that filtering never picks up a neighbour.
constexpr int kGap = 1;
// More than one pixel, so that filtering near the corner blends opaque with opaque.
constexpr int kOpaqueCornerSide = 2;

/// Shelf heights are multiples of this, so that glyphs of nearly equal height share a shelf.
constexpr int kShelfHeightStep = 4;

}  // namespace

GlyphAtlas::GlyphAtlas(int side) : side(side) {
    Clear();
}

std::optional<GlyphAtlas::Spot> GlyphAtlas::Allocate(int width, int height) {
    Shelf* shelf = FindShelf(width + kGap, height + kGap);
    if (shelf == nullptr) {
        return std::nullopt;
    }
    const Spot spot{shelf->usedWidth, shelf->y};
    shelf->usedWidth += width + kGap;
    MarkChanged({spot.y, spot.y + height});
    return spot;
}

void GlyphAtlas::Grow() {
    const int oldSide = std::exchange(side, side * 2);
    // The side is already doubled here, so the new sheet has four times the pixels. Rows are
    // copied one by one because each is now longer. The shelves stay, and gain the new width on
    // their right.
    const std::vector<uint8_t> old = std::exchange(pixels, std::vector<uint8_t>(side * side));
    for (int y = 0; y < oldSide; ++y) {
        std::copy_n(&old[y * oldSide], oldSide, GetPixelsAt({0, y}));
    }
    MarkChanged({0, side});
}

void GlyphAtlas::Clear() {
    pixels.assign(side * side, 0);
    for (int y = 0; y < kOpaqueCornerSide; ++y) {
        std::fill_n(GetPixelsAt({0, y}), kOpaqueCornerSide, UINT8_MAX);
    }
    // The first shelf starts out partly used, which keeps images off the opaque corner and its
    // gap.
    shelves.assign(1, {0, kShelfHeightStep, kOpaqueCornerSide + kGap});
    MarkChanged({0, side});
}

GlyphAtlas::Rows GlyphAtlas::TakeChangedRows() {
    return std::exchange(changed, {});
}

GlyphAtlas::Shelf* GlyphAtlas::FindShelf(int width, int height) {
    // Rounds up to the next step: 13 becomes 16, 16 stays, 17 becomes 20.
    const int shelfHeight = (height + kShelfHeightStep - 1) / kShelfHeightStep * kShelfHeightStep;
    for (Shelf& shelf : shelves) {
        if (shelf.height == shelfHeight && shelf.usedWidth + width <= side) {
            return &shelf;
        }
    }
    const int top = shelves.back().y + shelves.back().height;
    // Checked before a shelf is added, so a failed request leaves the shelves unchanged.
    if (top + shelfHeight > side || width > side) {
        return nullptr;
    }
    shelves.push_back({top, shelfHeight, 0});
    return &shelves.back();
}

void GlyphAtlas::MarkChanged(Rows rows) {
    // An empty range is replaced, not joined, since its 0 would pull the start down to the first
    // row. Otherwise 8 to 12 and 40 to 50 become 8 to 50.
    if (changed.begin == changed.end) {
        changed = rows;
    } else {
        changed = {std::min(changed.begin, rows.begin), std::max(changed.end, rows.end)};
    }
}

}  // namespace Vellum
