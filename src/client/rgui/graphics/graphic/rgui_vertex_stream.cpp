#include "client/rgui/graphics/graphic/rgui_vertex_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "client/shell/system_infos.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/math/lanes.h"

namespace Lightfoot {
namespace {

constexpr std::array kQuadIndices{0, 1, 2, 2, 3, 0};

RGUIVertex MakeVertex(Vector3 position, const Color& color, const Vector4& uv) {
    return {{position.x, position.y, position.z, 0.0f}, color, uv};
}

RGUIVertex ToRGUIVertex(const UIVertex& vertex) {
    return MakeVertex(vertex.position, ToColor(vertex.color), vertex.uv0);
}

/// The vertices that `make` returns for the indices 0 to count - 1, as a range that a vector builds each one from in
/// place. Growing the vector by resize would first zero every vertex that is then written over. Each index is made
/// once and in order, so `make` may also gather the bounds.
template <class Make>
class MadeVertices {
public:
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = RGUIVertex;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = RGUIVertex;

        Iterator() = default;
        Iterator(const Make* make, size_t index) : make(make), index(index) {}

        RGUIVertex operator*() const { return (*make)(index); }
        RGUIVertex operator[](difference_type offset) const { return (*make)(index + offset); }

        Iterator& operator++() { return ++index, *this; }
        Iterator operator++(int) { return {make, index++}; }
        Iterator& operator--() { return --index, *this; }
        Iterator operator--(int) { return {make, index--}; }
        Iterator& operator+=(difference_type offset) { return index += offset, *this; }
        Iterator& operator-=(difference_type offset) { return index -= offset, *this; }
        friend Iterator operator+(Iterator at, difference_type offset) { return at += offset; }
        friend Iterator operator+(difference_type offset, Iterator at) { return at += offset; }
        friend Iterator operator-(Iterator at, difference_type offset) { return at -= offset; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return static_cast<difference_type>(a.index) - static_cast<difference_type>(b.index);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index == b.index; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.index <=> b.index; }

    private:
        const Make* make = nullptr;
        size_t index = 0;
    };

    MadeVertices(size_t count, Make make) : count(count), make(std::move(make)) {}

    void AppendTo(std::vector<RGUIVertex>& vertices) const {
        vertices.insert(vertices.end(), Iterator(&make, 0), Iterator(&make, count));
    }

private:
    size_t count;
    Make make;
};

using Pair = float __attribute__((vector_size(2 * sizeof(float))));

/// From whole registers, which are then stored whole instead of one float at a time.
RGUIVertex FromLanes(Lanes position, Lanes color, Lanes uv) {
    return {std::bit_cast<Vector4>(position), std::bit_cast<Color>(color), std::bit_cast<Vector4>(uv)};
}

/// The least and greatest x and y, as the stream keeps them, in one register each where the machine has them.
class PlaneBounds {
public:
    PlaneBounds(Vector2 min, Vector2 max) : least{min.x, min.y}, greatest{max.x, max.y} {}

    void Add(Vector2 position) {
        const Pair point = std::bit_cast<Pair>(position);
        // As Vector2::Min and Max: a coordinate replaces the bound only when it lies beyond it.
        least = point < least ? point : least;
        greatest = greatest < point ? point : greatest;
    }

    /// Bounds that are already known to be the least and the greatest of some positions.
    void Add(Pair lowest, Pair highest) {
        least = lowest < least ? lowest : least;
        greatest = greatest < highest ? highest : greatest;
    }

