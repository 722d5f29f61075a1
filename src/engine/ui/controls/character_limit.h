#pragma once

#include <string_view>

#include "base/prelude.h"

namespace Vellum {

/// The longest start of a text that weighs no more than the budget. An ASCII character weighs 0.65 and any other
/// UTF-16 unit 1; a surrogate pair is kept or dropped whole.
std::u16string_view TrimToWeight(std::u16string_view text, int budget);

}  // namespace Vellum
