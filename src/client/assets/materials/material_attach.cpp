/*
 * Stores the component's renderers and materials by id and connects the shared base to the life of
 * a template. Loading fills in the texture lists from MaterialDatas, and CreateSharedMaterials
 * later supplies the materials themselves.
 */
#include "client/assets/materials/material_attach.h"

#include "client/assets/materials/material_datas.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {

void Fields(FieldArchive& archive, MaterialAttach::RendererItem& item) {
    archive.Value("renderer", item.renderer);
    archive.Value("materialId", item.materialId);
}

void Fields(FieldArchive& archive, AttachMaterial& item) {
    archive.Value("material", item.material);
    archive.Value("materialId", item.materialId);
    archive.Value("isAutoEnable", item.isAutoEnable);
    // The texture list is not archived but derived from the id, so materialId has to be read
    // first.
    if (archive.IsLoading()) {
        item.properties = MaterialDatas::GetSharedMaterialAttachTextures(item.materialId);
    }
}

void MaterialAttach::CreateSharedMaterials() {
    TakeSharedMaterials();
    // The groups of an object in a scene were made before it had its materials.
    DestroyGroups();
    // EnableGroups builds the groups anew, now from items that have their materials.
    if (IsActiveAndEnabled()) {
        EnableGroups();
    }
}

void MaterialAttach::Fields(FieldArchive& archive) {
    archive.Value("renderers", renderers);
    archive.Value("materials", materials);
}

}  // namespace Lightfoot
