#include "base/errors.h"

namespace Base {

void ThrowContractError(const char* message) {
    throw ContractError(message);
}

}  // namespace Base
