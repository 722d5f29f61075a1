#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/prelude.h"

namespace Lightfoot::Cook {

class RGUIFileWriter;
struct ModelTemplate;

inline constexpr std::string_view kRGUITemplateSuffix = ".rgui";

/// A data file stores the count of a template's nodes, and each one's parent, in 16 bits.
inline constexpr size_t kMaxTemplateNodes = INT16_MAX;

/// The path by which the client knows a template: "ui/panel.prefab" for "ui/panel.rgui". Any other path stays.
std::string ToTemplateAssetPath(std::string_view path);

/// Adds the template of a source file to a data file, and enters it in the asset database. Throws CookError.
void CompileRGUITemplate(RGUIFileWriter& file, const std::string& path);

/// Adds the template of a model file, which the engine bundle holds already, to a data file. Throws CookError.
void CompileModelTemplate(RGUIFileWriter& file, const ModelTemplate& model);

}  // namespace Lightfoot::Cook
