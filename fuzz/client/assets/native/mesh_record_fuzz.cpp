/*
 * Builds a mesh from arbitrary record bytes and destroys it in the same run, starting from one
 * triangle written in three vertex formats.
 */
#include "cook/native/mesh_record_writer.h"
#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/running_engine.h"

namespace Lightfoot {
namespace {

void Read(ByteSpan input) {
    int size = 0;
    Object::DestroyImmediate(RGUIMeshs::CreateMesh(input, 0, "bundle", "mesh", false, size));
}

std::vector<Bytes> MakeSeeds() {
    // Three vertices share 36 stream bytes, 12 each; the six index bytes are 0, 1 and 2 as
    // little-endian 16-bit values.
    MeshData mesh{.attributes = {{}}, .vertexCount = 3, .streams = {Bytes(36)}, .indices = {0, 0, 1, 0, 2, 0}};
    const Bytes plain = *Cook::WriteMeshRecord(mesh, VertexFormatType::SNorm);
    const Bytes particle = *Cook::WriteMeshRecord(mesh, VertexFormatType::Particle);
    mesh.bindposes = {Matrix4x4::kIdentity};
    return {plain, particle, *Cook::WriteMeshRecord(mesh, VertexFormatType::AllHalf)};
}

const FuzzTarget target("mesh_record", Read, MakeSeeds, Within<RunningEngine>);

}  // namespace
}  // namespace Lightfoot
