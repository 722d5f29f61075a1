/*
 * Turns runs of source vertices into those of one batch mesh, moved by a pose and tinted. Resize
 * must settle the count and layout first, since a Writer takes hold of the buffers when it is made
 * and Write fills them run by run. A source in CanvasVertex's own layout is read in place, while
 * others go through attribute readers. The second stream is filled only if the batch has one.
 * GetBounds reads the finished positions back from the first stream.
 */
#include "engine/ui/canvas/canvas_vertices.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/graphics/resources/mesh.h"
#include "engine/ui/canvas/canvas_vertex.h"

namespace Vellum {
namespace {

/// A vertex of the second stream.
struct Extras {
    // The members follow the order of kExtraAttributes, because the stream's bytes are cast to
    // this struct: 3 + 4 + 3 * 4 = 19 floats for each vertex.
    Vector3 normal;
    Vector4 tangent;
    std::array<Vector4, 3> uvs;
};

constexpr int kExtraStream = 1;
constexpr std::array<VertexAttributeDescriptor, 5> kExtraAttributes{{
    {VertexAttribute::Normal, VertexAttributeFormat::Float32, 3, kExtraStream},
    {VertexAttribute::Tangent, VertexAttributeFormat::Float32, 4, kExtraStream},
    {VertexAttribute::TexCoord1, VertexAttributeFormat::Float32, 4, kExtraStream},
    {VertexAttribute::TexCoord2, VertexAttributeFormat::Float32, 4, kExtraStream},
    {VertexAttribute::TexCoord3, VertexAttributeFormat::Float32, 4, kExtraStream},
}};

// The common attributes are taken over unchanged, so the first stream can be cast to CanvasVertex
// whether or not the batch has extras.
VertexLayout MakeLayoutWithExtras() {
    const std::span common = CanvasVertex::GetLayout().GetAttributes();
    std::vector attributes(common.begin(), common.end());
    attributes.insert(attributes.end(), kExtraAttributes.begin(), kExtraAttributes.end());
    return VertexLayout(attributes);
}

/// Reads one attribute from a mesh of any layout.
class AttributeReader {
public:
    // When the mesh lacks the attribute, the data pointer stays null and each read gives the
    // fallback. Otherwise the reader points into the mesh's buffer, so it must not outlive that
    // buffer.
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

/// The vertices from `first` on, of a batch's stream taken for editing.
template <class Vertex>
std::span<Vertex> VerticesOf(std::span<uint8_t> stream, int vertexCount, int first, int count) {
    // Checked before the cast pointer is moved, as a write past the end would land outside the
    // batch's buffer.
    Require(first >= 0 && first + count <= vertexCount, "The vertices do not fit the batch");
    return {reinterpret_cast<Vertex*>(stream.data()) + first, static_cast<size_t>(count)};
}

/// Of a mesh whose first stream has that layout.
std::span<const CanvasVertex> GetCanvasVertices(const Mesh& mesh) {
    const ByteSpan bytes = mesh.GetVertexBufferData();
    return {reinterpret_cast<const CanvasVertex*>(bytes.data()), bytes.size() / sizeof(CanvasVertex)};
}

/// The source's vertices from `first` on.
void Convert(const Mesh& source, int first, std::span<CanvasVertex> target) {
    const AttributeReader positions(source, VertexAttribute::Position);
    // A mesh without colours reads as ones, so the tint alone colours it; zeros would make it
    // clear black.
    const AttributeReader colors(source, VertexAttribute::Color, Vector4::kOne);
    const AttributeReader uvs(source, VertexAttribute::TexCoord0);
    for (int index = 0; index < CountOf(target); ++index) {
        target[index] = {positions[first + index], ToColor(colors[first + index]), uvs[first + index]};
    }
}

/// The two may be the same vertices. The pose and the tint come by value, so that no store can change them.
void Place(std::span<const CanvasVertex> source, std::span<CanvasVertex> target, Matrix4x4 pose, Color tint) {
    // Each member is worked out from the same member of the same vertex, which is what lets source
    // and target coincide. Spans that overlap at an offset would read vertices already placed.
    for (size_t index = 0; index < target.size(); ++index) {
        const CanvasVertex& vertex = source[index];
        // The source's w is replaced by 1, so that the pose's translation takes full effect
        // whatever the mesh held there.
        target[index].position = pose * ToVector4(vertex.position.XYZ(), 1.0f);
        target[index].color = vertex.color * tint;
        target[index].uv = vertex.uv;
    }
}

void PlaceExtras(const Mesh& source, int first, std::span<Extras> target, const Matrix4x4& pose) {
    const AttributeReader normals(source, VertexAttribute::Normal);
    const AttributeReader tangents(source, VertexAttribute::Tangent);
    const AttributeReader uvs1(source, VertexAttribute::TexCoord1);
    const AttributeReader uvs2(source, VertexAttribute::TexCoord2);
    const AttributeReader uvs3(source, VertexAttribute::TexCoord3);
    for (int index = 0; index < CountOf(target); ++index) {
        const int vertex = first + index;
        const Vector4 tangent = tangents[vertex];
        // Normals and tangents are directions, so they are turned without the pose's translation.
        // They are not brought back to unit length here, and the tangent's w passes through
        // untouched.
        target[index] = {pose.MultiplyVector(normals[vertex].XYZ()),
                         ToVector4(pose.MultiplyVector(tangent.XYZ()), tangent.w),
                         {uvs1[vertex], uvs2[vertex], uvs3[vertex]}};
    }
}

}  // namespace

bool CanvasVertices::HasExtras(const Mesh& mesh) {
    return std::ranges::any_of(kExtraAttributes, [&](const VertexAttributeDescriptor& extra) {
        return mesh.GetLayout().Find(extra.attribute) != nullptr;
    });
}

bool CanvasVertices::Resize(Mesh& batch, int count, bool withExtras) {
    static const VertexLayout layoutWithExtras = MakeLayoutWithExtras();
    const VertexLayout& layout = withExtras ? layoutWithExtras : CanvasVertex::GetLayout();
    // Noted before the buffer is set up again; compared afterwards, the layouts would match and
    // the caller would not learn that its vertices are lost.
    const bool isSameLayout = batch.GetLayout() == layout;
    if (!isSameLayout || batch.GetVertexCount() != count) {
        batch.SetVertexBufferParams(count, layout);
    }
    return isSameLayout;
}

// A stride of 0 means that the batch was sized without extras. The span is then empty, which makes
// Write skip them.
CanvasVertices::Writer::Writer(Mesh& batch)
    : vertexCount(batch.GetVertexCount()),
      vertices(batch.EditVertexBufferData()),
      extras(batch.GetLayout().GetStride(kExtraStream) > 0 ? batch.EditVertexBufferData(kExtraStream)
                                                           : std::span<uint8_t>()) {}

void CanvasVertices::Writer::Write(int firstVertex, const Mesh& source, Mesh::VertexRange range, const Matrix4x4& pose,
                                   const Color& tint) {
    // Guards the reads from the source; VerticesOf guards the writes to the batch.
    Require(range.first >= 0 && range.count >= 0 && range.first + range.count <= source.GetVertexCount(),
            "The vertices lie outside their mesh");
    if (range.count == 0) {
        return;
    }
    // The range counts from the source's start on both sides: with `firstVertex` 100 and a range
    // of 4 from 8, source vertices 8 to 11 land at 108 to 111.
    const int first = firstVertex + range.first;
    const std::span target = VerticesOf<CanvasVertex>(vertices, vertexCount, first, range.count);
    // The whole attribute list must match, so a mesh with even one attribute more takes the other
    // way.
    if (std::ranges::equal(source.GetLayout().GetAttributes(), CanvasVertex::GetLayout().GetAttributes())) {
        Place(GetCanvasVertices(source).subspan(range.first, range.count), target, pose, tint);
    } else {
        // The batch's own vertices serve as the scratch space: they are converted there first and
        // then placed where they lie, so nothing is allocated.
        Convert(source, range.first, target);
        Place(target, target, pose, tint);
    }
    if (!extras.empty()) {
        PlaceExtras(source, range.first, VerticesOf<Extras>(extras, vertexCount, first, range.count), pose);
    }
}

Bounds CanvasVertices::GetBounds(const Mesh& batch) {
    const std::span vertices = GetCanvasVertices(batch);
    // Starts at the first vertex rather than at zero, which would stretch the bounds of a distant
    // batch to the origin. An empty batch gives a point at zero.
    Vector3 min = vertices.empty() ? Vector3::kZero : vertices.front().position.XYZ();
    Vector3 max = min;
    for (const CanvasVertex& vertex : vertices) {
        min = Vector3::Min(min, vertex.position.XYZ());
        max = Vector3::Max(max, vertex.position.XYZ());
    }
    return Bounds::FromMinMax(min, max);
}

}  // namespace Vellum
