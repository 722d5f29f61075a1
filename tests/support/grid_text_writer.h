#pragma once

#include <string>

#include "base/bytes.h"

namespace Base {

/// The text form of a walk grid, one byte a cell: Base64 of the five LZMA property bytes and a stream that ends with
/// its end marker, without the size field that the stand-alone format would put between them.
std::string WriteGridText(ByteSpan cells);

}  // namespace Base
