/*
 * Changes the vertices of a finished mesh: it adds shifted copies for shadows and outlines, tints
 * vertices along a gradient, and mirrors points. Shadows make the vertex and index lists longer,
 * with the graphic itself kept in the last range. Gradients work in place and only change colours,
 * in three steps: a vertex's share of the way, the blend at that share, and then the alpha.
 */
#include "engine/ui/effects/vertex_effects.h"

#include <algorithm>

#include "base/numbers.h"

namespace Vellum {
namespace {

// A pass uses the entry of its own number. A shadow makes one pass, so it gets the first entry,
// which leaves the signs of the distance as they are.
constexpr Vector2 kCopyDirections[ShadowEffect::kOutlineCopies] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

/// Per corner of a quad, its share of a local gradient.
constexpr float kSharesDown[] = {0.0f, 0.0f, 1.0f, 1.0f};
// The corners run clockwise from the top left, so the two in the middle are the right-hand ones.
constexpr float kSharesAcross[] = {0.0f, 1.0f, 1.0f, 0.0f};

Color GetCopyColor(const ShadowEffect& effect, const Color& original) {
    Color color = effect.effectColor;
    color.a *= effect.useGraphicAlpha ? original.a : 1.0f;
    return color;
}

Color32 GetCopyColor(const ShadowEffect& effect, Color32 original) {
    return ToColor32(GetCopyColor(effect, ToColor(original)));
}

template <class Vertex, class Index>
void AddCopies(const ShadowEffect& effect, int copyCount, std::vector<Vertex>& vertices, std::vector<Index>& indices) {
    const size_t vertexCount = vertices.size();
    const size_t indexCount = indices.size();
    // The room for all copies is made up front, since growing the list inside the loop would
    // invalidate the reference held there.
    vertices.resize(vertexCount * (copyCount + 1));
    indices.resize(indexCount * (copyCount + 1));

    // Each pass moves the graphic one range further, and leaves a copy where it was.
    for (int pass = 0; pass < copyCount; ++pass) {
        for (size_t index = pass * vertexCount; index < (pass + 1) * vertexCount; ++index) {
            Vertex& copy = vertices[index];
            // The untouched vertex is passed on before this one is moved and recoloured, so
            // offsets and alphas don't build up from pass to pass. With four vertices and four
            // copies, the graphic ends at 16 to 19.
            vertices[index + vertexCount] = copy;
            copy.position.x += effect.effectDistance.x * kCopyDirections[pass].x;
            copy.position.y += effect.effectDistance.y * kCopyDirections[pass].y;
            copy.color = GetCopyColor(effect, copy.color);
        }
    }
    for (size_t index = indexCount; index < indices.size(); ++index) {
        // Each range is made from the one before it: 0, 1, 2 becomes 4, 5, 6 and then 8, 9, 10 for
        // four vertices.
        indices[index] = indices[index - indexCount] + static_cast<Index>(vertexCount);
    }
}

Rect GetExtent(std::span<const CanvasVertex> vertices) {
    // Starting from inverted infinite bounds lets the first vertex set both corners.
    Vector2 min{kInfinity, kInfinity};
    Vector2 max = -min;
    for (const CanvasVertex& vertex : vertices) {
        min = Vector2::Min(min, vertex.position.XY());
        max = Vector2::Max(max, vertex.position.XY());
    }
    return Rect::FromMinMax(min, max);
}

}  // namespace

void ShadowEffect::Apply(int copyCount, std::vector<CanvasVertex>& vertices, std::vector<int>& indices) const {
    AddCopies(*this, copyCount, vertices, indices);
}

void ShadowEffect::Apply(int copyCount, std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) const {
    AddCopies(*this, copyCount, vertices, indices);
}

void GradientEffect::Apply(std::span<CanvasVertex> vertices, const Rect& fullRect) const {
    if (gradientMode == GradientModeEnum::GlobalFullRect || gradientMode == GradientModeEnum::GlobalTextArea) {
        const Rect area = gradientMode == GradientModeEnum::GlobalFullRect ? fullRect : GetExtent(vertices);
        for (CanvasVertex& vertex : vertices) {
            vertex.color = Tint(vertex.color, GetShare(vertex.position.XY(), area));
        }
        return;
    }
    const auto& shares = gradientDirection == GradientDirectionEnum::Horizontal ? kSharesAcross : kSharesDown;
    for (size_t index = 0; index < vertices.size(); ++index) {
        // The remainder restarts the shares at each quad, so every quad shows the whole gradient.
        vertices[index].color = Tint(vertices[index].color, shares[index % std::size(shares)]);
    }
}

Color GradientEffect::Tint(const Color& vertexColor, float share) const {
    Color color = Blend(vertexColor, share);
    color.a *= useGraphicAlpha ? vertexColor.a : 1.0f;
    return color;
}

Color GradientEffect::Blend(const Color& vertexColor, float share) const {
    const Color color = Color::Lerp(vertex1, vertex2, share);
    if (colorMode == ColorModeEnum::Additive) {
        return vertexColor + color;
    }
    if (colorMode == ColorModeEnum::Multiply) {
        return vertexColor * color;
    }
    return color;
}

float GradientEffect::GetShare(Vector2 point, const Rect& area) const {
    const bool isHorizontal = gradientDirection == GradientDirectionEnum::Horizontal;
    // Height is measured down from the top edge: in an area from 0 to 100, a point at 75 has a
    // share of 0.25.
    const float distance = isHorizontal ? point.x - area.x : area.YMax() - point.y;
    const float extent = isHorizontal ? area.width : area.height;
    // An area without width or height has no way across it: 0 / 0 on it, and an infinity off it.
    return extent == 0.0f ? 0.0f : Clamp01(distance / extent);
}

Vector2 FlipPoint(Vector2 point, const Rect& rect, bool horizontal, bool vertical) {
    // Twice the centre less the point is its mirror image: between 10 and 30, a point at 12 goes
    // to 28. Each axis then takes it only if asked to.
    const Vector2 mirrored = rect.Center() * 2.0f - point;
    return {horizontal ? mirrored.x : point.x, vertical ? mirrored.y : point.y};
}

}  // namespace Vellum
