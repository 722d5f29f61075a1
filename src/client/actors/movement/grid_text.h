#pragma once

#include <span>
#include <string_view>

#include "base/bytes.h"

namespace Lightfoot {

/// What came out of a walk grid's text.
struct GridTextResult {
    /// Cell bytes written to the front of the target.
    size_t count = 0;
    /// Whether the stream ended properly, within the target.
    bool isComplete = false;
};

/// The bytes of a walk grid's text form: Base64 of five LZMA property bytes and a stream that ends with its end marker,
/// without a size field. Broken Base64 reads as no bytes at all. Throws when fewer than the five property bytes are
/// there, which is the one failure that the caller raises.
Bytes ReadGridText(std::string_view text);

/// Decodes those bytes into at most the target's length, and never allocates more dictionary than that needs, whatever
/// the properties declare.
GridTextResult DecodeGridText(ByteSpan coded, std::span<uint8_t> target);

}  // namespace Lightfoot
