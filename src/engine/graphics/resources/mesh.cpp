/*
 * Keeps a mesh's vertices and indices in main memory and on the device, and brings the device's
 * copy up to date when a draw asks for it. Changes to the bytes mark their buffer, raise version
 * and the change stamp; resizing, new indices and new sub-meshes move shapeVersion too.
 * PrepareForDrawing compares version with uploadedVersion and runs Upload, which sends the marked
 * buffers and describes the layout to the vertex array. Once a mesh is marked unreadable, Upload
 * also gives up the bytes in main memory, and methods that need them refuse through
 * RequireReadable. Saving and loading go through a MeshData, made by Describe and taken in by
 * Adopt.
 */
#include "engine/graphics/resources/mesh.h"

#include <cstring>

#include "base/log.h"
#include "engine/graphics/device/device.h"
#include "engine/scene/change_stamps.h"
#include "engine/scene/field_archive.h"

namespace Vellum {
namespace {

// Gives only the width and kind of a component; whether it is normalized is decided in
// DescribeAttributes. Formats without a case here, Float32 among them, count as GL_FLOAT.
GLenum GetComponentType(VertexAttributeFormat format) {
    switch (format) {
        case VertexAttributeFormat::Float16:
            return GL_HALF_FLOAT;
        case VertexAttributeFormat::UNorm8:
            return GL_UNSIGNED_BYTE;
        case VertexAttributeFormat::SNorm8:
            return GL_BYTE;
        case VertexAttributeFormat::UInt32:
            return GL_UNSIGNED_INT;
        default:
            return GL_FLOAT;
    }
}

// A view, not a copy: the values must outlive its use.
template <class T>
ByteSpan BytesOf(std::span<const T> values) {
    return {reinterpret_cast<const uint8_t*>(values.data()), values.size_bytes()};
}

/// Widens values of two to four floats.
template <class T>
std::vector<Vector4> ToVectors(std::span<const T> values) {
    std::vector<Vector4> vectors(values.size());
    for (size_t index = 0; index < values.size(); ++index) {
        // Copies just sizeof(T) bytes, so the components that T lacks keep what a fresh Vector4
        // holds. A Vector2 fills the first two, a Color all four.
        std::memcpy(static_cast<void*>(&vectors[index]), &values[index], sizeof(T));
    }
    return vectors;
}

template <class Index>
uint32_t FindHighest(const Bytes& data) {
    const std::span indices(reinterpret_cast<const Index*>(data.data()), data.size() / sizeof(Index));
    // The maximum of an empty range is undefined, hence the 0. With no vertices even that 0 fails
    // the test in PrepareForDrawing.
    return indices.empty() ? 0 : std::ranges::max(indices);
}

}  // namespace

// A buffer gets its name at its first upload, so one that was never sent makes no device call
// here.
Mesh::Buffer::~Buffer() {
    if (deviceName != 0) {
        glDeleteBuffers(1, &deviceName);
        Device::Charge(deviceBytes, 0);
    }
}

void Mesh::Buffer::Upload(uint32_t target) {
    // The exchange clears the mark as it tests it, so a second call without a change does nothing.
    // An empty buffer without a name is passed over, but an empty one with a name is still sent,
    // to shrink the device's copy.
    if (!std::exchange(needsUpload, false) || (data.empty() && deviceName == 0)) {
        return;
    }
    const bool isFirst = deviceName == 0;
    if (isFirst) {
        glGenBuffers(1, &deviceName);
    }
    glBindBuffer(target, deviceName);
    // The first upload is hinted as static; a buffer that is sent again has shown that it changes,
    // and is hinted as dynamic from then on. The name stays the same, so the vertex array's
    // description survives a new size.
    glBufferData(target, static_cast<GLsizeiptr>(data.size()), data.data(), isFirst ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    Device::Charge(deviceBytes, data.size());
    ++Device::GetStatistics().meshUploads;
}

// The vertex array goes first; the buffers it refers to are deleted afterwards, as the members are
// destroyed.
Mesh::~Mesh() {
    ChangeStamps::Raise(GetHandleSlot());
    if (vertexArray != 0) {
        Device::DeleteVertexArray(vertexArray);
    }
}

void Mesh::Clear() {
    // Must come before the two calls below, which throw on a mesh that is not readable.
    isReadable = true;
    ChangeStamps::Raise(GetHandleSlot());
    SetVertexBufferParams(0, {});
    SetIndexBufferParams(0, IndexFormat::UInt16);
    bounds = {};
}

void Mesh::SetVertexBufferParams(int count, const VertexLayout& newLayout) {
    RequireReadable();
    Require(count >= 0, "A vertex count cannot be negative");
    // Compared before the layout is overwritten. The flag can only fall here, so going to another
    // layout and back without a draw between still describes it anew.
    isLayoutDescribed = isLayoutDescribed && layout == newLayout;
    layout = newLayout;
    vertexCount = count;
    boneBounds.clear();
    for (int stream = 0; stream < kMaxVertexStreams; ++stream) {
        // Uses the stride of the new layout. Bytes are kept by position, not by attribute: after a
        // change of stride the old ones no longer line up with their vertices.
        Resize(streams[stream], static_cast<size_t>(count) * layout.GetStride(stream));
    }
}

void Mesh::SetVertexBufferData(ByteSpan bytes, int stream, int firstVertex, MeshUpdateFlags flags) {
    Require(IsIndexOf(stream, streams) && firstVertex >= 0, "No such place in the vertex buffer");
    Write(streams[stream], static_cast<size_t>(firstVertex) * layout.GetStride(stream), bytes);
    FinishVertexUpload(flags);
}

ByteSpan Mesh::GetVertexBufferData(int stream) const {
    RequireReadable();
    Require(IsIndexOf(stream, streams), "No such vertex stream");
    return streams[stream].data;
}

std::span<uint8_t> Mesh::EditVertexBufferData(int stream) {
    RequireReadable();
    Require(IsIndexOf(stream, streams), "No such vertex stream");
    // Marked when the span is handed out, since writes through it cannot be seen. Writing after a
    // draw has cleared the mark would not reach the device. The shape version stays, as only
    // values change.
    streams[stream].needsUpload = true;
    ++version;
    ChangeStamps::Raise(GetHandleSlot());
    return streams[stream].data;
}

void Mesh::SetIndexBufferParams(int count, IndexFormat format) {
    RequireReadable();
    Require(count >= 0, "An index count cannot be negative");
    // Set before the resize, because GetIndexSize reads it: 6 indices take 12 bytes as UInt16 and
    // 24 as UInt32.
    indexFormat = format;
    indexCount = count;
    Resize(indexBuffer, count * GetIndexSize());
    // Old sub-meshes could reach past the new end of the buffer, so they are replaced by one that
    // spans it. Callers therefore set their sub-meshes after this.
    subMeshes.assign(1, {0, count});
}

void Mesh::SetIndexBufferData(ByteSpan bytes, int firstIndex) {
    Require(firstIndex >= 0, "No such place in the index buffer");
    Write(indexBuffer, firstIndex * GetIndexSize(), bytes);
    // Write has raised the version but leaves the shape version to its callers, because for
    // vertices it must not move.
    shapeVersion = version;
}

ByteSpan Mesh::GetIndexBufferData() const {
    RequireReadable();
    return indexBuffer.data;
}

void Mesh::SetSubMeshes(std::span<const SubMesh> value) {
    Require(std::ranges::all_of(value, [this](const SubMesh& subMesh) { return subMesh.FitsIn(indexCount); }),
            "A sub-mesh lies outside the index buffer");
    subMeshes.assign(value.begin(), value.end());
    // No buffer is marked, so the next Upload sends nothing for this and merely catches up with
    // the version.
    shapeVersion = ++version;
    ChangeStamps::Raise(GetHandleSlot());
}

void Mesh::SetIndexBuffer(std::span<const uint16_t> indices) {
    SetIndexBufferParams(CountOf(indices), IndexFormat::UInt16);
    SetIndexBufferData(BytesOf(indices));
}

void Mesh::SetIndexBuffer(std::span<const uint32_t> indices) {
    SetIndexBufferParams(CountOf(indices), IndexFormat::UInt32);
    SetIndexBufferData(BytesOf(indices));
}

void Mesh::SetVertices(std::span<const Vector3> positions) {
    // Sets the count first, since SetAttribute demands one value for each vertex. The dimension of
    // 3 matters only if the layout has no positions yet.
    SetVertexBufferParams(CountOf(positions), layout);
    SetAttribute(VertexAttribute::Position, 3, ToVectors(positions));
    bounds = Bounds::Around(positions);
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    SetAttribute(VertexAttribute::Normal, 3, ToVectors(normals));
}

void Mesh::SetColors(std::span<const Color> colors) {
    SetAttribute(VertexAttribute::Color, 4, ToVectors(colors));
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
    constexpr int kFirst = ToUnderlying(VertexAttribute::TexCoord0);
    // Adding the channel to TexCoord0 relies on the TexCoord values following one another without
    // gaps.
    Require(channel >= 0 && channel <= ToUnderlying(VertexAttribute::TexCoord3) - kFirst, "No such uv channel");
    SetAttribute(static_cast<VertexAttribute>(kFirst + channel), 2, ToVectors(uvs));
}

void Mesh::SetAttribute(VertexAttribute attribute, int dimension, std::span<const Vector4> values) {
    RequireReadable();
    Require(CountOf(values) == vertexCount, "An attribute needs one value for each vertex");
    if (layout.Find(attribute) == nullptr) {
        AddAttribute(attribute, dimension);
    }
    // Looked up again, because AddAttribute replaces the layout and a descriptor found earlier
    // would dangle.
    const VertexAttributeDescriptor& descriptor = *layout.Find(attribute);
    Buffer& buffer = streams[descriptor.stream];
    // Bone bounds are measured from positions, bone indices and weights. The comparison relies on
    // the blend attributes being the last in the enum, from BlendWeight on.
    if (attribute == VertexAttribute::Position || attribute >= VertexAttribute::BlendWeight) {
        boneBounds.clear();
    }
    for (size_t vertex = 0; vertex < values.size(); ++vertex) {
        descriptor.Write(&buffer.data[vertex * layout.GetStride(descriptor.stream) + layout.GetOffset(attribute)],
                         values[vertex]);
    }
    buffer.needsUpload = true;
    ++version;
    ChangeStamps::Raise(GetHandleSlot());
}

/// At the end of each vertex of the first stream.
void Mesh::AddAttribute(VertexAttribute attribute, int dimension) {
    std::vector<VertexAttributeDescriptor> attributes(layout.GetAttributes().begin(), layout.GetAttributes().end());
    attributes.push_back({attribute, VertexAttributeFormat::Float32, dimension});
    // Bytes and stride are saved before SetVertexBufferParams changes both. The loop then moves
    // each vertex to its new place: if the stride grows from 12 to 20, vertex 2 goes from byte 24
    // to byte 40.
    const Bytes oldData = streams[0].data;
    const size_t oldStride = layout.GetStride(0);
    SetVertexBufferParams(vertexCount, VertexLayout(attributes));
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        SetVertexBufferData(ByteSpan(oldData).subspan(vertex * oldStride, oldStride), 0, vertex);
    }
}

void Mesh::SetIndices(std::span<const int> indices, MeshTopology topology) {
    // The highest index kept in 16 bits is 65534; a 65535 makes the whole buffer 32 bits wide. So
    // does a negative one: -1 becomes 4294967295, which is beyond any vertex count and keeps the
    // mesh from being drawn.
    if (std::ranges::all_of(indices, [](int index) { return index >= 0 && index < UINT16_MAX; })) {
        SetIndexBuffer(std::vector<uint16_t>(indices.begin(), indices.end()));
    } else {
        SetIndexBuffer(std::vector<uint32_t>(indices.begin(), indices.end()));
    }
    subMeshes.front().topology = topology;
}

std::vector<Vector3> Mesh::GetVertices() const {
    std::vector<Vector3> positions;
    for (const Vector4& position : GetAttribute(VertexAttribute::Position)) {
        positions.push_back(position.XYZ());
    }
    return positions;
}

std::vector<Vector4> Mesh::GetAttribute(VertexAttribute attribute) const {
    RequireReadable();
    const VertexAttributeDescriptor* descriptor = layout.Find(attribute);
    // A missing attribute gives a size of 0, so the loop below never touches the null descriptor.
    std::vector<Vector4> values(descriptor ? vertexCount : 0);
    for (size_t vertex = 0; vertex < values.size(); ++vertex) {
        const size_t offset = vertex * layout.GetStride(descriptor->stream) + layout.GetOffset(attribute);
        values[vertex] = descriptor->Read(&streams[descriptor->stream].data[offset]);
    }
    return values;
}

std::vector<int> Mesh::GetIndices(int subMesh) const {
    RequireReadable();
    const SubMesh& range = GetSubMesh(subMesh);
    std::vector<int> indices(range.indexCount);
    for (size_t index = 0; index < indices.size(); ++index) {
        // The position counts from the sub-mesh's start, but the value is an index into all the
        // mesh's vertices.
        indices[index] = static_cast<int>(ReadIndex(range.indexStart + index));
    }
    return indices;
}

std::vector<int> Mesh::GetTriangles() const {
    std::vector<int> triangles;
    for (int subMesh = 0; subMesh < GetSubMeshCount(); ++subMesh) {
        if (subMeshes[subMesh].topology == MeshTopology::Triangles) {
            const std::vector<int> indices = GetIndices(subMesh);
            triangles.insert(triangles.end(), indices.begin(), indices.end());
        }
    }
    return triangles;
}

void Mesh::RecalculateBounds() {
    // Reads the positions back from the buffer, so the mesh must be readable. Neither the version
    // nor the change stamp moves.
    bounds = Bounds::Around(GetVertices());
}

Mesh::VertexRange Mesh::GetChangedVertices(uint32_t since) const {
    if (since == version) {
        return {};
    }
    // If an edit took version 7 to 8 and noted vertices 10 to 13, a reader at 7 gets those four
    // and a reader at 6 gets all. At version 9 editedUpTo no longer matches, so the reader at 7
    // gets all too.
    return since == editedSince && editedUpTo == version ? edited : VertexRange{0, vertexCount};
}

void Mesh::NoteChangedVertices(uint32_t before, VertexRange range) {
    // Subtracting instead of adding first and count keeps a huge count from overflowing. With 100
    // vertices, first 90 allows a count of up to 10.
    Require(range.first >= 0 && range.count >= 0 && range.count <= vertexCount - range.first,
            "The changed vertices lie outside the mesh");
    editedSince = before;
    editedUpTo = version;
    edited = range;
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
    isReadable = isReadable && !markNoLongerReadable;
    ChangeStamps::Raise(GetHandleSlot());
    if (Device::IsRunning()) {
        // Called without comparing versions, so that a mesh whose data has already been sent still
        // gives up its bytes.
        Upload();
    }
}

uint32_t Mesh::PrepareForDrawing() {
    if (uploadedVersion != version) {
        Upload();
    }
    // highestIndex stays from the last upload of indices, while vertexCount is current, so
    // shrinking the vertices is noticed without another scan. With 4 vertices, a highest index of
    // 3 draws and 4 returns 0.
    return highestIndex < static_cast<uint32_t>(vertexCount) ? vertexArray : 0;
}

void Mesh::Upload() {
    if (vertexArray == 0) {
        glGenVertexArrays(1, &vertexArray);
    }
    // Bound before any buffer, because the binding of the index buffer is recorded in the vertex
    // array that is current.
    Device::BindVertexArray(vertexArray);
    if (indexBuffer.needsUpload) {
        // Scanned while the bytes are still here and before Buffer::Upload clears the mark; the
        // result outlives them.
        highestIndex = indexFormat == IndexFormat::UInt16 ? FindHighest<uint16_t>(indexBuffer.data)
                                                          : FindHighest<uint32_t>(indexBuffer.data);
        indexBuffer.Upload(GL_ELEMENT_ARRAY_BUFFER);
    }
    for (Buffer& stream : streams) {
        stream.Upload(GL_ARRAY_BUFFER);
    }
    // Comes after the streams are uploaded, since the description needs their device names.
    if (!isLayoutDescribed && vertexCount > 0) {
        DescribeAttributes();
    }
    uploadedVersion = version;
    if (!isReadable) {
        // Assigning fresh Bytes lets go of the capacity too, which UpdateMemorySize counts. The
        // marks are already cleared, so these empty buffers do not overwrite the device's copy.
        indexBuffer.data = Bytes();
        for (Buffer& stream : streams) {
            stream.data = Bytes();
        }
        UpdateMemorySize();
    }
}

void Mesh::DescribeAttributes() {
    for (int location = 0; location < kVertexAttributeCount; ++location) {
        // Locations enabled for an earlier layout would otherwise stay on and read from stale
        // places.
        glDisableVertexAttribArray(location);
    }
    for (const auto& [attribute, format, dimension, stream] : layout.GetAttributes()) {
        const bool isNormalized = format == VertexAttributeFormat::UNorm8 || format == VertexAttributeFormat::SNorm8;
        const auto offset = static_cast<uintptr_t>(layout.GetOffset(attribute));
        // glVertexAttribPointer records the buffer bound at that moment, so each attribute binds
        // its own stream first. Normalized bytes reach the shader as fractions, 255 of UNorm8 as
        // 1.0; a UInt32 arrives as a float of the same value, as far as a float can hold it.
        glBindBuffer(GL_ARRAY_BUFFER, streams[stream].deviceName);
        glEnableVertexAttribArray(ToUnderlying(attribute));
        glVertexAttribPointer(ToUnderlying(attribute), dimension, GetComponentType(format), isNormalized,
                              layout.GetStride(stream), reinterpret_cast<const void*>(offset));
    }
    isLayoutDescribed = true;
}

void Mesh::Fields(FieldArchive& archive) {
    MeshData data = Describe();
    // Qualified, because the member of the same name hides the free function. It works on a copy,
    // so data that fails the check below leaves the mesh as it was.
    Vellum::Fields(archive, data);
    if (!archive.IsLoading()) {
        return;
    }
    if (data.IsConsistent()) {
        Adopt(std::move(data));
    } else {
        archive.Fail("attributes", "do not fit the mesh's vertices and indices");
    }
}

/// A mesh that has given up its data is described as an empty one.
MeshData Mesh::Describe() const {
    // Being marked unreadable is not enough. A mesh just loaded as unreadable holds its bytes
    // until its first Upload, its uploadedVersion trails, and it is described in full.
    if (!isReadable && uploadedVersion == version) {
        return {};
    }
    return {.attributes = {layout.GetAttributes().begin(), layout.GetAttributes().end()},
            .vertexCount = vertexCount,
            .streams = {streams[0].data, streams[1].data, streams[2].data},
            .indexFormat = indexFormat,
            .indices = indexBuffer.data,
            .subMeshes = subMeshes,
            .bounds = bounds,
            .bindposes = bindposes,
            .boneBounds = boneBounds,
            .isReadable = isReadable};
}

void Mesh::Adopt(MeshData data) {
    // Lets the two calls below pass RequireReadable; the stored value is put in at the end.
    isReadable = true;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream) {
        // The bytes move in before the sizes are set, so the resizes find them at full length and
        // just mark them and raise the versions. This counts on IsConsistent having been checked.
        streams[stream].data = std::move(data.streams[stream]);
    }
    indexBuffer.data = std::move(data.indices);
    SetVertexBufferParams(data.vertexCount, VertexLayout(data.attributes));
    SetIndexBufferParams(static_cast<int>(indexBuffer.data.size() / Vellum::GetIndexSize(data.indexFormat)),
                         data.indexFormat);
    // Sub-meshes and bone bounds have to follow the two calls above, which reset them.
    subMeshes = std::move(data.subMeshes);
    bounds = data.bounds;
    bindposes = std::move(data.bindposes);
    boneBounds = std::move(data.boneBounds);
    isReadable = data.isReadable;
    ChangeStamps::Raise(GetHandleSlot());
}

