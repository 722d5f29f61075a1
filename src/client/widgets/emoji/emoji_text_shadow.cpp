/*
 * Adds a drop shadow to the mesh of an emoji text while leaving its emoji without one. ModifyMesh
 * sorts the finished quads into glyphs and emoji, applies the shadow to the glyphs alone and puts
 * the emoji back at the end. The setters ask for a redraw only when a value really changes, since
 * the shadow is made anew with each mesh.
 */
#include "client/widgets/emoji/emoji_text_shadow.h"

#include "base/numbers.h"
#include "client/widgets/emoji/emoji_text.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

constexpr float kMaxDistance = 600.0f;

/// Emoji sample the atlas at a place that is never the origin; glyphs, flashing glyphs and underlines do not.
bool IsEmojiQuad(std::span<const UIVertex> quad) {
    // The first corner speaks for the whole quad.
    return quad[0].uv0.z > 0.0f || quad[0].uv0.w > 0.0f;
}

}  // namespace

void EmojiTextShadow::SetEffectColor(const Color& value) {
    if (std::exchange(effect.effectColor, value) != value) {
        SetGraphicDirty();
    }
}

void EmojiTextShadow::SetEffectDistance(Vector2 value) {
    // Clamped before the comparison, so that setting (700, -5) twice stores (600, -5) and redraws
    // once.
    value = {Clamp(value.x, -kMaxDistance, kMaxDistance), Clamp(value.y, -kMaxDistance, kMaxDistance)};
    if (std::exchange(effect.effectDistance, value) != value) {
        SetGraphicDirty();
    }
}

void EmojiTextShadow::SetUseGraphicAlpha(bool value) {
    if (std::exchange(effect.useGraphicAlpha, value) != value) {
        SetGraphicDirty();
    }
}

void EmojiTextShadow::ModifyMesh(VertexHelper& geometry) {
    constexpr size_t kCorners = TextGenerator::kVerticesPerQuad;
    // The mesh is read in whole quads, so one with vertices left over stays as it is, as does one
    // on an object without an EmojiText.
    if (!IsActiveAndEnabled() || !GetGameObject()->GetComponent<EmojiText>() || geometry.vertices.size() % kCorners) {
        return;
    }
    // The effect works on a whole mesh, so the glyphs need one of their own.
    VertexHelper shaded;
    std::vector<UIVertex> emoji;
    for (size_t first = 0; first < geometry.vertices.size(); first += kCorners) {
        const std::span<const UIVertex> quad = std::span(geometry.vertices).subspan(first, kCorners);
        if (IsEmojiQuad(quad)) {
            emoji.insert(emoji.end(), quad.begin(), quad.end());
        } else {
            shaded.AddQuad(quad.first<kCorners>());
        }
    }
    effect.Apply(ShadowEffect::kShadowCopies, shaded.vertices, shaded.indices);
    // Emoji follow the shadows and glyphs and are therefore drawn over them. Quads in the order
    // glyph, emoji, glyph end as both glyphs with their shadows, then the emoji.
    for (size_t first = 0; first < emoji.size(); first += kCorners) {
        shaded.AddQuad(std::span(emoji).subspan(first).first<kCorners>());
    }
    // Vertices and indices are replaced together, as the new indices fit only the new vertices.
    geometry = std::move(shaded);
}

void EmojiTextShadow::Fields(FieldArchive& archive) {
    BaseMeshEffect::Fields(archive);
    archive.Value("m_EffectColor", effect.effectColor);
    archive.Value("m_EffectDistance", effect.effectDistance);
    archive.Value("m_UseGraphicAlpha", effect.useGraphicAlpha);
}

}  // namespace Lightfoot
