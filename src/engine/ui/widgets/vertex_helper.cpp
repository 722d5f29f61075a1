#include "engine/ui/widgets/vertex_helper.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "engine/graphics/resources/mesh.h"
#include "engine/ui/meshes/image_mesh.h"

namespace Vellum {
namespace {

/// A quad of vertices.
constexpr size_t kBlockBytes = 4 * sizeof(UIVertex);

/// Compared in one go before each block is: a label that is built again repeats most of its runs whole, and one long
/// comparison costs a fraction of the short ones that it saves.
constexpr size_t kRunBytes = 16 * kBlockBytes;

/// Indices are tested and written a block at a time, in loops without an early exit that the compiler turns into
/// vector instructions: an index at a time costs several, and each rebuilt effect runs through tens of thousands.
constexpr size_t kIndexBlock = 32;

/// Whether the indices are 0, 1, 2, and so on.
bool CountsUp(std::span<const uint32_t> indices) {
    size_t start = 0;
    for (; start + kIndexBlock <= indices.size(); start += kIndexBlock) {
        const auto first = static_cast<uint32_t>(start);
        uint32_t differences = 0;
        for (uint32_t offset = 0; offset < kIndexBlock; ++offset) {
            differences |= indices[start + offset] ^ (first + offset);
        }
        if (differences != 0) {
            return false;
        }
    }
    for (; start < indices.size(); ++start) {
        if (indices[start] != start) {
            return false;
        }
    }
    return true;
}

/// Makes the indices 0, 1, 2, and so on, `count` of them.
void CountUp(std::vector<uint32_t>& indices, size_t count) {
    indices.resize(count);
    size_t start = 0;
    for (; start + kIndexBlock <= count; start += kIndexBlock) {
        const auto first = static_cast<uint32_t>(start);
        for (uint32_t offset = 0; offset < kIndexBlock; ++offset) {
            indices[start + offset] = first + offset;
        }
    }
    for (; start < count; ++start) {
        indices[start] = static_cast<uint32_t>(start);
    }
}

/// Makes `target` equal to `source`, of the same size, writing only the blocks that differ.
void CopyChangedBlocks(std::span<const uint8_t> source, std::span<uint8_t> target) {
    for (size_t run = 0; run < source.size(); run += kRunBytes) {
        const size_t runEnd = std::min(run + kRunBytes, source.size());
        if (std::memcmp(source.data() + run, target.data() + run, runEnd - run) == 0) {
            continue;
        }
        for (size_t offset = run; offset < runEnd; offset += kBlockBytes) {
            const size_t length = std::min(kBlockBytes, runEnd - offset);
            if (std::memcmp(source.data() + offset, target.data() + offset, length) != 0) {
                std::memcpy(target.data() + offset, source.data() + offset, length);
            }
        }
    }
}

}  // namespace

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

std::span<UIVertex> VertexHelper::AddQuads(int count) {
    constexpr int kCorners = 4;
    constexpr std::array<uint32_t, 6> kQuadTriangles = {0, 1, 2, 2, 3, 0};
    const size_t firstVertex = vertices.size();
    const size_t firstIndex = indices.size();
    // Copies of one vertex: resizing would build each one anew, several times slower.
    vertices.insert(vertices.end(), static_cast<size_t>(count) * kCorners, UIVertex{});
    indices.resize(firstIndex + static_cast<size_t>(count) * kQuadTriangles.size());
    uint32_t* index = indices.data() + firstIndex;
    for (uint32_t corner = firstVertex; corner < vertices.size(); corner += kCorners) {
        for (const uint32_t offset : kQuadTriangles) {
            *index++ = corner + offset;
        }
    }
    return std::span(vertices).subspan(firstVertex);
}

void VertexHelper::AddQuadTriangles() {
    // In one insertion: text with emoji adds its quads one at a time, and six appends would each test the capacity.
    const auto first = static_cast<uint32_t>(vertices.size() - 4);
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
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
    return indices.size() == vertices.size() && CountsUp(indices);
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
    CountUp(indices, vertices.size());
}

void VertexHelper::SetTriangleStream(std::span<const UIVertex> stream) {
    vertices.assign(stream.begin(), stream.end());
    CountUp(indices, stream.size());
}

void VertexHelper::FillMesh(Mesh& mesh) const {
    // The mesh keeps the bytes of the last fill that still fit. A graphic that is built again mostly repeats most of
    // its quads, as a label whose figures change does, and comparing reads the bytes faster than copying writes them.
    mesh.SetVertexBufferParams(CountOf(vertices), UIVertex::GetLayout());
    const std::span<const uint8_t> source(reinterpret_cast<const uint8_t*>(vertices.data()),
                                          vertices.size() * sizeof(UIVertex));
    const std::span<uint8_t> target = mesh.EditVertexBufferData();
    if (target.size() != source.size()) {
        mesh.SetVertexBufferData(source);
    } else {
        CopyChangedBlocks(source, target);
    }
    mesh.SetIndexBuffer(std::span(indices));
}

}  // namespace Vellum
