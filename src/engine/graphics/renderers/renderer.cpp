/*
 * Keeps a renderer's materials and property block, and turns them into draw items or into a source
 * that describes them. Changes made through the setters, the archive or the making of a copy end
 * in MarkItemsChanged, so code that alters these members must do the same. Materials stay shared
 * until they are read through GetMaterial or GetMaterials, which put copies in their place and
 * remember the copies' keys.
 */
#include "engine/graphics/renderers/renderer.h"

#include "engine/graphics/resources/mesh.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Vellum {

Handle<Material> Renderer::GetSharedMaterial() const {
    return materials.empty() ? Handle<Material>() : materials.front();
}

namespace {

/// Kept out of SetSharedMaterial, whose common path then needs no stack frame: a scene switch strips and gives
/// thousands of renderers their material.
[[gnu::noinline]] void AppendFirst(std::vector<Handle<Material>>& materials, const Handle<Material>& value) {
    materials.push_back(value);
}

}  // namespace

void Renderer::SetSharedMaterial(const Handle<Material>& value) {
    // Only the first slot is set here; further materials stay as they are.
    if (materials.empty()) [[unlikely]] {
        AppendFirst(materials, value);
    } else if (materials.front() != value) {
        materials.front() = value;
    } else {
        // The same material again alters no item, so nothing is marked.
        return;
    }
    MarkItemsChanged();
}

void Renderer::SetSharedMaterials(std::vector<Handle<Material>> value) {
    materials = std::move(value);
    MarkItemsChanged();
}

Handle<Material> Renderer::GetMaterial() {
    if (!materials.empty()) {
        MakeOwnCopy(0);
    }
    return GetSharedMaterial();
}

const std::vector<Handle<Material>>& Renderer::GetMaterials() {
    for (size_t index = 0; index < materials.size(); ++index) {
        MakeOwnCopy(index);
    }
    return materials;
}

void Renderer::MakeOwnCopy(size_t index) {
    Handle<Material>& material = materials[index];
    // The key is sought among all slots, not just this one, so a copy that was moved to another
    // place in the list is not copied again. A material assigned later has an unknown key and is
    // copied on the next read.
    if (!material || std::ranges::find(ownCopyKeys, material.GetKey()) != ownCopyKeys.end()) {
        return;
    }
    material = Material::Create(*material);
    material->SetName(material->GetName() + " (Instance)");
    // The key list grows to the number of materials but does not shrink, so `index` is always
    // within it. With three materials and no copies yet, it gets three entries, of which one is
    // filled below.
    ownCopyKeys.resize(std::max(ownCopyKeys.size(), materials.size()));
    ownCopyKeys[index] = material.GetKey();
    MarkItemsChanged();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block) {
    if (block) {
        propertyBlock = *block;
    } else {
        propertyBlock.Clear();
    }
    MarkItemsChanged();
}

void Renderer::OnEnable() {
    StartDrawing(GetOwner());
}

void Renderer::OnDisable() {
    StopDrawing();
}

void Renderer::Fields(FieldArchive& archive) {
    archive.Value("materials", materials);
    archive.Value("renderingLayerMask", renderingLayerMask);
    archive.Value("sortingLayerID", sortingLayerID);
    archive.Value("sortingOrder", sortingOrder);
    archive.Value("shadowCastingMode", shadowCastingMode);
    archive.Value("receiveShadows", receiveShadows);
    archive.Value("lightProbeUsage", lightProbeUsage);
    archive.Value("reflectionProbeUsage", reflectionProbeUsage);
    archive.Value("lightmapIndex", lightmapIndex);
    archive.Value("lightmapScaleOffset", lightmapScaleOffset);
    MarkItemsChanged();
}

void Renderer::AppendForEachMaterial(std::vector<DrawItem>& items, DrawItem pattern) const {
    if (pattern.mesh == nullptr) {
        return;
    }
    // Items point at the renderer's own block instead of copying it, so they must not outlive the
    // renderer. An empty block is passed as null.
    pattern.properties = propertyBlock.IsEmpty() ? nullptr : &propertyBlock;
    for (int index = 0; index < CountOf(materials); ++index) {
        pattern.material = materials[index].Get();
        // With three materials on a mesh of two sub-meshes, the items draw sub-meshes 0, 1 and 1.
        // With one material on the same mesh, only sub-mesh 0 is drawn.
        pattern.subMesh = std::min(index, pattern.mesh->GetSubMeshCount() - 1);
        items.push_back(pattern);
    }
}

Drawable::ItemSource Renderer::GetItemSourceFor(Mesh* mesh) const {
    // Called for its effect: it fills `ownTransform` if that is empty or dead, and the handle is
    // given out below.
    GetOwnTransform();
    return {.mesh = mesh,
            .materials = materials,
            .properties = propertyBlock.IsEmpty() ? nullptr : &propertyBlock,
            .transform = ownTransform};
}

const Transform& Renderer::GetOwnTransform() const {
    const Transform* found = ownTransform.Get();
    // Null on the first call and again after the transform has been destroyed; in both cases the
    // current one is fetched.
    if (found == nullptr) {
        ownTransform = GetTransform();
        found = &*ownTransform;
    }
    return *found;
}

const Matrix4x4& Renderer::GetLocalToWorld() const {
    return GetOwnTransform().GetLocalToWorldMatrix();
}

}  // namespace Vellum
