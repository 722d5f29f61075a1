/*
 * Keeps a mesh's vertices and triangles as flat arrays, and rebuilds them only when the mesh, its
 * version or the chosen sub-mesh differs from the last copy. Follow compares and resets, then
 * hands a readable mesh to Copy, which relies on both arrays being empty and on copiedSubMesh
 * being set.
 */
#include "engine/particles/mesh_copy.h"

#include "base/log.h"
#include "engine/graphics/resources/mesh.h"

namespace Vellum {

void MeshCopy::Follow(const Handle<Mesh>& mesh, int subMesh) {
    if (mesh && mesh.GetKey() == copiedKey && mesh->GetVersion() == copiedVersion && subMesh == copiedSubMesh) {
        return;
    }
    *this = {};
    if (!mesh) {
        return;
    }
    // Noted before the readability test, so that an unreadable mesh is reported once per version
    // and not on every call.
    copiedKey = mesh.GetKey();
    copiedVersion = mesh->GetVersion();
    copiedSubMesh = subMesh;
    if (mesh->IsReadable()) {
        Copy(*mesh);
    } else {
        Log::Error("A particle system cannot use the mesh {0}, which is not readable", mesh->GetName());
    }
}

void MeshCopy::Copy(const Mesh& mesh) {
    const std::vector<Vector3> positions = mesh.GetVertices();
    const std::vector<Vector4> normals = mesh.GetAttribute(VertexAttribute::Normal);
    const std::vector<Vector4> colors = mesh.GetAttribute(VertexAttribute::Color);
    const std::vector<Vector4> uvs = mesh.GetAttribute(VertexAttribute::TexCoord0);
    for (size_t index = 0; index < positions.size(); ++index) {
        const Vector4 color = colors.empty() ? Vector4::kOne : colors[index];
        vertices.push_back({.position = positions[index],
                            .normal = normals.empty() ? Vector3::kForward : normals[index].XYZ(),
                            .color = {color.x, color.y, color.z, color.w},
                            .uv = uvs.empty() ? Vector2() : uvs[index].XY()});
    }
    // An index out of range selects the whole mesh: kAllSubMeshes does, and so does 5 in a mesh
    // with 3 sub-meshes.
    const bool isOneSubMesh = copiedSubMesh >= 0 && copiedSubMesh < mesh.GetSubMeshCount();
    triangles = isOneSubMesh ? mesh.GetIndices(copiedSubMesh) : mesh.GetTriangles();
    // Drops an incomplete last triangle: 8 indices become 6.
    triangles.resize(triangles.size() - triangles.size() % 3);
    // A single index outside the vertices discards the whole list, since the triangles kept must
    // all be able to index the vertices.
    if (!std::ranges::all_of(triangles, [this](int index) { return IsIndexOf(index, vertices); })) {
        triangles.clear();
    }
}

}  // namespace Vellum
