/*
 * Builds the quads of an image from its sprite's metrics, its style and the rectangle that it
 * fills. BuildImageQuads chooses by type: it makes simple and sliced quads here, and passes tiled
 * and filled ones to their own steps, all of which append to one static vector. A filled image
 * starts from the simple quad, so aspect and padding are settled before the fill cuts it.
 */
#include "engine/ui/meshes/image_mesh.h"

#include "engine/ui/meshes/image_parts.h"

namespace Vellum {
namespace {

// Keeps the side that limits the size and shrinks the other, dividing the spare room by the pivot.
// A 200 by 100 sprite in a 100 by 100 rectangle with a pivot of 0.5 becomes 100 by 50, raised by
// 25.
Rect FitAspect(Rect rect, Vector2 size, Vector2 pivot) {
    const float ratio = size.x / size.y;
    if (ratio > rect.width / rect.height) {
        const float height = rect.width / ratio;
        return {rect.x, rect.y + (rect.height - height) * pivot.y, rect.width, height};
    }
    const float width = ratio * rect.height;
    return {rect.x + (rect.width - width) * pivot.x, rect.y, width, rect.height};
}

/// The rectangle less the sprite's padding, with the sprite's whole uv range.
ImageQuad MakeSimpleQuad(const SpriteMetrics& sprite, const ImageStyle& style, const ImageFrame& frame) {
    const bool fitsAspect = style.preserveAspect && sprite.size.SqrMagnitude() > 0.0f;
    const Rect rect = fitsAspect ? FitAspect(frame.rect, sprite.size, frame.pivot) : frame.rect;
    Vector2 min = rect.Min();
    Vector2 max = rect.Max();
    for (int axis = 0; axis < 2; ++axis) {
        // An axis without pixels keeps the full rectangle, which avoids a division by zero.
        if (const float pixels = Round(sprite.size[axis]); pixels != 0.0f) {
            const float length = rect.Size()[axis];
            // The maximum is set first because it is measured from the unmoved minimum. For 100
            // pixels with a padding of 10 and 20 on a length of 50 from 0, the quad runs from 5 to
            // 40.
            max[axis] = min[axis] + length * ((pixels - sprite.padding.ZW()[axis]) / pixels);
            min[axis] += length * (sprite.padding.XY()[axis] / pixels);
        }
    }
    return ImageQuad::FromMinMax(min, max, sprite.outerUV.XY(), sprite.outerUV.ZW());
}

void AddSlicedQuads(const SpriteMetrics& sprite, const ImageFrame& frame, std::vector<ImageQuad>& quads) {
    constexpr int kSlices = 3;
    const Vector4 border = AdjustBorders(sprite.border, frame);
    const Vector2 origin = frame.rect.Min();
    const Vector2 size = frame.rect.Size();
    // The four cuts along each axis, from low to high. A width of 100 with borders of 10 and no
    // padding gives 0, 10, 90 and 100. The uvs below must stay in the same order, since slices
    // take both by the same index.
    const std::array points{sprite.padding.XY() + origin, border.XY() + origin, size - border.ZW() + origin,
                            size - sprite.padding.ZW() + origin};
    const std::array uvs{sprite.outerUV.XY(), sprite.innerUV.XY(), sprite.innerUV.ZW(), sprite.outerUV.ZW()};
    std::array<ImageQuad, kSlices * kSlices> slices;
    // Unrolled, so that the edges stay in registers.
#pragma GCC unroll 9
    for (int slice = 0; slice < kSlices * kSlices; ++slice) {
        const int column = slice / kSlices;
        const int row = slice % kSlices;
        slices[slice] =
            ImageQuad::FromMinMax({points[column].x, points[row].y}, {points[column + 1].x, points[row + 1].y},
                                  {uvs[column].x, uvs[row].y}, {uvs[column + 1].x, uvs[row + 1].y});
    }
    quads.insert(quads.end(), slices.begin(), slices.end());
}

}  // namespace

void ImageStyle::Normalize() {
    const bool isStraight = fillMethod == ImageFillMethod::Horizontal || fillMethod == ImageFillMethod::Vertical;
    const int originCount = isStraight ? 2 : 4;
    fillAmount = Clamp01(fillAmount);
    // A horizontal or vertical fill has two origins and the radial ones four, so an origin of 3
    // becomes 0 when the method is straight.
    if (fillOrigin < 0 || fillOrigin >= originCount) {
        fillOrigin = 0;
    }
}

Vector4 AdjustBorders(Vector4 border, const ImageFrame& frame) {
    Vector2 lower = border.XY();
    Vector2 upper = border.ZW();
    for (int axis = 0; axis < 2; ++axis) {
        const float length = frame.rect.Size()[axis];
        const auto scaleBy = [&](float factor) {
            lower[axis] *= factor;
            upper[axis] *= factor;
        };
        if (frame.unadjustedSize[axis] != 0.0f) {
            scaleBy(length / frame.unadjustedSize[axis]);
        }
        // Tested after the stretch above, since it is the stretched borders that must fit. Borders
        // of 30 and 30 on a length of 40 are scaled by 2/3 to 20 each, and leave a middle of zero
        // length.
        if (const float sum = lower[axis] + upper[axis]; sum != 0.0f && length < sum) {
            scaleBy(length / sum);
        }
    }
    return {lower.x, lower.y, upper.x, upper.y};
}

std::span<const ImageQuad> BuildImageQuads(const std::optional<SpriteMetrics>& sprite, const ImageStyle& style,
                                           const ImageFrame& frame) {
    // Shared by every call, and cleared without giving up its memory, so a returned span changes
    // with the next build. It can be empty, as when the fill amount is close to 0.
    static std::vector<ImageQuad> quads;
    quads.clear();
    if (!sprite) {
        quads.push_back(ImageQuad::FromMinMax(frame.rect.Min(), frame.rect.Max(), Vector2::kZero, Vector2::kOne));
    } else if (style.type == ImageType::Simple || (style.type == ImageType::Sliced && !sprite->HasBorder())) {
        quads.push_back(MakeSimpleQuad(*sprite, style, frame));
    } else if (style.type == ImageType::Sliced) {
        AddSlicedQuads(*sprite, frame, quads);
    } else if (style.type == ImageType::Tiled) {
        AddTiledQuads(*sprite, frame, quads);
    } else if (style.type == ImageType::Filled) {
        AddFilledQuads(MakeSimpleQuad(*sprite, style, frame), style, quads);
    }
    return quads;
}

Vector2 GetPreferredImageSize(const SpriteMetrics& sprite, ImageType type) {
    const bool stretchesMiddle = type == ImageType::Sliced || type == ImageType::Tiled;
    // Adds left to right and bottom to top: borders of (10, 5, 15, 5) ask for 25 by 10, the least
    // size at which they are not squeezed.
    return stretchesMiddle ? sprite.border.XY() + sprite.border.ZW() : sprite.size;
}

}  // namespace Vellum
