#pragma once

#include <vector>

#include "engine/graphics/renderers/drawable.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

LIGHTFOOT_ENUM(LightProbeUsage, uint8_t, Off = 0, BlendProbes = 1);

/// A component that draws with a list of materials. A subclass supplies GetBounds and AppendDrawItems, and calls
/// OnEnable, OnDisable and Fields of this class from its own.
class Renderer : public Behaviour, public Drawable {
    VELLUM_CLASS(Renderer, Behaviour)
public:
    /// The first material, which stays shared.
    Handle<Material> GetSharedMaterial() const;
    void SetSharedMaterial(const Handle<Material>& value);
    const std::vector<Handle<Material>>& GetSharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<Handle<Material>> value);

    /// Reading first replaces a shared material by a copy of the renderer's own, named "NAME (Instance)". The copy
    /// outlives the renderer until unused assets are unloaded. Assigning copies nothing.
    Handle<Material> GetMaterial();
    void SetMaterial(const Handle<Material>& value) { SetSharedMaterial(value); }
    const std::vector<Handle<Material>>& GetMaterials();
    void SetMaterials(std::vector<Handle<Material>> value) { SetSharedMaterials(std::move(value)); }

    /// Both copy. Null removes the block.
    void SetPropertyBlock(const MaterialPropertyBlock* block);
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock; }
    bool HasPropertyBlock() const { return !propertyBlock.IsEmpty(); }

    // Kept for content and scripts. Whether a surface takes shadows and ambient light is up to its shader.
    bool receiveShadows = true;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;

protected:
    Renderer() = default;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

    /// One item for each material: each draws its sub-mesh, and those left over draw the last one again.
    /// `pattern` gives the mesh, the matrix and the renderer's own properties.
    void AppendForEachMaterial(std::vector<DrawItem>& items, DrawItem pattern) const;

    /// What AppendForEachMaterial makes items from, with this mesh.
    ItemSource GetItemSourceFor(Mesh* mesh) const;

    /// The object's own matrix, which stays where it is while nothing moves.
    const Matrix4x4& GetLocalToWorld() const;
    const Transform& GetOwnTransform() const;

private:
    void MakeOwnCopy(size_t index);

    // What gathering reads for every draw comes first, next to the drawable's settings.

    /// The owner's transform, kept because culling and drawing ask for it twice a frame and the owner lies elsewhere
    /// in memory. A transform that a rect transform replaces dies, and so does this handle.
    mutable Handle<Transform> ownTransform;
    std::vector<Handle<Material>> materials;
    MaterialPropertyBlock propertyBlock;
    std::vector<uint64_t> ownCopyKeys;
};

}  // namespace Vellum