void Mesh::RequireReadable() const {
    Require(isReadable, "The mesh is not readable");
}

void Mesh::RunUpdateSteps(MeshUpdateFlags flags) {
    RequireReadable();
    // A flag names a step to leave out, so a step runs when its bit is clear: None runs all three,
    // and 3 leaves only the bounds to be recalculated.
    if ((flags & MeshUpdateFlags::DontValidateIndices) == MeshUpdateFlags::None) {
        ValidateIndices();
    }
    if ((flags & MeshUpdateFlags::DontRecalculateBounds) == MeshUpdateFlags::None) {
        RecalculateBounds();
    }
    if ((flags & MeshUpdateFlags::DontResetBoneBounds) == MeshUpdateFlags::None) {
        boneBounds.clear();
    }
}

void Mesh::ValidateIndices() const {
    for (const SubMesh& subMesh : subMeshes) {
        // No range check is needed before ReadIndex, as sub-meshes are tested with FitsIn or span
        // the whole buffer.
        for (int position = subMesh.indexStart; position < subMesh.indexStart + subMesh.indexCount; ++position) {
            if (const uint32_t index = ReadIndex(position); index >= static_cast<uint32_t>(vertexCount)) {
                Log::Error("The mesh \"{0}\" has the index {1}, beyond its {2} vertices, and is not drawn", GetName(),
                           index, vertexCount);
                return;
            }
        }
    }
}

