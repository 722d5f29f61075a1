/*
 * Supplies a node's graphic with the material that writes its shape into the stencil buffer, and
 * the node's canvas renderer with the one that undoes it.
 */
#include "client/rgui/graphics/masks/rgui_mask.h"

#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/graphics/shading/material.h"
#include "engine/ui/canvas/canvas_renderer.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, MaskItem& item) {
    archive.Value("showMaskGraphic", item.showMaskGraphic);
}

Handle<Material> RGUIMask::UpdateMask(const Handle<Material>& baseMaterial, int depth) {
    const auto [mask, unmask] = RGUIStencilMaterial::AddForMask(baseMaterial, depth, showMaskGraphic);
    // The new pair is taken before the old unmask material is given up, so a material that serves
    // both stays held throughout.
    RGUIStencilMaterial::Remove(std::exchange(unmaskMaterial, unmask));
    if (node->canvasRenderer) {
        node->canvasRenderer->SetPopMaterial(unmask);
    }
    return mask;
}

void RGUIMask::ReadInPool(int index) {
    showMaskGraphic = GetItem<MaskItem>(index).showMaskGraphic;
}

void RGUIMask::Release() {
    // Only the unmask material is held here; the graphic gives back the other one.
    RGUIStencilMaterial::Remove(unmaskMaterial);
}

}  // namespace Lightfoot