    void Store(Vector2& min, Vector2& max) const {
        min = {least[0], least[1]};
        max = {greatest[0], greatest[1]};
    }

private:
    Pair least;
    Pair greatest;
};

template <class Make>
void AppendMade(std::vector<RGUIVertex>& vertices, size_t count, Make make) {
    MadeVertices(count, std::move(make)).AppendTo(vertices);
}

using Bits = uint64_t __attribute__((vector_size(2 * sizeof(uint64_t))));

/// By value, which keeps a vertex that was made in registers out of memory.
template <class Four>
[[gnu::always_inline]] inline Bits BitsOf(Four value) {
    return std::bit_cast<Bits>(value);
}

/// Nonzero where the two differ, bit for bit: comparing floats would take 0 and -0 for the same.
[[gnu::always_inline]] inline Bits DifferenceOf(const RGUIVertex& a, const RGUIVertex& b) {
    return (BitsOf(a.position) ^ BitsOf(b.position)) | (BitsOf(a.color) ^ BitsOf(b.color)) |
           (BitsOf(a.uv) ^ BitsOf(b.uv));
}

/// Whether the least and greatest corners as the generator gave them, scaled and moved once, are the bounds of the
/// placed corners. They are when placing keeps the order of coordinates and never makes -0, so that equal coordinates
/// have equal bits: for a positive, finite scale and a finite offset that is not -0.
bool CanPlaceBoundsAfterwards(float scale, Vector2 offset) {
    constexpr uint32_t kMinusZero = 0x80000000u;
    const auto isPlainOffset = [](float value) {
        return std::isfinite(value) && std::bit_cast<uint32_t>(value) != kMinusZero;
    };
    return scale > 0.0f && std::isfinite(scale) && isPlainOffset(offset.x) && isPlainOffset(offset.y);
}

/// Writes whole quads over those that are there, and returns the run of quads that differ, so that the canvas need
/// place no more than those. The old vertices are read just before they are written, from lines that the store needs
/// anyway; a quad's differences are gathered before they are looked at.
template <class Make>
Mesh::VertexRange WriteOver(std::span<RGUIVertex> vertices, Make make) {
    constexpr size_t kCorners = RGUIVertexStream::kQuadVertexCount;
    size_t first = vertices.size();
    size_t end = 0;
    for (size_t quad = 0; quad < vertices.size(); quad += kCorners) {
        Bits differ{};
        for (size_t index = quad; index < quad + kCorners; ++index) {
            const RGUIVertex vertex = make(index);
            differ |= DifferenceOf(vertices[index], vertex);
            vertices[index] = vertex;
        }
        const bool isChanged = (differ[0] | differ[1]) != 0;
        first = isChanged && quad < first ? quad : first;
        end = isChanged ? quad + kCorners : end;
    }
    return end == 0 ? Mesh::VertexRange{} : Mesh::VertexRange{static_cast<int>(first), static_cast<int>(end - first)};
}

/// Every four corners are a quad, which is scaled and then moved in its plane.
auto ScaleCorners(std::span<const RGUIVertex> corners, float scale, Vector2 offset, PlaneBounds& bounds) {
    return [&bounds, corners, scale, offset](size_t index) {
        RGUIVertex vertex = corners[index];
        const Vector2 position = vertex.position.XY() * scale + offset;
        vertex.position.x = position.x;
        vertex.position.y = position.y;
        bounds.Add(position);
        return vertex;
    };
}

/// The corners of the quads in order, each with the one colour.
auto QuadCorners(std::span<const ImageQuad> quads, const Color& color, PlaneBounds& bounds) {
    return [&bounds, quads, colorLanes = std::bit_cast<Lanes>(color)](size_t index) {
        const ImageQuad& quad = quads[index / RGUIVertexStream::kQuadVertexCount];
        const Vector2 position = quad.positions[index % RGUIVertexStream::kQuadVertexCount];
        bounds.Add(position);
        return FromLanes(ToLanes(position), colorLanes, ToLanes(quad.uvs[index % RGUIVertexStream::kQuadVertexCount]));
    };
}

/// The colour of the last corner converted. Runs of one colour are long, and dividing four channels costs more than
/// all the rest.
class ColorRun {
public:
    explicit ColorRun(std::span<const TextVertex> corners) {
        Convert(corners.empty() ? Color32() : corners.front().color);
    }

