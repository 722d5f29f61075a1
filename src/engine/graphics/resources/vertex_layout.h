#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/enum_names.h"
#include "engine/math/vector.h"

namespace Vellum {

/// The numbers are the attributes' locations in shaders.
LIGHTFOOT_ENUM(VertexAttribute, uint8_t, Position = 0, Normal = 1, Tangent = 2, Color = 3, TexCoord0 = 4, TexCoord1 = 5,
               TexCoord2 = 6, TexCoord3 = 7, BlendWeight = 8, BlendIndices = 9);
LIGHTFOOT_ENUM(VertexAttributeFormat, uint8_t, Float32 = 0, Float16 = 1, UNorm8 = 2, SNorm8 = 3, UInt32 = 10);

inline constexpr int kVertexAttributeCount = 10;
inline constexpr int kMaxVertexStreams = 3;

/// One attribute of a vertex: what it means, how it is stored, and in which stream.
struct VertexAttributeDescriptor {
    VertexAttribute attribute = VertexAttribute::Position;
    VertexAttributeFormat format = VertexAttributeFormat::Float32;
    int dimension = 3;
    int stream = 0;

    /// 0 for an unknown format.
    int GetSize() const;

    /// Components that are not stored read as 0.
    Vector4 Read(const uint8_t* bytes) const;
    void Write(uint8_t* bytes, Vector4 value) const;

    friend bool operator==(const VertexAttributeDescriptor&, const VertexAttributeDescriptor&) = default;
};

/// Where the attributes of a vertex lie: in each stream one after another, in the order given, without padding.
class VertexLayout {
public:
    VertexLayout() = default;

    /// Throws unless IsValid holds.
    explicit VertexLayout(std::span<const VertexAttributeDescriptor> descriptors);

    /// No attribute twice, known formats, 1 to 4 components, and streams that exist.
    static bool IsValid(std::span<const VertexAttributeDescriptor> descriptors);

    std::span<const VertexAttributeDescriptor> GetAttributes() const { return {attributes.data(), count}; }

    /// Null when the vertices do not have it.
    const VertexAttributeDescriptor* Find(VertexAttribute attribute) const;
    int GetOffset(VertexAttribute attribute) const { return offsets.at(static_cast<size_t>(attribute)); }
    int GetStride(int stream) const { return strides.at(stream); }

    friend bool operator==(const VertexLayout&, const VertexLayout&) = default;

private:
    std::array<VertexAttributeDescriptor, kVertexAttributeCount> attributes{};
    std::array<uint8_t, kVertexAttributeCount> offsets{};
    std::array<uint8_t, kMaxVertexStreams> strides{};
    size_t count = 0;
};

}  // namespace Vellum
