/*
 * Passes a mesh from a filter to the renderers on the same object. When the filter's mesh is
 * replaced, it tells those renderers, which forget the mesh they had found and mark their bounds
 * as changed. A renderer then searches again on the next request for bounds, items or their
 * sources, and otherwise reuses what it found while the transform's tree version stays the same. A
 * generated mesh takes precedence over the filter's.
 */
#include "engine/graphics/renderers/mesh_renderer.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Vellum {

Handle<Mesh> MeshFilter::GetMesh() {
    if (!mesh) {
        SetMesh(Object::Create<Mesh>());
    } else if (mesh.GetKey() != ownMeshKey && mesh->IsReadable()) {
        // The name has to be read before SetMesh, because from then on `mesh` is the copy.
        const std::string sharedName = mesh->GetName();
        SetMesh(Instantiate(mesh));
        mesh->SetName(sharedName + " Instance");
    }
    return mesh;
}

void MeshFilter::SetSharedMesh(const Handle<Mesh>& value) {
    // Renderers of a switched scene are stripped of meshes that most of them never had.
    if (mesh == value) {
        return;
    }
    mesh = value;
    ReportMeshChange();
}

void MeshFilter::SetMesh(const Handle<Mesh>& value) {
    mesh = value;
    // An assigned mesh counts as the filter's own, so GetMesh returns it without copying.
    // SetSharedMesh leaves this key alone, which is why a mesh set there is copied on the first
    // GetMesh.
    ownMeshKey = mesh.GetKey();
    ReportMeshChange();
}

void MeshFilter::Fields(FieldArchive& archive) {
    archive.Value("mesh", mesh);
    ReportMeshChange();
}

void MeshFilter::ReportMeshChange() const {
    const Handle<GameObject> owner = GetGameObject();
    if (!owner) {
        return;
    }
    // An object may carry several renderers, and each keeps the mesh that it found.
    for (Component* component : owner->GetComponentList()) {
        if (MeshRenderer* renderer = component->As<MeshRenderer>()) {
            renderer->OnFilterMeshChanged();
        }
    }
}

void MeshRenderer::SetGeneratedMesh(const Handle<Mesh>& value) {
    generatedMesh = value;
    OnFilterMeshChanged();
}

void MeshRenderer::OnFilterMeshChanged() {
    foundInTree = 0;
    MarkBoundsChanged();
}

Bounds MeshRenderer::GetBounds() {
    const Mesh* mesh = FindMesh();
    return (mesh ? mesh->GetBounds() : Bounds()).Transformed(GetLocalToWorld());
}

void MeshRenderer::AppendDrawItems(std::vector<DrawItem>& items) {
    AppendForEachMaterial(items, {.mesh = FindMesh(), .localToWorld = &GetLocalToWorld()});
}

Mesh* MeshRenderer::FindMesh() {
    // A destroyed generated mesh gives way to the filter's.
    const uint32_t tree = GetOwnTransform().GetTreeVersion();
    Mesh* mesh = foundMesh.Get();
    // Finding nothing is remembered too: an empty handle under the same tree version starts no new
    // search. A handle that is not empty but yields null belonged to a mesh that has since been
    // destroyed.
    if (tree != foundInTree || (!mesh && !foundMesh.IsEmpty())) {
        mesh = LookForMesh();
        foundMesh = Handle<Mesh>(mesh).Uncounted();
        foundInTree = tree;
    }
    return mesh;
}

Mesh* MeshRenderer::LookForMesh() {
    if (generatedMesh) {
        return generatedMesh.Get();
    }
    if (!filter) {
        filter = GetGameObject()->GetComponent<MeshFilter>();
    }
    return filter ? filter->GetSharedMesh().Get() : nullptr;
}

}  // namespace Vellum
