#pragma once

#include "engine/ui/effects/vertex_effects.h"
#include "engine/ui/widgets/graphic.h"

namespace Lightfoot {

/// A drop shadow under the glyphs and underlines of the EmojiText on its object, and none under its emoji.
class EmojiTextShadow final : public BaseMeshEffect {
    VELLUM_CLASS(EmojiTextShadow, BaseMeshEffect)
public:
    const Color& GetEffectColor() const { return effect.effectColor; }
    void SetEffectColor(const Color& value);
    Vector2 GetEffectDistance() const { return effect.effectDistance; }

    /// Each axis is kept within 600 units.
    void SetEffectDistance(Vector2 value);
    bool IsUseGraphicAlpha() const { return effect.useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(VertexHelper& geometry) override;

protected:
    void Fields(FieldArchive& archive) override;

private:
    ShadowEffect effect{{0.0f, 0.0f, 0.0f, 0.5f}, {1.0f, -1.0f}, true};
};

}  // namespace Lightfoot
