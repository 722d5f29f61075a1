#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/enum_names.h"
#include "engine/math/rect.h"

// The geometry of images, for whichever toolkit shows them. Sets of four edges are (left, bottom, right, top).

namespace Vellum {

LIGHTFOOT_ENUM(ImageType, int, Simple, Sliced, Tiled, Filled);
LIGHTFOOT_ENUM(ImageFillMethod, int, Horizontal, Vertical, Radial90, Radial180, Radial360);

/// Bottom left, top left, top right, bottom right. Its triangles are (0, 1, 2) and (2, 3, 0).
struct ImageQuad {
    using Corners = std::array<Vector2, 4>;

    Corners positions;
    Corners uvs;

    static ImageQuad FromMinMax(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax) {
        return {{min, {min.x, max.y}, max, {max.x, min.y}}, {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}}};
    }
};

/// What an image needs to know of its sprite. Lengths are in pixels.
struct SpriteMetrics {
    Vector2 size;
    Vector4 border;
    Vector4 padding;
    Vector4 outerUV;
    Vector4 innerUV;
    bool textureRepeats = false;

    bool HasBorder() const { return !border.Equals(Vector4::kZero); }
};

/// How a sprite is shown.
struct ImageStyle {
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    ImageFillMethod fillMethod = ImageFillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    /// Brings the amount into [0, 1], and makes an origin that the method does not have 0.
    void Normalize();
};

/// Where it is shown.
struct ImageFrame {
    /// After pixel adjustment.
    Rect rect;
    Vector2 unadjustedSize;
    Vector2 pivot;
    /// For the error about too many tiles.
    std::string_view objectName;
};

/// Without a sprite, one quad with the whole texture. The result is good until the next call. Main thread only.
std::span<const ImageQuad> BuildImageQuads(const std::optional<SpriteMetrics>& sprite, const ImageStyle& style,
                                           const ImageFrame& frame);

/// The size that layout should give the image: that of the borders when it is sliced or tiled, else the sprite's.
Vector2 GetPreferredImageSize(const SpriteMetrics& sprite, ImageType type);

}  // namespace Vellum
