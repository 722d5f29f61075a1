#include "client/rgui/graphics/graphic/rgui_vertex_stream.h"

#include <algorithm>
#include <array>

#include "engine/graphics/resources/mesh.h"

namespace Lightfoot {
namespace {

constexpr std::array kQuadIndices{0, 1, 2, 2, 3, 0};

RGUIVertex MakeVertex(Vector3 position, const Color& color, const Vector4& uv) {
    return {{position.x, position.y, position.z, 0.0f}, color, uv};
}

RGUIVertex ToRGUIVertex(const UIVertex& vertex) {
    return MakeVertex(vertex.position, ToColor(vertex.color), vertex.uv0);
}

}  // namespace

void RGUIVertexStream::CopyVertexs(std::span<const UIVertex> from, std::vector<RGUIVertex>& to) {
    to.resize(from.size());
    std::ranges::transform(from, to.begin(), ToRGUIVertex);
}

void RGUIVertexStream::BeginWrite() {
    vertices.clear();
    indices.clear();
    pendingQuadCount = 0;
    min = {kLargest, kLargest};
    max = -min;
}

void RGUIVertexStream::WriteUIVertex(const RGUIVertex& vertex) {
    CalcBounds(vertex.position.XY());
    vertices.push_back(vertex);
}

void RGUIVertexStream::WriteVertPosColorUV0(Vector3 position, const Color& color, const Vector4& uv0) {
    WriteUIVertex(MakeVertex(position, color, uv0));
}

void RGUIVertexStream::WriteTriangleIndices(int idx0, int idx1, int idx2) {
    WriteTriangleIndices(std::array{idx0, idx1, idx2});
}

void RGUIVertexStream::WriteTriangleIndices(std::span<const int> triangles) {
    WritePendingIndices();
    indices.insert(indices.end(), triangles.begin(), triangles.end());
}

void RGUIVertexStream::WriteQuad(Vector2 posMin, Vector2 posMax, const Color& color, Vector2 uvMin, Vector2 uvMax) {
    WriteQuads(std::array{ImageQuad::FromMinMax(posMin, posMax, uvMin, uvMax)}, color);
}

void RGUIVertexStream::WriteQuads(std::span<const ImageQuad> quads, const Color& color) {
    const size_t first = vertices.size();
    WriteQuadIndices(first, quads.size());
    // The stream grows once, and is then written through a pointer, which does not test the capacity at each vertex.
    vertices.resize(first + quads.size() * kQuadVertexCount);
    RGUIVertex* next = vertices.data() + first;
    // Locals, which the stores to the vertices cannot alias, stay in registers.
    const Color vertexColor = color;
    Vector2 least = min;
    Vector2 greatest = max;
    for (const ImageQuad& quad : quads) {
        for (int corner = 0; corner < kQuadVertexCount; ++corner) {
            const Vector2 position = quad.positions[corner];
            const Vector2 uv = quad.uvs[corner];
            least = Vector2::Min(least, position);
            greatest = Vector2::Max(greatest, position);
            *next++ = {{position.x, position.y, 0.0f, 0.0f}, vertexColor, {uv.x, uv.y, 0.0f, 0.0f}};
        }
    }
    min = least;
    max = greatest;
}

void RGUIVertexStream::WriteUIVertexQuadPosColorUV0(std::span<const UIVertex> quad) {
    Require(quad.size() >= kQuadVertexCount, "A quad has four vertices");
    WriteQuadIndices(vertices.size(), 1);
    for (const UIVertex& vertex : quad.first(kQuadVertexCount)) {
        WriteUIVertex(ToRGUIVertex(vertex));
    }
}

void RGUIVertexStream::WriteRGUIVertexQuadPosColorUV0(std::span<const RGUIVertex> quad) {
    Require(quad.size() >= kQuadVertexCount, "A quad has four vertices");
    // The quad may lie in the stream itself, which can move as it grows.
    const std::array copy{quad[0], quad[1], quad[2], quad[3]};
    WriteQuadIndices(vertices.size(), 1);
    for (const RGUIVertex& vertex : copy) {
        WriteUIVertex(vertex);
    }
}

void RGUIVertexStream::WriteScaledQuads(std::span<const RGUIVertex> corners, float scale, Vector2 offset) {
    const size_t first = vertices.size();
    const size_t quadCount = corners.size() / kQuadVertexCount;
    WriteQuadIndices(first, quadCount);
    vertices.insert(vertices.end(), corners.data(), corners.data() + quadCount * kQuadVertexCount);
    Vector2 least = min;
    Vector2 greatest = max;
    for (RGUIVertex& vertex : std::span(vertices).subspan(first)) {
        const Vector2 position = vertex.position.XY() * scale + offset;
        vertex.position.x = position.x;
        vertex.position.y = position.y;
        least = Vector2::Min(least, position);
        greatest = Vector2::Max(greatest, position);
    }
    min = least;
    max = greatest;
}

void RGUIVertexStream::WriteQuadIndices(size_t firstVertex, size_t quadCount) {
    if (firstVertex != firstPendingVertex + pendingQuadCount * kQuadVertexCount) {
        WritePendingIndices();
        firstPendingVertex = firstVertex;
    }
    pendingQuadCount += quadCount;
}

void RGUIVertexStream::WritePendingIndices() {
    for (; pendingQuadCount > 0; --pendingQuadCount) {
        for (const int corner : kQuadIndices) {
            indices.push_back(static_cast<int>(firstPendingVertex) + corner);
        }
        firstPendingVertex += kQuadVertexCount;
    }
}

std::vector<int>& RGUIVertexStream::GetIndices() {
    WritePendingIndices();
    return indices;
}

void RGUIVertexStream::CalcBounds(Vector2 position) {
    min = Vector2::Min(min, position);
    max = Vector2::Max(max, position);
}

void RGUIVertexStream::SetVertex(int index, const RGUIVertex& vertex) {
    if (index >= 0 && index < CountOf(vertices)) {
        CalcBounds(vertex.position.XY());
        vertices[index] = vertex;
    }
}

void RGUIVertexStream::Flush(Mesh& mesh) {
    if (mesh.GetVertexCount() != CountOf(vertices)) {
        mesh.SetVertexBufferParams(CountOf(vertices), RGUIVertex::GetLayout());
        mesh.SetIndices(GetIndices());
    }
    if (vertices.empty()) {
        mesh.SetBounds({});
        return;
    }
    mesh.SetVertexBufferData({reinterpret_cast<const uint8_t*>(vertices.data()), std::span(vertices).size_bytes()});
    mesh.SetBounds({ToVector3((min + max) / 2.0f, 0.0f), ToVector3((max - min) / 2.0f, 0.0f)});
}

}  // namespace Lightfoot
