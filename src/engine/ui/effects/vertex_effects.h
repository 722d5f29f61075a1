#pragma once

// What shadows, outlines, gradients and flips do to geometry, for both kinds of interface vertex.

#include <cstdint>
#include <span>
#include <vector>

#include "base/enum_names.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas/canvas_vertex.h"

namespace Vellum {

/// Shifted copies of a graphic, in one colour, that are drawn beneath it.
struct ShadowEffect {
    static constexpr int kShadowCopies = 1;
    static constexpr int kOutlineCopies = 4;

    /// The copies lie at (+x, +y), (+x, -y), (-x, +y) and (-x, -y) of the distance, and the graphic itself comes last.
    void Apply(int copyCount, std::vector<CanvasVertex>& vertices, std::vector<int>& indices) const;
    void Apply(int copyCount, std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) const;

    Color effectColor = Color::kBlack;
    Vector2 effectDistance;

    /// Multiplies the alpha of a copy by that of the vertex it was made from.
    bool useGraphicAlpha = false;
};

/// A blend of two colours over a graphic, from the top or from the left.
struct GradientEffect {
    LIGHTFOOT_MEMBER_ENUM(GradientModeEnum, int, GlobalFullRect, Local, GlobalTextArea);
    LIGHTFOOT_MEMBER_ENUM(GradientDirectionEnum, int, Vertical, Horizontal);
    LIGHTFOOT_MEMBER_ENUM(ColorModeEnum, int, Override, Additive, Multiply);

    /// The local mode expects quads that run clockwise from their top left corner.
    void Apply(std::span<CanvasVertex> vertices, const Rect& fullRect) const;

    /// The colour of a vertex at a share of the way from `vertex1` to `vertex2`.
    Color Tint(const Color& vertexColor, float share) const;

    /// The same, with the alpha that the colour mode gives, for callers that apply the graphic's alpha themselves.
    Color Blend(const Color& vertexColor, float share) const;

    /// How far along the area a point lies, between 0 and 1.
    float GetShare(Vector2 point, const Rect& area) const;

    GradientModeEnum gradientMode = GradientModeEnum::GlobalFullRect;
    GradientDirectionEnum gradientDirection = GradientDirectionEnum::Vertical;
    ColorModeEnum colorMode = ColorModeEnum::Override;
    Color vertex1 = Color::kBlack;
    Color vertex2 = Color::kBlack;
    bool useGraphicAlpha = true;
};

/// Mirrors a point about the centre of a rectangle.
Vector2 FlipPoint(Vector2 point, const Rect& rect, bool horizontal, bool vertical);

}  // namespace Vellum
