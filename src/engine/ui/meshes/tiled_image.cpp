/*
 * Fills the middle of an image with repeated copies of the sprite's middle, and puts its borders
 * around them. AddTiledQuads describes each axis with a TiledAxis, lets KeepWithinBudget enlarge
 * the tiles if there would be too many, and has a TileWriter combine the spans of both axes into
 * quads. A borderless sprite whose texture repeats skips all this and takes one quad with enlarged
 * uvs. Spans are measured from the rectangle's lower corner, which the writer adds at the end.
 */
#include "base/log.h"
#include "engine/ui/meshes/image_parts.h"

namespace Vellum {
namespace {

// 16250 quads of four corners each.
constexpr double kMaxQuads = 65000 / 4;

/// Far beyond the budget; it only keeps the arithmetic finite.
constexpr double kMaxTilesAlongAxis = 1e15;

/// A stretch of the image along one axis, and the texture coordinates that it shows.
struct Span {
    float start = 0.0f;
    float end = 0.0f;
    float uvStart = 0.0f;
    float uvEnd = 0.0f;
};

/// One axis of a tiled image: a border, the tiles of the middle, and a border.
struct TiledAxis {
    // The middle is built from both borders, so the three spans must stay declared in this order.
    // The spans use the adjusted border, but the tile length comes from the sprite's own pixels.
    TiledAxis(const SpriteMetrics& sprite, Vector4 border, float length, int axis)
        : lowBorder{0.0f, border.XY()[axis], sprite.outerUV.XY()[axis], sprite.innerUV.XY()[axis]},
          highBorder{length - border.ZW()[axis], length, sprite.innerUV.ZW()[axis], sprite.outerUV.ZW()[axis]},
          middle{lowBorder.end, highBorder.start, lowBorder.uvEnd, highBorder.uvStart},
          tileLength(sprite.size[axis] - sprite.border.XY()[axis] - sprite.border.ZW()[axis]) {
        // A sprite that is all border has no middle to repeat, so its tile is stretched over the
        // whole middle.
        if (tileLength <= 0.0f) {
            tileLength = GetMiddleLength();
        }
        // A middle of no length leaves the count at 0. Otherwise the count is rounded up for the
        // partial tile: a middle of 80 with tiles of 30 is 2.67 tiles, so 3.
        if (const float tiles = GetExactTileCount(); tiles > 0.0f) {
            tileCount = std::min<double>(std::ceil(tiles), kMaxTilesAlongAxis);
        }
    }

    float GetMiddleLength() const { return middle.end - middle.start; }
    float GetExactTileCount() const { return tileLength != 0.0f ? GetMiddleLength() / tileLength : 0.0f; }

    // The count must be above 0. The new tiles divide the middle evenly, so the last is no longer
    // a partial one.
    void SetTileCount(double count) {
        tileCount = count;
        tileLength = static_cast<float>(GetMiddleLength() / count);
    }

    /// The last one is cut off where the middle ends.
    Span GetTile(int index) const {
        Span tile{middle.start + static_cast<float>(index) * tileLength,
                  middle.start + static_cast<float>(index + 1) * tileLength, middle.uvStart, middle.uvEnd};
        if (tile.end > middle.end) {
            // Shows only the share of the texture that fits, and must come before the end is
            // moved. If the middle ends at 90 and the tile runs from 70 to 100, it keeps 20/30 of
            // its uv range.
            tile.uvEnd =
                tile.uvStart + (tile.uvEnd - tile.uvStart) * (middle.end - tile.start) / (tile.end - tile.start);
            tile.end = middle.end;
        }
        return tile;
    }

    /// The whole middle, for a texture that repeats by itself.
    Span GetRepeatedMiddle() const {
        // With uvs from 0 to 1 and 2.5 tiles, the range becomes 0 to 2.5.
        return {middle.start, middle.end, middle.uvStart * GetExactTileCount(), middle.uvEnd * GetExactTileCount()};
    }

