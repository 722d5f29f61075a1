#include "engine/ui/widgets/vertex_helper.h"

#include <numeric>

#include "engine/graphics/resources/mesh.h"
#include "engine/ui/meshes/image_mesh.h"

namespace Vellum {

void VertexHelper::Clear() {
    vertices.clear();
    indices.clear();
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv) {
    vertices.push_back({.position = position, .color = color, .uv0 = {uv.x, uv.y}});
}

void VertexHelper::AddTriangle(int first, int second, int third) {
    for (const int index : {first, second, third}) {
        indices.push_back(index);
    }
}

void VertexHelper::AddQuad(std::span<const UIVertex, 4> corners) {
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    AddQuadTriangles();
}

void VertexHelper::AddQuad(const ImageQuad& quad, Color32 color) {
    for (size_t corner = 0; corner < quad.positions.size(); ++corner) {
        AddVert(ToVector3(quad.positions[corner], 0.0f), color, quad.uvs[corner]);
    }
    AddQuadTriangles();
}

void VertexHelper::AddQuadTriangles() {
    const int first = CountOf(vertices) - 4;
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

std::vector<UIVertex> VertexHelper::GetTriangleStream() const {
    std::vector<UIVertex> stream;
    GetTriangleStream(stream);
    return stream;
}

void VertexHelper::GetTriangleStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices.size());
    for (const uint32_t index : indices) {
        stream.push_back(vertices.at(index));
    }
}

bool VertexHelper::IsTriangleStream() const {
    if (indices.size() != vertices.size()) {
        return false;
    }
    for (size_t index = 0; index < indices.size(); ++index) {
        if (indices[index] != index) {
            return false;
        }
    }
    return true;
}

bool VertexHelper::TakeTriangleStream(std::vector<UIVertex>& stream) {
    if (IsTriangleStream()) {
        stream.swap(vertices);
        return true;
    }
    GetTriangleStream(stream);
    return false;
}

void VertexHelper::GiveTriangleStream(std::vector<UIVertex>& stream) {
    stream.swap(vertices);
    indices.resize(vertices.size());
    std::iota(indices.begin(), indices.end(), 0);
}

void VertexHelper::SetTriangleStream(std::span<const UIVertex> stream) {
    vertices.assign(stream.begin(), stream.end());
    indices.resize(stream.size());
    std::iota(indices.begin(), indices.end(), 0);
}

void VertexHelper::FillMesh(Mesh& mesh) const {
    mesh.SetVertexBuffer(UIVertex::GetLayout(), std::span(vertices));
    mesh.SetIndexBuffer(std::span(indices));
}

}  // namespace Vellum
