/*
 * Stores the settings of the effect and applies them to the graphic's geometry. Each setter marks
 * the graphic dirty even when the value is unchanged, and ModifyMesh leaves the geometry alone
 * while the component is inactive or disabled.
 */
#include "engine/ui/effects/shadow.h"

#include "engine/scene/field_archive.h"

namespace Vellum {

void Shadow::SetEffectColor(const Color& value) {
    effect.effectColor = value;
    SetGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 value) {
    effect.effectDistance = value;
    SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    effect.useGraphicAlpha = value;
    SetGraphicDirty();
}

void Shadow::ModifyMesh(VertexHelper& geometry) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // The virtual count is what makes this one call draw either a shadow or an outline.
    effect.Apply(GetCopyCount(), geometry.vertices, geometry.indices);
}

void Shadow::Fields(FieldArchive& archive) {
    BaseMeshEffect::Fields(archive);
    archive.Value("effectColor", effect.effectColor);
    archive.Value("effectDistance", effect.effectDistance);
    archive.Value("useGraphicAlpha", effect.useGraphicAlpha);
}

}  // namespace Vellum
