#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace Base {

/// Two lower-case digits a byte.
std::string ToHex(ByteSpan bytes);

using Md5Digest = std::array<uint8_t, 16>;

/// An MD5 digest names content; it does not protect it.
Md5Digest Md5(ByteSpan bytes);

/// The digest as 32 lower-case digits.
std::string Md5Hex(ByteSpan bytes);

/// The IEEE CRC-32. Pass an earlier result as `crc` to continue it.
uint32_t Crc32(ByteSpan bytes, uint32_t crc = 0);

/// The standard alphabet, padded.
std::string ToBase64(ByteSpan bytes);

/// Ignores white space. Gives nothing for any other stray character and for wrong padding.
std::optional<Bytes> FromBase64(std::string_view text);

}  // namespace Base
