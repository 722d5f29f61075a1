#pragma once

#include <string>

#include "engine/assets/field_value.h"

namespace Lightfoot::Cook {

class ImportContext;

/// The shader's text, with the source files that it includes.
void ImportShader(ImportContext& context);
void ImportMaterial(ImportContext& context);

/// The member of a material's source from which a field of its cooked record comes, so that a fault found only once
/// the bundles are cooked names what the author wrote: "properties.values[3].resource" may be "textures._MainTex".
std::string FindMaterialSourceField(const FieldValue& cooked, const std::string& field);

}  // namespace Lightfoot::Cook