    Span lowBorder;
    Span highBorder;
    Span middle;
    float tileLength = 0.0f;
    double tileCount = 0.0;
};

/// `borderCount` is the number of border quads along each axis.
void KeepWithinBudget(TiledAxis& across, TiledAxis& up, double borderCount, std::string_view objectName) {
    // Borders count as extra columns and rows, which covers the corners too: 3 by 2 tiles with
    // borders make 5 by 4, or 20 quads.
    const double columns = across.tileCount + borderCount;
    const double rows = up.tileCount + borderCount;
    if (columns * rows <= kMaxQuads) {
        return;
    }
    Log::Error(
        "Too many sprite tiles on Image \"{0}\". The tile size will be increased. To remove the limit on the number "
        "of tiles, set the Wrap mode to Repeat in the Image Import Settings",
        objectName);

    const double ratio = columns / rows;
    const double newColumns = std::sqrt(kMaxQuads / ratio);
    // The most tiles one axis may have when the other is held at its minimum of one. With borders
    // this is 5416 - 2 = 5414, and 5416 * 3 = 16248 still fits. Without this cap, raising one axis
    // to a whole tile could exceed the budget.
    const double mostBesideOneTile = std::floor(kMaxQuads / (1.0 + borderCount)) - borderCount;
    across.SetTileCount(Clamp(std::floor(newColumns - borderCount), 1.0, mostBesideOneTile));
    up.SetTileCount(Clamp(std::floor(newColumns * ratio - borderCount), 1.0, mostBesideOneTile));
}

/// Writes quads that are given as a span of each axis.
struct TileWriter {
    void Add(const Span& x, const Span& y) const {
        quads.push_back(ImageQuad::FromMinMax(Vector2{x.start, y.start} + origin, Vector2{x.end, y.end} + origin,
                                              {x.uvStart, y.uvStart}, {x.uvEnd, y.uvEnd}));
    }

    void AddMiddle(const TiledAxis& across, const TiledAxis& up) const {
        // The test of the columns ends the loop at once when there are none. The product in
        // KeepWithinBudget is then 0 if there are no borders, so the number of rows has not been
        // limited.
        for (int row = 0; across.tileCount > 0 && row < up.tileCount; ++row) {
            for (int column = 0; column < across.tileCount; ++column) {
                Add(across.GetTile(column), up.GetTile(row));
            }
        }
    }

    // Sides first, then the four corners. The corners are written even if the middle has no tiles.
    void AddBorder(const TiledAxis& across, const TiledAxis& up) const {
        for (int row = 0; row < up.tileCount; ++row) {
            Add(across.lowBorder, up.GetTile(row));
            Add(across.highBorder, up.GetTile(row));
        }
        for (int column = 0; column < across.tileCount; ++column) {
            Add(across.GetTile(column), up.lowBorder);
            Add(across.GetTile(column), up.highBorder);
        }
        for (const Span& edge : {up.lowBorder, up.highBorder}) {
            Add(across.lowBorder, edge);
            Add(across.highBorder, edge);
        }
    }

    Vector2 origin;
    std::vector<ImageQuad>& quads;
};

}  // namespace

void AddTiledQuads(const SpriteMetrics& sprite, const ImageFrame& frame, std::vector<ImageQuad>& quads) {
    const Vector4 border = AdjustBorders(sprite.border, frame);
    TiledAxis across(sprite, border, frame.rect.width, 0);
    TiledAxis up(sprite, border, frame.rect.height, 1);
    const TileWriter writer{frame.rect.Min(), quads};
    // Borders rule this out, because a repeating texture would repeat them as well. One quad needs
    // no budget, so it returns before the check.
    if (!sprite.HasBorder() && sprite.textureRepeats) {
        writer.Add(across.GetRepeatedMiddle(), up.GetRepeatedMiddle());
        return;
    }
    KeepWithinBudget(across, up, sprite.HasBorder() ? 2.0 : 0.0, frame.objectName);
    writer.AddMiddle(across, up);
    if (sprite.HasBorder()) {
        writer.AddBorder(across, up);
    }
}

}  // namespace Vellum
