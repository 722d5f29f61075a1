/*
 * Builds a label's mesh from glyphs laid out in a pooled generator. OnPopulateMesh borrows the
 * generator, fills it, then scales the vertices to the label's units and aligns them to pixels.
 * The loan lasts across rebuilds until the label is disabled or destroyed.
 */
#include "client/widgets/text/vgui_text.h"

#include "base/utf.h"
#include "client/shell/pools/object_pool.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Lightfoot {

struct PooledTextGenerator : Pooled {
    TextGenerator generator;
};

namespace {

/// A returned generator lays its next text out anew, whichever label had it before.
ObjectPool<PooledTextGenerator> s_TextGeneratorPool([](PooledTextGenerator& lent) { lent.generator.Invalidate(); });

// All corners must meet in one point: a quad without width that still has height is not collapsed.
bool IsCollapsed(std::span<const TextVertex, TextGenerator::kVerticesPerQuad> quad) {
    for (const TextVertex& corner : quad.subspan<1>()) {
        if (!IsWithinEpsilon(corner.position, quad[0].position)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The reference is good only until the label returns its generator, which may then serve another
// label.
TextGenerator& VGUIText::GetCachedTextGenerator() {
    if (!textCache) {
        textCache = s_TextGeneratorPool.Get();
    }
    return textCache->generator;
}

int VGUIText::GetIdleGeneratorCount() {
    return static_cast<int>(s_TextGeneratorPool.GetIdleCount());
}

void VGUIText::OnDisable() {
    ReturnGenerator();
    Text::OnDisable();
}

void VGUIText::OnDestroy() {
    ReturnGenerator();
    Text::OnDestroy();
}

void VGUIText::ReturnGenerator() {
    if (textCache) {
        // The pointer is cleared as the generator goes back, so disabling and then destroying a
        // label releases it once. A second release could lend one generator to two labels.
        s_TextGeneratorPool.Release(std::exchange(textCache, nullptr));
    }
}

void VGUIText::OnPopulateMesh(VertexHelper& geometry) {
    if (!GetFont()) {
        return;
    }
    const Handle<RectTransform> rect = GetRectTransform();
    const TextGenerationSettings settings = GetGenerationSettings(rect->GetSize());
    TextGenerator& generator = GetCachedTextGenerator();
    generator.Populate(ToUtf16(GetText()), settings);
    const std::span<const TextVertex> glyphs = generator.GetVertices();
    if (glyphs.empty()) {
        return;
    }

    // At a scale factor of 2, a vertex at 30 ends up at 15.
    const float unitsPerPixel = 1.0f / settings.scaleFactor;
    const Vector2 firstCorner = glyphs.front().position.XY() * unitsPerPixel;
    // One offset, taken from the first corner, moves the whole text, so the distances between
    // glyphs do not change.
    const Vector2 rounding = RectTransformUtility::PixelAdjustPoint(firstCorner, *rect, GetCanvas()) - firstCorner;
    std::array<UIVertex, TextGenerator::kVerticesPerQuad> quad;
    for (size_t first = 0; first + quad.size() <= glyphs.size(); first += quad.size()) {
        const auto corners = glyphs.subspan(first).first<TextGenerator::kVerticesPerQuad>();
        if (IsCollapsed(corners)) {
            continue;
        }
        for (size_t corner = 0; corner < quad.size(); ++corner) {
            quad[corner].position = corners[corner].position * unitsPerPixel + ToVector3(rounding, 0.0f);
            quad[corner].color = corners[corner].color;
            quad[corner].uv0 = {corners[corner].uv.x, corners[corner].uv.y, 0.0f, 0.0f};
        }
        geometry.AddQuad(quad);
    }
}

}  // namespace Lightfoot
