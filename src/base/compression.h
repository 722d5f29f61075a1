#pragma once

#include <span>
#include <string_view>

#include "base/bytes.h"

namespace Base {

/// What a decoder delivered.
struct DecodeResult {
    /// Bytes written to the target, also when an error followed them.
    size_t count = 0;

    /// Why the stream could not be read; empty when it ended properly or filled the target.
    std::string_view error;

    /// Whether there was no error and at least `size` bytes came out.
    bool Delivered(size_t size) const { return error.empty() && count >= size; }
};

/// From 0 to 11. Beyond this one, time grows much faster than the files shrink.
inline constexpr int kDefaultBrotliQuality = 6;

Bytes BrotliCompress(ByteSpan source, int quality = kDefaultBrotliQuality);

/// Decodes until the stream ends or the target is full.
DecodeResult BrotliDecompress(ByteSpan source, std::span<uint8_t> target);

}  // namespace Base
