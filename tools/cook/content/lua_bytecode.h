#pragma once

#include <string>

#include "base/bytes.h"

namespace Lightfoot::Cook {

/// The bytecode of a script, with its line numbers; always the same bytes for the same source. Throws CookError when it
/// does not compile. Any thread may call it.
Bytes CompileLua(const std::string& path, ByteSpan source);

}  // namespace Lightfoot::Cook
