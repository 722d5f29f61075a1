#pragma once

#include <stdexcept>

#include "base/prelude.h"

namespace Base {

/// A caller broke a contract: it followed a dead handle, used an index out of range or added a key twice.
/// Bad outside input never raises this; it gives a result and a log line.
class ContractError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowContractError(const char* message);

/// Throws ContractError unless the condition holds. Active in every build.
inline void Require(bool condition, const char* message) {
    if (!condition) [[unlikely]] {
        ThrowContractError(message);
    }
}

}  // namespace Base
