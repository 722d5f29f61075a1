/*
 * Packs vertex attributes into streams and converts their components between stored bytes and
 * floats. The constructor has the whole list checked by IsValid and then goes through it once,
 * putting each attribute at the current end of its stream. GetComponentSize underlies both that
 * packing and the steps that Read and Write take through an attribute, so a new format needs its
 * size there as well as a case in ReadComponent and WriteComponent.
 */
#include "engine/graphics/resources/vertex_layout.h"

#include <bitset>
#include <cstring>

namespace Vellum {
namespace {

constexpr int kMaxDimension = 4;
constexpr float kUnsignedByteScale = 255.0f;
constexpr float kSignedByteScale = 127.0f;

int GetComponentSize(VertexAttributeFormat format) {
    switch (format) {
        case VertexAttributeFormat::Float32:
        case VertexAttributeFormat::UInt32:
            return sizeof(uint32_t);
        case VertexAttributeFormat::Float16:
            return sizeof(uint16_t);
        case VertexAttributeFormat::UNorm8:
        case VertexAttributeFormat::SNorm8:
            return sizeof(uint8_t);
    }
    // Reached by a value that is none of the named formats. The size of 0 makes IsValid refuse it.
    return 0;
}

// Copying avoids any need for alignment: a Float32 that follows three UNorm8 components starts at
// byte 3 of its vertex.
template <class T>
T Load(const uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

template <class T>
void Store(uint8_t* bytes, T value) {
    std::memcpy(bytes, &value, sizeof(T));
}

float ReadComponent(VertexAttributeFormat format, const uint8_t* bytes) {
    switch (format) {
        case VertexAttributeFormat::Float32:
            return Load<float>(bytes);
        case VertexAttributeFormat::UInt32:
            // A float holds whole numbers exactly only up to 16777216, so larger indices can come
            // back rounded.
            return static_cast<float>(Load<uint32_t>(bytes));
        case VertexAttributeFormat::Float16:
            return HalfToFloat(Load<uint16_t>(bytes));
        case VertexAttributeFormat::UNorm8:
            return *bytes / kUnsignedByteScale;
        case VertexAttributeFormat::SNorm8:
            // A signed byte reaches down to -128, which would give about -1.008, so both -128 and
            // -127 read as -1.
            return std::max(Load<int8_t>(bytes) / kSignedByteScale, -1.0f);
    }
    return 0.0f;
}

void WriteComponent(VertexAttributeFormat format, uint8_t* bytes, float value) {
    switch (format) {
        case VertexAttributeFormat::Float32:
            return Store(bytes, value);
        case VertexAttributeFormat::UInt32:
            return Store(bytes, static_cast<uint32_t>(RoundToInt(value)));
        case VertexAttributeFormat::Float16:
            return Store(bytes, FloatToHalf(value));
        case VertexAttributeFormat::UNorm8:
            // Without the clamp, a value such as 1.5 would scale to about 382 and not fit the
            // byte; with it, 255 is stored.
            return Store(bytes, static_cast<uint8_t>(RoundToInt(Clamp01(value) * kUnsignedByteScale)));
        case VertexAttributeFormat::SNorm8:
            // The scale is the same on both sides of zero, so -1 is stored as -127 and -128 is
            // never written.
            return Store(bytes, static_cast<int8_t>(RoundToInt(Clamp(value, -1.0f, 1.0f) * kSignedByteScale)));
    }
}

}  // namespace

int VertexAttributeDescriptor::GetSize() const {
    return GetComponentSize(format) * dimension;
}

// The bytes must start at this attribute, not at its vertex. Components past the dimension keep
// what a new Vector4 holds.
Vector4 VertexAttributeDescriptor::Read(const uint8_t* bytes) const {
    Vector4 value;
    for (int component = 0; component < dimension; ++component) {
        value[component] = ReadComponent(format, bytes + component * GetComponentSize(format));
    }
    return value;
}

// Components of the value past the dimension are dropped, and the bytes after the attribute stay
// untouched.
void VertexAttributeDescriptor::Write(uint8_t* bytes, Vector4 value) const {
    for (int component = 0; component < dimension; ++component) {
        WriteComponent(format, bytes + component * GetComponentSize(format), value[component]);
    }
}

VertexLayout::VertexLayout(std::span<const VertexAttributeDescriptor> descriptors) {
    // Must come before the loop, which uses the attribute and the stream as indices without
    // testing them again.
    Require(IsValid(descriptors), "Invalid vertex layout");
    for (const VertexAttributeDescriptor& descriptor : descriptors) {
        attributes[count++] = descriptor;
        // The stride so far is the offset, so it has to be read before it grows. Three Float32 and
        // then two in one stream get offsets 0 and 12 and a stride of 20. No padding is added, and
        // the order of the list is the order in memory.
        offsets[static_cast<size_t>(descriptor.attribute)] = strides[descriptor.stream];
        strides[descriptor.stream] += descriptor.GetSize();
    }
}

// An empty list is valid. Refusing repeated attributes also keeps the constructor's count within
// kVertexAttributeCount.
bool VertexLayout::IsValid(std::span<const VertexAttributeDescriptor> descriptors) {
    std::bitset<kVertexAttributeCount> seen;
    for (const VertexAttributeDescriptor& descriptor : descriptors) {
        const auto location = static_cast<size_t>(descriptor.attribute);
        const bool hasSize =
            descriptor.dimension >= 1 && descriptor.dimension <= kMaxDimension && descriptor.GetSize() > 0;
        const bool hasStream = descriptor.stream >= 0 && descriptor.stream < kMaxVertexStreams;
        // The range test must stay ahead of seen[location], as a bitset does not check its index
        // there.
        if (location >= seen.size() || seen[location] || !hasSize || !hasStream) {
            return false;
        }
        seen[location] = true;
    }
    return true;
}

// Null when the layout lacks the attribute. Otherwise the result points into the list behind
// GetAttributes and must not outlive it.
const VertexAttributeDescriptor* VertexLayout::Find(VertexAttribute attribute) const {
    const auto found = std::ranges::find(GetAttributes(), attribute, &VertexAttributeDescriptor::attribute);
    return found == GetAttributes().end() ? nullptr : &*found;
}

}  // namespace Vellum
