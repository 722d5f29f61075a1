#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/triangle_clipping.h"

namespace Vellum {

class Mesh;

/// What a skeleton shows at one moment. Two of them tell whether a mesh can keep its triangles.
struct SkeletonRenderInstruction {
    /// By slot; null where a slot shows nothing.
    std::vector<const SkeletonAttachment*> attachments;
    bool hasActiveClipping = false;

    void Build(const Skeleton& skeleton);
    void Clear();

    /// Clipped triangles change with every pose, so clipping always counts as a difference.
    bool GeometryDiffersFrom(const SkeletonRenderInstruction& other) const;
};

/// Turns a posed skeleton into the arrays of one sub-mesh. Colours are not multiplied by their opacity. The arrays
/// are kept from one use to the next, so that animating allocates nothing.
class SkeletonMeshGenerator {
public:
    /// The instruction must have been built from this skeleton.
    void Build(const Skeleton& skeleton, const SkeletonRenderInstruction& instruction);
    void ScaleVertices(float scale);

    std::span<const Vector3> GetVertices() const { return vertices; }
    std::span<const Vector2> GetUvs() const { return uvs; }
    std::span<const Color32> GetColors() const { return colors; }
    std::span<const int> GetTriangles() const { return triangles; }

    /// Without `withTriangles` the mesh must already hold the triangles of the same geometry.
    void FillMesh(Mesh& mesh, bool withTriangles) const;

private:
    void StartClipping(const SkeletonAttachment& area);
    void AddWhole(const SkeletonAttachment& picture);
    void AddClipped(const SkeletonAttachment& picture);
    void AddPolygon();

    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color32> colors;
    std::vector<int> triangles;

    /// The vertices of the attachment at hand.
    std::vector<Vector2> placed;
    std::vector<std::array<Vector2, 3>> clipWindows;
    std::vector<ClippedVertex> polygon;
};

}  // namespace Vellum