    Lanes Convert(Color32 next) {
        // As one word, which is compared at once, and from which the channels are taken only when it differs.
        if (const auto nextBits = std::bit_cast<uint32_t>(next); nextBits != bits) {
            bits = nextBits;
            lanes = std::bit_cast<Lanes>(ToColor(std::bit_cast<Color32>(bits)));
        }
        return lanes;
    }

private:
    uint32_t bits = 0;
    Lanes lanes = std::bit_cast<Lanes>(ToColor(Color32()));
};

/// The same for the generator's own vertices, converted on the way.
auto ScaleCorners(std::span<const TextVertex> corners, float scale, Vector2 offset, PlaneBounds& bounds,
                  ColorRun& run) {
    return [&bounds, &run, corners, scale, offset](size_t index) {
        const TextVertex& corner = corners[index];
        const Vector2 position = corner.position.XY() * scale + offset;
        bounds.Add(position);
        // Joined from whole registers: filling the four lanes one by one costs the loop a few shuffles a corner.
        const Pair depth{corner.position.z, 0.0f};
        const Lanes lanes = __builtin_shufflevector(std::bit_cast<Pair>(position), depth, 0, 1, 2, 3);
        return FromLanes(lanes, run.Convert(corner.color), ToLanes(corner.uv));
    };
}

MeshUpdateFlags GetUpdateFlags() {
    return SystemInfos::GetIsInsideNetWork() ? MeshUpdateFlags::None : RGUIVertexStream::meshUpdateFlags;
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
    WriteQuadIndices(vertices.size(), quads.size());
    PlaneBounds bounds(min, max);
    AppendMade(vertices, quads.size() * kQuadVertexCount, QuadCorners(quads, color, bounds));
    bounds.Store(min, max);
}

void RGUIVertexStream::FlushQuads(std::span<const ImageQuad> quads, const Color& color, Mesh& mesh) {
    // Flushing nothing leaves an empty mesh as it is, where editing its storage would mark it changed.
    if (quads.empty()) {
        BeginWrite();
        Flush(mesh);
        return;
    }
    WriteInto(mesh, quads.size(), [&](std::span<RGUIVertex> target) {
        // Written over without reading what was there: the meshes of many images do not stay in the cache, and
        // waiting for each old vertex to compare it cost more than placing all of them again.
        PlaneBounds bounds(min, max);
        const auto make = QuadCorners(quads, color, bounds);
        for (size_t index = 0; index < target.size(); ++index) {
            target[index] = make(index);
        }
        bounds.Store(min, max);
        return Mesh::VertexRange{0, CountOf(target)};
    });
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
    const size_t quadCount = corners.size() / kQuadVertexCount;
    WriteQuadIndices(vertices.size(), quadCount);
    PlaneBounds bounds(min, max);
    AppendMade(vertices, quadCount * kQuadVertexCount, ScaleCorners(corners, scale, offset, bounds));
    bounds.Store(min, max);
}

void RGUIVertexStream::WriteScaledQuads(std::span<const TextVertex> corners, float scale, Vector2 offset) {
    const size_t quadCount = corners.size() / kQuadVertexCount;
    WriteQuadIndices(vertices.size(), quadCount);
    PlaneBounds bounds(min, max);
    ColorRun run(corners);
    AppendMade(vertices, quadCount * kQuadVertexCount, ScaleCorners(corners, scale, offset, bounds, run));
    bounds.Store(min, max);
}

void RGUIVertexStream::FlushScaledQuads(std::span<const RGUIVertex> corners, float scale, Vector2 offset, Mesh& mesh) {
    const size_t quadCount = corners.size() / kQuadVertexCount;
    WriteInto(mesh, quadCount, [&](std::span<RGUIVertex> target) {
        PlaneBounds bounds(min, max);
        const Mesh::VertexRange changed = WriteOver(target, ScaleCorners(corners, scale, offset, bounds));
        bounds.Store(min, max);
        return changed;
    });
}

void RGUIVertexStream::FlushScaledQuads(std::span<const TextVertex> corners, float scale, Vector2 offset, Mesh& mesh) {
    const size_t quadCount = corners.size() / kQuadVertexCount;
    WriteInto(mesh, quadCount, [&](std::span<RGUIVertex> target) {
        PlaneBounds bounds(min, max);
        ColorRun run(corners);
        const Mesh::VertexRange changed = WriteOver(target, ScaleCorners(corners, scale, offset, bounds, run));
        bounds.Store(min, max);
        return changed;
    });
}

void RGUIVertexStream::FlushScaledQuads(const TextGenerator& generator, float scale, Vector2 offset, Mesh& mesh,
                                        FlushedCorners& last) {
    const std::span<const TextVertex> corners = generator.GetVertices();
    const size_t quadCount = corners.size() / kQuadVertexCount;
    const std::span whole = corners.first(quadCount * kQuadVertexCount);
    const Handle<Mesh> target(&mesh);
    const uint64_t stamp = generator.GetStamp();
    const TextQuadChanges& changes = generator.GetQuadChanges();
    // Equal inputs convert to equal vertices, but only the bits tell 0 from -0 in the scale and offset.
    const bool holds = last.stamp != 0 && last.mesh == target && last.version == mesh.GetVersion() &&
                       mesh.GetVertexCount() == static_cast<int>(whole.size()) &&
                       std::bit_cast<uint32_t>(last.scale) == std::bit_cast<uint32_t>(scale) &&
                       std::bit_cast<uint64_t>(last.offset) == std::bit_cast<uint64_t>(offset);
    const bool areNotesCurrent = changes.after == stamp;
    const bool isUnchanged = holds && stamp == last.stamp;
    const bool isNoted = holds && areNotesCurrent && changes.before == last.stamp;
    if (!isUnchanged && !isNoted) {
        FlushScaledQuads(whole, scale, offset, mesh);
    } else {
        WriteInto(mesh, quadCount, [&](std::span<RGUIVertex> vertices) {
            PlaneBounds bounds(min, max);
            ColorRun run(whole);
            const auto make = ScaleCorners(whole, scale, offset, bounds, run);
            const size_t first = isNoted ? static_cast<size_t>(changes.firstQuad) * kQuadVertexCount : 0;
            const size_t count = isNoted ? static_cast<size_t>(changes.quadCount) * kQuadVertexCount : 0;
            for (size_t index = first; index < first + count; ++index) {
                vertices[index] = make(index);
            }
            // The quads that stay add only their bounds, which the notes hold for all of them.
            if (areNotesCurrent && CanPlaceBoundsAfterwards(scale, offset)) {
                const Pair shift = std::bit_cast<Pair>(offset);
                bounds.Add(std::bit_cast<Pair>(changes.min) * scale + shift,
                           std::bit_cast<Pair>(changes.max) * scale + shift);
            } else {
                for (const TextVertex& corner : whole) {
                    bounds.Add(corner.position.XY() * scale + offset);
                }
            }
            bounds.Store(min, max);
            return count == 0 ? Mesh::VertexRange{}
                              : Mesh::VertexRange{static_cast<int>(first), static_cast<int>(count)};
        });
    }
    last = {.stamp = stamp, .mesh = target, .version = mesh.GetVersion(), .scale = scale, .offset = offset};
}

template <class Store>
void RGUIVertexStream::WriteInto(Mesh& mesh, size_t quadCount, Store store) {
    BeginWrite();
    // The quads' indices, which Resize sends only when the count changes.
    WriteQuadIndices(0, quadCount);
    const size_t count = quadCount * kQuadVertexCount;
    const uint32_t before = mesh.GetVersion();
    const bool isSameCount = mesh.GetVertexCount() == static_cast<int>(count);
    Resize(mesh, static_cast<int>(count));
    const std::span<uint8_t> bytes = mesh.EditVertexBufferData();
    Require(bytes.size() == count * sizeof(RGUIVertex), "The mesh does not hold the stream's vertices");
    const Mesh::VertexRange changed = store(std::span(reinterpret_cast<RGUIVertex*>(bytes.data()), count));
    if (isSameCount) {
        mesh.NoteChangedVertices(before, changed);
    }
    mesh.FinishVertexUpload(GetUpdateFlags());
    SetBounds(mesh, count == 0);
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
    // A new count sends the indices before the vertices, so that a validated upload checks those that will be drawn.
    Resize(mesh, CountOf(vertices));
    if (!vertices.empty()) {
        mesh.SetVertexBufferData({reinterpret_cast<const uint8_t*>(vertices.data()), std::span(vertices).size_bytes()},
                                 0, 0, GetUpdateFlags());
    }
    SetBounds(mesh, vertices.empty());
}

void RGUIVertexStream::Resize(Mesh& mesh, int count) {
    if (mesh.GetVertexCount() != count) {
        mesh.SetVertexBufferParams(count, RGUIVertex::GetLayout());
        mesh.SetIndices(GetIndices());
    }
}

void RGUIVertexStream::SetBounds(Mesh& mesh, bool isEmpty) const {
    if (isEmpty) {
        mesh.SetBounds({});
    } else {
        mesh.SetBounds({ToVector3((min + max) / 2.0f, 0.0f), ToVector3((max - min) / 2.0f, 0.0f)});
    }
}

}  // namespace Lightfoot
