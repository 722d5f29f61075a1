#pragma once

#include <stdexcept>

#include "base/prelude.h"

namespace Lightfoot {

/// A script failed, could not be found, or handed over a value that cannot be used.
class ScriptException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Lightfoot
