/*
 * Applies a shadow or an outline to a text's mesh by adding copies of its vertices, and redraws
 * the text when colour or distance changes.
 */
#include "client/rgui/graphics/text/modifiers/rgui_shadow.h"

#include "client/rgui/graphics/text/rgui_text.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, ShadowItem& item) {
    archive.Indexed("effectColor", item.effect.effectColor);
    archive.Value("effectDistance", item.effect.effectDistance);
    archive.Value("useGraphicAlpha", item.effect.useGraphicAlpha);
}

void RGUIShadow::SetEffectColor(const Color& value) {
    effect.effectColor = value;
    OnEffectChanged();
}

void RGUIShadow::SetEffectDistance(Vector2 value) {
    effect.effectDistance = value;
    OnEffectChanged();
}

void RGUIShadow::OnEffectChanged() {
    // Sharing ends before the text is marked dirty, so the rebuild cannot find a mesh under the
    // old record.
    StopSharing();
    if (RGUIText* text = GetText()) {
        text->SetVertexDirty();
    }
}

void RGUIShadow::ModifyMesh(RGUIVertexStream& stream) {
    effect.Apply(GetCopyCount(), stream.vertices, stream.GetIndices());
    // The copies lie beside the original quads, so the bounds are taken after Apply and over all
    // vertices.
    for (const RGUIVertex& vertex : stream.vertices) {
        stream.CalcBounds(vertex.position.XY());
    }
}

}  // namespace Lightfoot