void Mesh::Resize(Buffer& buffer, size_t size) {
    buffer.data.resize(size);
    buffer.needsUpload = true;
    // Raised even if the size is the same, since the layout or the index format may have changed
    // with it.
    shapeVersion = ++version;
    ChangeStamps::Raise(GetHandleSlot());
    UpdateMemorySize();
}

void Mesh::Write(Buffer& buffer, size_t offset, ByteSpan bytes) {
    RequireReadable();
    // Written as a subtraction so that offset plus size cannot wrap around. In a buffer of 48
    // bytes, 12 fit at offset 36 and 13 do not; nothing at all may be written at offset 48.
    Require(offset <= buffer.data.size() && bytes.size() <= buffer.data.size() - offset,
            "The data does not fit the mesh's buffer");
    // The range form would copy byte by byte.
    std::copy_n(bytes.data(), bytes.size(), buffer.data.data() + offset);
    buffer.needsUpload = true;
    ++version;
    ChangeStamps::Raise(GetHandleSlot());
}

void Mesh::UpdateMemorySize() {
    size_t bytes = indexBuffer.data.capacity();
    for (const Buffer& stream : streams) {
        bytes += stream.data.capacity();
    }
    SetMemorySize(bytes);
}

uint32_t Mesh::ReadIndex(size_t position) const {
    // Starts at zero because a 16-bit index fills two of the four bytes. They are the low ones on
    // a little-endian machine, which this relies on.
    uint32_t index = 0;
    std::memcpy(&index, &indexBuffer.data[position * GetIndexSize()], GetIndexSize());
    return index;
}

}  // namespace Vellum
