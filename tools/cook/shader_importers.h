#pragma once

namespace Lightfoot::Cook {

class ImportContext;

/// The shader's text, with the source files that it includes.
void ImportShader(ImportContext& context);
void ImportMaterial(ImportContext& context);

}  // namespace Lightfoot::Cook
