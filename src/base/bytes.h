/*
 * Converts between text and bytes: the As functions return views into the caller's memory, which
 * must outlive them, while the To functions copy into a vector of their own.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/prelude.h"

namespace Base {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(ByteSpan bytes) {
    return {bytes.begin(), bytes.end()};
}

inline Bytes ToBytes(std::string_view text) {
    return ToBytes(AsBytes(text));
}

}  // namespace Base
