#include "engine/ui/canvas/canvas_vertices.h"

#include <algorithm>
#include <cstring>

namespace Vellum {
namespace {

constexpr int kExtraStream = 1;
constexpr std::array<VertexAttributeDescriptor, 5> kExtraAttributes{{
    {VertexAttribute::Normal, VertexAttributeFormat::Float32, 3, kExtraStream},
    {VertexAttribute::Tangent, VertexAttributeFormat::Float32, 4, kExtraStream},
    {VertexAttribute::TexCoord1, VertexAttributeFormat::Float32, 4, kExtraStream},
    {VertexAttribute::TexCoord2, VertexAttributeFormat::Float32, 4, kExtraStream},
    {VertexAttribute::TexCoord3, VertexAttributeFormat::Float32, 4, kExtraStream},
}};

VertexLayout MakeLayoutWithExtras() {
    const std::span common = CanvasVertex::GetLayout().GetAttributes();
    std::vector attributes(common.begin(), common.end());
    attributes.insert(attributes.end(), kExtraAttributes.begin(), kExtraAttributes.end());
    return VertexLayout(attributes);
}

/// Reads one attribute from a mesh of any layout.
class AttributeReader {
public:
    AttributeReader(const Mesh& mesh, VertexAttribute attribute, Vector4 fallback = {})
        : descriptor(mesh.GetLayout().Find(attribute)), fallback(fallback) {
        if (descriptor) {
            first = mesh.GetVertexBufferData(descriptor->stream).data() + mesh.GetLayout().GetOffset(attribute);
            stride = mesh.GetLayout().GetStride(descriptor->stream);
        }
    }

    Vector4 operator[](int vertex) const { return descriptor ? descriptor->Read(first + vertex * stride) : fallback; }

private:
    const VertexAttributeDescriptor* descriptor;
    Vector4 fallback;
    const uint8_t* first = nullptr;
    size_t stride = 0;
};

CanvasVertex Place(const CanvasVertex& vertex, const Matrix4x4& pose, const Color& tint) {
    return {pose * ToVector4(vertex.position.XYZ(), 1.0f), vertex.color * tint, vertex.uv};
}

template <class Vertex>
ByteSpan BytesOf(const std::vector<Vertex>& vertices, int first, int end) {
    return {reinterpret_cast<const uint8_t*>(vertices.data() + first), (end - first) * sizeof(Vertex)};
}

}  // namespace

bool CanvasVertices::HasExtras(const Mesh& mesh) {
    return std::ranges::any_of(kExtraAttributes, [&](const VertexAttributeDescriptor& extra) {
        return mesh.GetLayout().Find(extra.attribute) != nullptr;
    });
}

bool CanvasVertices::Resize(int count, bool withExtras) {
    const bool extrasAreNew = withExtras && extras.empty();
    vertices.resize(count);
    extras.resize(withExtras ? count : 0);
    return !extrasAreNew;
}

void CanvasVertices::Write(int firstVertex, const Mesh& source, const Matrix4x4& pose, const Color& tint) {
    const int count = source.GetVertexCount();
    firstWritten = std::min(firstWritten, firstVertex);
    endOfWritten = std::max(endOfWritten, firstVertex + count);

    if (std::ranges::equal(source.GetLayout().GetAttributes(), CanvasVertex::GetLayout().GetAttributes())) {
        const uint8_t* bytes = source.GetVertexBufferData().data();
        for (int index = 0; index < count; ++index) {
            CanvasVertex vertex;
            std::memcpy(&vertex, bytes + index * sizeof vertex, sizeof vertex);
            vertices[firstVertex + index] = Place(vertex, pose, tint);
        }
    } else {
        WriteConverted(firstVertex, source, pose, tint);
    }
    if (!extras.empty()) {
        WriteExtras(firstVertex, source, pose);
    }
}

void CanvasVertices::WriteConverted(int firstVertex, const Mesh& source, const Matrix4x4& pose, const Color& tint) {
    const AttributeReader positions(source, VertexAttribute::Position);
    const AttributeReader colors(source, VertexAttribute::Color, Vector4::kOne);
    const AttributeReader uvs(source, VertexAttribute::TexCoord0);
    for (int index = 0; index < source.GetVertexCount(); ++index) {
        vertices[firstVertex + index] = Place({positions[index], ToColor(colors[index]), uvs[index]}, pose, tint);
    }
}

void CanvasVertices::WriteExtras(int firstVertex, const Mesh& source, const Matrix4x4& pose) {
    const AttributeReader normals(source, VertexAttribute::Normal);
    const AttributeReader tangents(source, VertexAttribute::Tangent);
    const AttributeReader uvs1(source, VertexAttribute::TexCoord1);
    const AttributeReader uvs2(source, VertexAttribute::TexCoord2);
    const AttributeReader uvs3(source, VertexAttribute::TexCoord3);
    for (int index = 0; index < source.GetVertexCount(); ++index) {
        const Vector4 tangent = tangents[index];
        extras[firstVertex + index] = {pose.MultiplyVector(normals[index].XYZ()),
                                       ToVector4(pose.MultiplyVector(tangent.XYZ()), tangent.w),
                                       {uvs1[index], uvs2[index], uvs3[index]}};
    }
}

void CanvasVertices::Flush(Mesh& target) {
    static const VertexLayout layoutWithExtras = MakeLayoutWithExtras();
    const VertexLayout& layout = extras.empty() ? CanvasVertex::GetLayout() : layoutWithExtras;
    int first = std::exchange(firstWritten, INT_MAX);
    int end = std::exchange(endOfWritten, 0);
    if (target.GetVertexCount() != CountOf(vertices) || target.GetLayout() != layout) {
        target.SetVertexBufferParams(CountOf(vertices), layout);
        first = 0;
        end = CountOf(vertices);
    }
    if (first >= end) {
        return;
    }
    target.SetVertexBufferData(BytesOf(vertices, first, end), 0, first);
    if (!extras.empty()) {
        target.SetVertexBufferData(BytesOf(extras, first, end), kExtraStream, first);
    }
}

Bounds CanvasVertices::GetBounds() const {
    Vector3 min = vertices.empty() ? Vector3::kZero : vertices.front().position.XYZ();
    Vector3 max = min;
    for (const CanvasVertex& vertex : vertices) {
        min = Vector3::Min(min, vertex.position.XYZ());
        max = Vector3::Max(max, vertex.position.XYZ());
    }
    return Bounds::FromMinMax(min, max);
}

}  // namespace Vellum
