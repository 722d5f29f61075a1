#pragma once

#include <string_view>

#include "base/prelude.h"

namespace Lightfoot::Cook {

class ImportContext;

/// Makes the assets of one source file.
using Importer = void (*)(ImportContext& context);

/// The importer with the longest suffix that the path ends in. Null for a file that is not an asset by itself, such as
/// one that other sources include.
Importer FindImporter(std::string_view path);

}  // namespace Lightfoot::Cook
