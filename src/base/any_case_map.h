#pragma once

#include <string>
#include <unordered_map>

#include "base/strings.h"

namespace Base {

/// A table of names found in any case of ASCII letters, as bundles find their assets: "Red" and "red" are one key.
/// Looked up with a string_view, without lowering a copy.
template <class Value>
using AnyCaseMap = std::unordered_map<std::string, Value, IgnoreCaseHash, IgnoreCaseEqual>;

}  // namespace Base
