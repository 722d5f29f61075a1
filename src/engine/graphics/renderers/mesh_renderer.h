#pragma once

#include "engine/graphics/renderers/renderer.h"
#include "engine/graphics/resources/mesh.h"

namespace Vellum {

/// Holds the mesh that the mesh renderer of the same object draws.
class MeshFilter : public Component {
    VELLUM_CLASS(MeshFilter, Component)
public:
    const Handle<Mesh>& GetSharedMesh() const { return mesh; }
    void SetSharedMesh(const Handle<Mesh>& value);

    /// Reading first replaces a shared mesh by a copy of the filter's own, or makes an empty one. A mesh that is not
    /// readable cannot be copied and stays shared. Assigning copies nothing.
    Handle<Mesh> GetMesh();
    void SetMesh(const Handle<Mesh>& value);

protected:
    void Fields(FieldArchive& archive) override;

private:
    /// Tells the renderers beside it, which keep the mesh that they found and bounds made from it.
    void ReportMeshChange() const;

    Handle<Mesh> mesh;
    uint64_t ownMeshKey = 0;
};

/// Draws the mesh of its object's mesh filter.
class MeshRenderer : public Renderer {
    VELLUM_CLASS(MeshRenderer, Renderer)
public:
    /// For a component that makes the geometry itself, such as a 3D text: drawn in place of the filter's mesh.
    void SetGeneratedMesh(const Handle<Mesh>& value);

    Bounds GetBounds() override;
    void AppendDrawItems(std::vector<DrawItem>& items) override;
    std::optional<BoundsSource> GetBoundsSource() override { return BoundsSource{FindMesh()}; }
    std::optional<ItemSource> GetItemSource() override { return GetItemSourceFor(FindMesh()); }

private:
    friend class MeshFilter;

    Mesh* FindMesh();
    Mesh* LookForMesh();
    /// Called by the filter when its mesh is replaced.
    void OnFilterMeshChanged();

    /// What FindMesh found, kept while the object's transform has the same tree version: a filter that comes or goes
    /// changes that, and one that changes its mesh says so. The filter lies elsewhere in memory.
    Handle<Mesh> foundMesh;
    uint32_t foundInTree = 0;
    Handle<MeshFilter> filter;
    Handle<Mesh> generatedMesh;
};

}  // namespace Vellum
