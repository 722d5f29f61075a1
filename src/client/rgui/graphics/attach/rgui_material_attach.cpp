/*
 * Reads a template's renderer and material records and resolves the renderer links for
 * MaterialAttachBase. ReadInPool has to run before OnLinkInNodeTree, which walks the records that
 * it stored.
 */
#include "client/rgui/graphics/attach/rgui_material_attach.h"

#include "client/rgui/graphics/attach/renderer_linker.h"
#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, MaterialAttachItem::RendererItem& item) {
    archive.Link("renderer", item.rendererLinkId, kAsUInt16);
    archive.MaterialId("material", item.materialId);
}

void Fields(RGUIArchive& archive, MaterialAttachItem::MaterialItem& item) {
    archive.MaterialId("material", item.materialId);
    archive.Value("isAutoEnable", item.isAutoEnable);
}

void Fields(RGUIArchive& archive, MaterialAttachItem& item) {
    archive.Array("renderers", item.renderers, kAsByte);
    archive.Array("materials", item.materials, kAsByte);
}

void RGUIMaterialAttach::ReadInPool(int index) {
    const auto& item = GetItem<MaterialAttachItem>(index);
    // A span over the pooled item's list, not a copy, so that item must outlive its use in
    // linking.
    rendererRecords = item.renderers;
    for (const auto& [materialId, isAutoEnable] : item.materials) {
        MaterialItem& material = materials.emplace_back();
        material.materialId = materialId;
        material.isAutoEnable = isAutoEnable;
    }
}

void RGUIMaterialAttach::OnLinkInNodeTree() {
    RendererLinker linker(*node, "RGUIMaterialAttach");
    for (const auto& [rendererLinkId, materialId] : rendererRecords) {
        // An entry is added even for an empty renderer, which keeps the list in step with the
        // records. Their order matters to the linker when a node is listed twice.
        renderers.push_back({linker.Next(rendererLinkId), materialId});
    }
}

void RGUIMaterialAttach::OnDestroyInNodeTree() {
    DestroyGroups();
    ReleaseMaterials();
}

}  // namespace Lightfoot
