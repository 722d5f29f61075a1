#pragma once

#include <optional>
#include <string_view>
#include <typeindex>

#include "base/prelude.h"

namespace Lightfoot {

/// An enum value travels to and from the scripts as one integer: its type's code plus the value. Scripts hold these
/// numbers, so a code never changes.
class EnumSettings {
public:
    static std::optional<int> FindCode(std::type_index type);
    static void ReportMissingCode(std::string_view enumName);
};

}  // namespace Lightfoot
