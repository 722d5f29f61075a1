/*
 * Turns a posed skeleton into vertex and index arrays and copies them into a mesh. An instruction
 * first records which attachment each slot shows; the generator then walks these in slot order,
 * places their vertices and adds each picture whole or cut to the current clipping area. Vertices,
 * uvs and colours must stay equally long, as they describe the same vertices in separate streams.
 */
#include "engine/skeleton/skeleton_mesh_generator.h"

#include "engine/graphics/resources/mesh.h"

namespace Vellum {
namespace {

// Each array is a stream of its own, so filling a mesh is three copies.
enum Stream { kPositionStream, kColorStream, kUvStream };

constexpr VertexAttributeDescriptor kAttributes[] = {
    {VertexAttribute::Position, VertexAttributeFormat::Float32, 3, kPositionStream},
    {VertexAttribute::Color, VertexAttributeFormat::UNorm8, 4, kColorStream},
    {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 2, kUvStream},
};

template <class Value>
ByteSpan BytesOf(const std::vector<Value>& values) {
    return {reinterpret_cast<const uint8_t*>(values.data()), values.size() * sizeof(Value)};
}

}  // namespace

void SkeletonRenderInstruction::Build(const Skeleton& skeleton) {
    Clear();
    for (int slot = 0; slot < std::ssize(skeleton.pose.slots); ++slot) {
        const SkeletonAttachment* attachment = skeleton.GetAttachment(slot);
        attachments.push_back(attachment);
        hasActiveClipping |= attachment && attachment->lastClippedSlot;
    }
}

void SkeletonRenderInstruction::Clear() {
    attachments.clear();
    hasActiveClipping = false;
}

bool SkeletonRenderInstruction::GeometryDiffersFrom(const SkeletonRenderInstruction& other) const {
    // Comparing pointers is enough: the same attachment has the same triangles, and an unclipped
    // pose only moves their vertices.
    return hasActiveClipping || attachments != other.attachments;
}

void SkeletonMeshGenerator::Build(const Skeleton& skeleton, const SkeletonRenderInstruction& instruction) {
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();

    // With -1 no slot counts as clipped until a clipping area has been met.
    int lastClippedSlot = -1;
    for (int slot = 0; slot < std::ssize(instruction.attachments); ++slot) {
        const SkeletonAttachment* attachment = instruction.attachments[slot];
        if (!attachment) {
            continue;
        }
        // This comes before the choice below, because all three branches read the placed vertices.
        skeleton.ComputeVertices(*attachment, placed);
        if (attachment->lastClippedSlot) {
            StartClipping(*attachment);
            lastClippedSlot = *attachment->lastClippedSlot;
        } else if (slot <= lastClippedSlot) {
            // An area in slot 2 that lasts until slot 4 cuts slots 3 and 4, while slot 5 is added
            // whole. A later area replaces the windows and the range of the one before.
            AddClipped(*attachment);
        } else {
            AddWhole(*attachment);
        }
        // Resizing gives the colour only to the vertices that this slot has just added. A clipping
        // area adds none, so nothing changes for it.
        colors.resize(vertices.size(), ToColor32(skeleton.color * skeleton.pose.slots[slot].color));
    }
}

void SkeletonMeshGenerator::ScaleVertices(float scale) {
    for (Vector3& vertex : vertices) {
        vertex *= scale;
    }
}

void SkeletonMeshGenerator::FillMesh(Mesh& mesh, bool withTriangles) const {
    static const VertexLayout kLayout(kAttributes);
    mesh.SetVertexBufferParams(CountOf(vertices), kLayout);
    mesh.SetVertexBufferData(BytesOf(vertices), kPositionStream);
    mesh.SetVertexBufferData(BytesOf(colors), kColorStream);
    mesh.SetVertexBufferData(BytesOf(uvs), kUvStream);
    if (withTriangles) {
        mesh.SetIndices(triangles);
    }
    mesh.SetBounds(Bounds::Around(vertices));
}

void SkeletonMeshGenerator::StartClipping(const SkeletonAttachment& area) {
    clipWindows.clear();
    const std::vector<int>& indices = area.triangles;
    for (size_t i = 0; i < indices.size(); i += 3) {
        // Each triangle of the area becomes a window of its own, so an outline that is not convex
        // needs only clipping against triangles.
        clipWindows.push_back({placed[indices[i]], placed[indices[i + 1]], placed[indices[i + 2]]});
    }
}

void SkeletonMeshGenerator::AddWhole(const SkeletonAttachment& picture) {
    const int first = static_cast<int>(vertices.size());
    for (const Vector2 position : placed) {
        vertices.push_back(ToVector3(position));
    }
    uvs.insert(uvs.end(), picture.uvs.begin(), picture.uvs.end());
    for (const int index : picture.triangles) {
        // Indices count from the picture's own first vertex: with 4 vertices already present, 0,
        // 1, 2 become 4, 5, 6.
        triangles.push_back(first + index);
    }
}

void SkeletonMeshGenerator::AddClipped(const SkeletonAttachment& picture) {
    for (size_t first = 0; first < picture.triangles.size(); first += 3) {
        for (const std::array<Vector2, 3>& window : clipWindows) {
            // The polygon is refilled for each window, since clipping changes it in place.
            polygon.clear();
            for (const int index : std::span(picture.triangles).subspan(first, 3)) {
                polygon.push_back({placed[index], picture.uvs[index]});
            }
            ClipToTriangle(polygon, window);
            AddPolygon();
        }
    }
}

void SkeletonMeshGenerator::AddPolygon() {
    // Fewer than three corners enclose no area, so that piece adds nothing.
    if (polygon.size() < 3) {
        return;
    }
    const int first = static_cast<int>(vertices.size());
    for (const ClippedVertex& corner : polygon) {
        vertices.push_back(ToVector3(corner.position));
        uvs.push_back(corner.uv);
    }
    for (int corner = 2; corner < std::ssize(polygon); ++corner) {
        // A fan around the first corner: five corners starting at vertex 10 give 10 11 12, 10 12
        // 13 and 10 13 14.
        triangles.insert(triangles.end(), {first, first + corner - 1, first + corner});
    }
}

}  // namespace Vellum
