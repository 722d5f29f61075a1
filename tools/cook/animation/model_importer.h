#pragma once

#include "cook/import_context.h"

namespace Lightfoot::Cook {

/// A glTF file with skins or animations gives a template, its meshes, an avatar and clips. Any other gives only its
/// meshes, of which an only one is the main asset.
void ImportGltf(ImportContext& context);

}  // namespace Lightfoot::Cook
