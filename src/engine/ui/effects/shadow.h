/*
 * Adds a shadow or an outline to a graphic by way of one shared ShadowEffect. The outline differs
 * only in the number of copies it asks for, so the settings, their storage and the mesh step are
 * all inherited from the shadow.
 */
#pragma once

#include "engine/ui/effects/vertex_effects.h"
#include "engine/ui/widgets/graphic.h"

namespace Vellum {

/// A drop shadow under the graphic on its object.
class Shadow : public BaseMeshEffect {
    VELLUM_CLASS(Shadow, BaseMeshEffect)
public:
    const Color& GetEffectColor() const { return effect.effectColor; }
    void SetEffectColor(const Color& value);
    Vector2 GetEffectDistance() const { return effect.effectDistance; }
    void SetEffectDistance(Vector2 value);
    bool IsUseGraphicAlpha() const { return effect.useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(VertexHelper& geometry) override;

protected:
    virtual int GetCopyCount() const { return ShadowEffect::kShadowCopies; }
    void Fields(FieldArchive& archive) override;

private:
    // By default the copy is black at half opacity, one unit right and one down.
    ShadowEffect effect{{0.0f, 0.0f, 0.0f, 0.5f}, {1.0f, -1.0f}, true};
};

/// A shadow to all four sides.
class Outline : public Shadow {
    VELLUM_CLASS(Outline, Shadow)
protected:
    int GetCopyCount() const override { return ShadowEffect::kOutlineCopies; }
};

}  // namespace Vellum
