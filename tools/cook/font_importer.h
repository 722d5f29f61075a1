#pragma once

#include "base/prelude.h"

namespace Lightfoot::Cook {

class ImportContext;

/// A TrueType or OpenType file becomes a dynamic font.
void ImportDynamicFont(ImportContext& context);

/// A JSON description of glyphs in a texture becomes a bitmap font.
void ImportBitmapFont(ImportContext& context);

}  // namespace Lightfoot::Cook
