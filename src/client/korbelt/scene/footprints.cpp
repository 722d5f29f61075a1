/*
 * Footprint decals are written as quads into a fixed ring of slots in one mesh. Initialize sizes
 * the arrays and finds or makes the mesh, AddFootprint fills the next slot and uploads the arrays,
 * and LateUpdate passes the level time to the renderer's material. Nothing here removes an old
 * quad: it stays in the arrays until the ring comes round to its slot. Initialize has to run
 * before AddFootprint, which returns at once otherwise.
 */
#include "client/korbelt/scene/footprints.h"

#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot::Korbelt {
namespace {

constexpr int kCorners = 4;
constexpr int kIndicesPerQuad = 6;
const PropertyId kLevelTimeId = "_LevelTime";

}  // namespace

void Footprint::Fields(FieldArchive& archive) {
    archive.Value("material", material);
    archive.Value("uv1", uv1);
    archive.Value("uv2", uv2);
    archive.Value("uv3", uv3);
    archive.Value("uv4", uv4);
    archive.Value("size", size);
    archive.Value("duration", duration);
    archive.Value("fadeout", fadeout);
    archive.Value("groundOffset", groundOffset);
}

void FootprintMesh::Initialize(int maximumCount, const Handle<Vellum::Material>& material) {
    maxFootprints = maximumCount;
    // A ring of another size starts over, or the next write would land beyond it.
    footprintIndex = 0;
    if (const Handle<Renderer> renderer = GetGameObject()->GetComponent<Renderer>()) {
        renderer->SetSharedMaterial(material);
    }
    // A negative count gives no slots rather than a huge size_t. New index entries are all 0, so
    // the triangles of an unused slot have no area.
    const size_t slots = static_cast<size_t>(std::max(0, maximumCount));
    vertices.assign(kCorners * slots, {});
    normals.assign(kCorners * slots, {});
    uvs.assign(kCorners * slots, {});
    times.assign(kCorners * slots, {});
    triangles.assign(kIndicesPerQuad * slots, 0);
    if (!mesh) {
        const Handle<MeshFilter> filter = GetGameObject()->GetComponent<MeshFilter>();
        if (!filter->GetSharedMesh()) {
            filter->SetSharedMesh(Object::Create<Mesh>());
        }
        mesh = filter->GetSharedMesh();
        mesh->SetName("Footprints Mesh");
    }
}

void FootprintMesh::AddFootprint(Vector3 position, Vector3 forward, Vector3 right, const Footprint& footprint) {
    // Before Initialize the arrays are empty although maxFootprints already stands at 64, so it is
    // the mesh test that keeps the writes below in bounds.
    if (maxFootprints < 1 || footprintIndex >= maxFootprints || !mesh) {
        return;
    }
    const Vector3 along = forward * (footprint.size.y / 2.0f);
    const Vector3 across = right * (footprint.size.x / 2.0f);
    const Vector3 lift = Vector3::kUp * footprint.groundOffset;
    // At level time 12, a duration of 5 and a fadeout of 1 store (17, 1).
    const Vector2 expiry{Time::GetTimeSinceLevelLoad() + footprint.duration, footprint.fadeout};
    const int first = kCorners * footprintIndex;
    const Vector3 corners[kCorners] = {position + along - across + lift, position + along + across + lift,
                                       position - along - across + lift, position - along + across + lift};
    const Vector2 cornerUvs[kCorners] = {footprint.uv1, footprint.uv2, footprint.uv3, footprint.uv4};
    for (int corner = 0; corner < kCorners; ++corner) {
        vertices[first + corner] = corners[corner];
        normals[first + corner] = Vector3::kUp;
        uvs[first + corner] = cornerUvs[corner];
        times[first + corner] = expiry;
    }
    // Slot 2 starts at vertex 8 and takes the indices 8, 9, 10 and 10, 9, 11, written to entries
    // 12 to 17. Both triangles wind the same way.
    const int slotIndices[kIndicesPerQuad] = {first, first + 1, first + 2, first + 2, first + 1, first + 3};
    std::copy(std::begin(slotIndices), std::end(slotIndices), triangles.begin() + kIndicesPerQuad * footprintIndex);
    footprintIndex = footprintIndex + 1 >= maxFootprints ? 0 : footprintIndex + 1;

    // The whole ring is uploaded for one new quad, so the cost follows maxFootprints and not the
    // number of prints in use.
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUVs(0, uvs);
    mesh->SetUVs(1, times);
    mesh->SetIndices(triangles);
    mesh->RecalculateBounds();
}

void FootprintMesh::LateUpdate() {
    // The engine's shader time counts from the start, the footprints from the level's load.
    if (const Handle<Renderer> renderer = GetGameObject()->GetComponent<Renderer>()) {
        if (const Handle<Vellum::Material> material = renderer->GetSharedMaterial()) {
            material->SetFloat(kLevelTimeId, Time::GetTimeSinceLevelLoad());
        }
    }
}

void FootprintMesh::Fields(FieldArchive& archive) {
    archive.Value("maxFootprints", maxFootprints);
}

}  // namespace Lightfoot::Korbelt
