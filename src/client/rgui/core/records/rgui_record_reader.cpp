/*
 * Each call takes the next stored value off the ByteReader and writes it to the record's field.
 * Nothing in the bytes names a field, so the calls must follow the stored order exactly. Shared
 * values are stored as an index and copied out of the value pools.
 */
#include "client/rgui/core/records/rgui_record_reader.h"

#include <bit>
#include <tuple>

#include "base/log.h"

namespace Lightfoot {
namespace {

// Picks the pool by its element type at compile time, so no two pools in this list may hold the
// same type.
template <class T>
const std::vector<T>& PoolOf(const RGUIValuePools& pools) {
    return std::get<const std::vector<T>&>(std::tie(pools.float2Pool, pools.float3Pool, pools.float4Pool,
                                                    pools.colorPool, pools.fontPool, pools.animationCurvePool,
                                                    pools.gradientPool));
}

/// False, leaving the value, for an index out of range.
template <class T>
bool TakeEntry(const RGUIValuePools& pools, int64_t index, T& value) {
    const std::vector<T>& pool = PoolOf<T>(pools);
    if (index < 0 || index >= std::ssize(pool)) {
        return false;
    }
    value = pool[index];
    return true;
}

// Rotations lie in the Vector4 pool. The copy starts from the current rotation, so a bad index
// writes the old value back.
bool TakeEntry(const RGUIValuePools& pools, int64_t index, Quaternion& rotation) {
    auto floats = std::bit_cast<Vector4>(rotation);
    const bool isFound = TakeEntry(pools, index, floats);
    rotation = std::bit_cast<Quaternion>(floats);
    return isFound;
}

}  // namespace

size_t RGUIRecordReader::Count(std::string_view, StoredWidth width, size_t factor, Rounding rounding) {
    const auto step = static_cast<int64_t>(factor);
    const int64_t stored = ReadWhole(width);
    // With 10 stored and a factor of 4, rounding up gives 3 and rounding down gives 2.
    if (rounding == Rounding::Up) {
        return reader.CheckCount(stored < 1 ? 0 : (stored + step - 1) / step);
    }
    return reader.CheckCount(stored / step);
}

void RGUIRecordReader::Bits(NamedBits bits, StoredWidth width) {
    int64_t stored = 0;
    Integer({}, stored, width, Meaning::Number, nullptr);
    // The lowest bit belongs to the first name: a stored 5 sets the first and third flags and
    // clears the second. Bits beyond the list are ignored.
    for (const auto& [name, value] : bits) {
        *value = (stored & 1) != 0;
        stored >>= 1;
    }
}

void RGUIRecordReader::Flag(std::string_view, bool& value) {
    // Only a stored 1 counts as true; a 2 reads as false.
    value = reader.Read<uint8_t>() == 1;
}

void RGUIRecordReader::Floats(std::string_view, std::span<float> values) {
    for (float& value : values) {
        value = reader.Read<float>();
    }
}

void RGUIRecordReader::Integer(std::string_view, int64_t& value, StoredWidth width, Meaning, const EnumInfo*) {
    value = ReadWhole(width);
}

void RGUIRecordReader::PoolEntry(std::string_view name, PoolValue value, StoredWidth width) {
    const int64_t index = ReadWhole(width);
    // After a failed read the index means nothing, so it is not looked up. A missing entry is
    // logged without failing the archive: the record is kept, and the field holds the value it had
    // before.
    if (!IsFailed() && !std::visit([&](auto* target) { return TakeEntry(pools, index, *target); }, value)) {
        Log::Error("[RGUIDatas] The field \"{0}\" of a record names entry {1}, which its pool lacks", name, index);
    }
}

// Widening respects the sign: the byte 0xFF becomes -1 when signed and 255 when unsigned. Sizes
// other than 1, 2 and 4 take eight bytes, read as signed.
int64_t RGUIRecordReader::ReadWhole(StoredWidth width) {
    switch (width.size) {
        case sizeof(int8_t):
            return width.isSigned ? int64_t{reader.Read<int8_t>()} : int64_t{reader.Read<uint8_t>()};
        case sizeof(int16_t):
            return width.isSigned ? int64_t{reader.Read<int16_t>()} : int64_t{reader.Read<uint16_t>()};
        case sizeof(int32_t):
            return width.isSigned ? int64_t{reader.Read<int32_t>()} : int64_t{reader.Read<uint32_t>()};
        default:
            return reader.Read<int64_t>();
    }
}

}  // namespace Lightfoot
