#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/graphics/resources/mesh.h"
#include "engine/math/matrix.h"
#include "engine/particles/mesh_copy.h"

namespace Lightfoot {

/// The mesh of one particle in plain form, shared by all emitters that use it.
struct MulParticleMeshData : MeshCopy {
    /// Logs why a mesh cannot serve. It must be readable, with 16-bit indices and one of seven layouts of floats.
    static bool CheckParticleMeshVaild(const Handle<Mesh>& mesh);

    std::string name;
    bool hasNormal = false;
};

/// Shares those among the emitters. Main thread only.
class MulParticleMeshDataPool {
public:
    /// The mesh must have passed the check. If the mesh pool has it under these names, it stays loaded until the last
    /// emitter lets go.
    static std::shared_ptr<const MulParticleMeshData> GetMeshData(const Handle<Mesh>& mesh, const std::string& abName,
                                                                  const std::string& assetName);
    static void OnGameStop();
};

/// The one mesh that draws all particles of an emitter: a copy of the base mesh for each slot.
class MulParticleRenderMesh {
public:
    /// From here on an effect is better made of the engine's particles.
    static constexpr int kWarningVertexCount = 3000;

    /// It has as many of the wanted slots as 16-bit indices can address. The bounds are never recalculated.
    MulParticleRenderMesh(std::shared_ptr<const MulParticleMeshData> data, const Bounds& bounds, double wantedCapacity);
    MulParticleRenderMesh(const MulParticleRenderMesh&) = delete;
    MulParticleRenderMesh& operator=(const MulParticleRenderMesh&) = delete;
    ~MulParticleRenderMesh();

    const Handle<Mesh>& GetBakeMesh() const { return bakeMesh; }
    int GetMaxParticleCount() const { return maxParticleCount; }
    int GetVertexCount() const { return CountOf(meshData->vertices); }

    /// Inline, because every live particle writes its copy in every frame.
    void CalcVertPosColor(int slot, const Matrix4x4& rotation, Vector3 position, Vector3 scale, const Color& tint) {
        const Vector3 right = rotation.columns[0].XYZ() * scale.x;
        const Vector3 up = rotation.columns[1].XYZ() * scale.y;
        const Vector3 forward = rotation.columns[2].XYZ() * scale.z;
        ForEachVertex(slot, [&](const MeshCopy::Vertex& base, float* vertex) {
            Store(vertex, position + right * base.position.x + up * base.position.y + forward * base.position.z);
            Store(vertex + colorOffset, tint * base.color);
        });
    }
    void CalcVertUV(int slot, Vector2 tiles, Vector2 offset);

    /// Collapses the slot's triangles to a point.
    void SetSubParticleHide(int slot);

    /// Hands all vertices to the mesh, which the writers above then change in place: call it before them in each
    /// frame, since drawing may move the mesh's memory.
    void UpdateMeshData();

private:
    void BuildVertices();
    void BuildIndices();

    /// Calls `write` with each base vertex and the first float of its copy.
    void ForEachVertex(int slot, auto write) {
        if (!vertexData) {
            return;
        }
        float* vertex = vertexData + slot * slotFloats;
        for (const MeshCopy::Vertex& base : baseVertices) {
            write(base, vertex);
            vertex += dataStride;
        }
    }

    // Float by float, which lets the values stay in registers.
    static void Store(float* place, Vector2 value) {
        place[0] = value.x;
        place[1] = value.y;
    }
    static void Store(float* place, Vector3 value) {
        place[0] = value.x;
        place[1] = value.y;
        place[2] = value.z;
    }
    static void Store(float* place, const Color& value) {
        place[0] = value.r;
        place[1] = value.g;
        place[2] = value.b;
        place[3] = value.a;
    }

    std::shared_ptr<const MulParticleMeshData> meshData;
    int maxParticleCount = 0;
    Handle<Mesh> bakeMesh;
    /// The mesh's own memory, so that nothing is copied. Null when the mesh is gone.
    float* vertexData = nullptr;

    // In floats. A vertex is its position, a normal if the base mesh has one, a colour and a texture coordinate.
    int colorOffset = 0;
    int uvOffset = 0;
    int dataStride = 0;
    int slotFloats = 0;

    /// Those of the shared data, which never change.
    std::span<const MeshCopy::Vertex> baseVertices;
};

}  // namespace Lightfoot
