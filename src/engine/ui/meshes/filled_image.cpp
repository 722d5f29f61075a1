/*
 * Turns an image's fill setting into the quads that remain visible. AddFilledQuads normalizes a
 * copy of the style and picks the method: straight fills take a slice of the quad with PartOf,
 * while radial ones split it into one, two or four sectors and hand each to AddSwept. That
 * function trims its sector with Cut, which applies the same line to positions and uvs so that the
 * texture stays in place. Results are appended to the caller's vector, and what is already in it
 * is left alone.
 */
#include "engine/ui/meshes/image_parts.h"

namespace Vellum {
namespace {

constexpr float kLeastFill = 0.001f;
constexpr float kNearlyFull = 0.999f;
constexpr int kCornerCount = 4;
constexpr float kHalf = 0.5f;

/// A range of fractions along one axis.
struct Share {
    float from = 0.0f;
    float to = 1.0f;
};

constexpr Share kWhole;
constexpr Share kLowerHalf{0.0f, kHalf};
constexpr Share kUpperHalf{kHalf, 1.0f};

// Corner 0 holds the minimum and corner 2 the maximum, so these two are enough to interpolate any
// point of an upright quad. Positions and uvs take the same shares.
ImageQuad PartOf(const ImageQuad& quad, Share x, Share y) {
    const auto pointOf = [](const ImageQuad::Corners& corners, float shareX, float shareY) {
        return Vector2{LerpUnclamped(corners[0].x, corners[2].x, shareX),
                       LerpUnclamped(corners[0].y, corners[2].y, shareY)};
    };
    return ImageQuad::FromMinMax(pointOf(quad.positions, x.from, y.from), pointOf(quad.positions, x.to, y.to),
                                 pointOf(quad.uvs, x.from, y.from), pointOf(quad.uvs, x.to, y.to));
}

/// Cuts a quad along the line that leaves one corner in that direction, and keeps one side of it.
void Cut(ImageQuad::Corners& points, Vector2 direction, bool invert, int corner) {
    const Vector2 pivot = points[corner];
    Vector2& opposite = points[(corner + 2) % kCornerCount];
    Vector2& next = points[(corner + 1) % kCornerCount];
    Vector2& previous = points[(corner + 3) % kCornerCount];
    const bool isOdd = corner % 2 != 0;
    // Beside the pivot is the corner at its height, and over it the one with its x. Corners run
    // around the quad, so the two swap roles between even and odd pivots: for corner 0 they are 3
    // and 1, for corner 1 they are 2 and 0.
    Vector2& besidePivot = isOdd ? next : previous;
    Vector2& overPivot = isOdd ? previous : next;

    // Where the line leaves the quad.
    const Vector2 reach = direction / std::max(direction.x, direction.y);
    const Vector2 exit{Lerp(pivot.x, opposite.x, reach.x), Lerp(pivot.y, opposite.y, reach.y)};
    // Inverted keeps the side next to the edge with the pivot's x, otherwise the side next to the
    // edge with its y. The opposite corner is moved first, since the next lines read it. When it
    // moves, two corners coincide and the quad becomes a triangle.
    if (invert) {
        if (direction.y > direction.x) {
            opposite.x = exit.x;
        }
        besidePivot.x = opposite.x;
        besidePivot.y = exit.y;
    } else {
        if (direction.x > direction.y) {
            opposite.y = exit.y;
        }
        overPivot.y = opposite.y;
        overPivot.x = exit.x;
    }
}

/// Adds the share of the quad that a quarter turn about one of its corners has swept.
void AddSwept(ImageQuad quad, float fill, bool clockwise, int corner, std::vector<ImageQuad>& quads) {
    // Also drops the sectors that the sweep has not reached, whose fill is zero or negative.
    if (fill < kLeastFill) {
        return;
    }
    corner %= kCornerCount;
    const bool invert = clockwise != (corner % 2 != 0);
    if (invert || fill <= kNearlyFull) {
        // The angle is measured from the horizontal edge at the pivot. A sweep that starts at the
        // vertical edge therefore uses the remainder: a fill of 1/3 cuts at 60 degrees when
        // inverted, and at 30 otherwise. The clamp is needed because a sector that is passed has a
        // fill above 1.
        const float angle = (invert ? 1.0f - Clamp01(fill) : Clamp01(fill)) * (kPi / 2.0f);
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        Cut(quad.positions, direction, invert, corner);
        Cut(quad.uvs, direction, invert, corner);
    }
    quads.push_back(quad);
}

/// How far the sweep has come through one of the equal sectors of the whole, counted clockwise.
float FillOfSector(const ImageStyle& style, int sector, int sectorCount) {
    const int sectorsBefore = style.fillClockwise ? sector : sectorCount - 1 - sector;
    // With an amount of 0.6 and four sectors swept clockwise, sectors 0 to 3 get 2.4, 1.4, 0.4 and
    // -0.6: two full, one partly swept and one empty.
    return static_cast<float>(sectorCount) * style.fillAmount - static_cast<float>(sectorsBefore);
}

// Turns about the middle of the bottom, left, top or right edge, for origins 0 to 3. The halves
// meet at that point, and the corner passed to AddSwept is the one that touches it: for origin 0,
// corner 3 of the left half and corner 0 of the right.
void AddHalfTurn(const ImageQuad& whole, const ImageStyle& style, std::vector<ImageQuad>& quads) {
    const bool sidesLieAbreast = style.fillOrigin % 2 == 0;
    for (int side = 0; side < 2; ++side) {
        const bool isLeftOrTop = side == (style.fillOrigin > 1 ? 1 : 0);
        const ImageQuad half = sidesLieAbreast ? PartOf(whole, isLeftOrTop ? kLowerHalf : kUpperHalf, kWhole)
                                               : PartOf(whole, kWhole, isLeftOrTop ? kUpperHalf : kLowerHalf);
        AddSwept(half, FillOfSector(style, side, 2), style.fillClockwise, side + style.fillOrigin + 3, quads);
    }
}

void AddFullTurn(const ImageQuad& whole, const ImageStyle& style, std::vector<ImageQuad>& quads) {
    for (int corner = 0; corner < kCornerCount; ++corner) {
        const bool isLeft = corner < 2;
        const bool isBottom = corner == 0 || corner == 3;
        const ImageQuad quarter = PartOf(whole, isLeft ? kLowerHalf : kUpperHalf, isBottom ? kLowerHalf : kUpperHalf);
        const float fill = FillOfSector(style, (corner + style.fillOrigin) % kCornerCount, kCornerCount);
        // The corner across from the quarter's outer one is the centre of the whole. The bottom
        // left quarter (0) turns about its top right corner (2).
        AddSwept(quarter, fill, style.fillClockwise, corner + 2, quads);
    }
}

}  // namespace

void AddFilledQuads(const ImageQuad& whole, const ImageStyle& givenStyle, std::vector<ImageQuad>& quads) {
    ImageStyle style = givenStyle;
    style.Normalize();
    // Written as a negation so that a NaN amount returns as well.
    if (!(style.fillAmount >= kLeastFill)) {
        return;
    }
    // Origin 1 fills from the right or the top: an amount of 0.25 shows the shares 0.75 to 1. The
    // radial methods do not use this.
    const Share shown = style.fillOrigin == 1 ? Share{1.0f - style.fillAmount, 1.0f} : Share{0.0f, style.fillAmount};
    if (style.fillAmount >= 1.0f) {
        quads.push_back(whole);
    } else if (style.fillMethod == ImageFillMethod::Horizontal) {
        quads.push_back(PartOf(whole, shown, kWhole));
    } else if (style.fillMethod == ImageFillMethod::Vertical) {
        quads.push_back(PartOf(whole, kWhole, shown));
    } else if (style.fillMethod == ImageFillMethod::Radial90) {
        AddSwept(whole, style.fillAmount, style.fillClockwise, style.fillOrigin, quads);
    } else if (style.fillMethod == ImageFillMethod::Radial180) {
        AddHalfTurn(whole, style, quads);
    } else if (style.fillMethod == ImageFillMethod::Radial360) {
        AddFullTurn(whole, style, quads);
    }
}

}  // namespace Vellum
