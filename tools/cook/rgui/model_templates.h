#pragma once

#include <string>
#include <vector>

#include "engine/assets/field_value.h"

namespace Lightfoot::Cook {

class ContentBuild;

/// The template that a model file gave in its engine bundle, written again as an interface template's source, so that
/// a data file can hold it too and it is made alike with RGUI on and off.
struct ModelTemplate {
    /// Of the model file.
    std::string path;
    std::string bundleName;
    /// The name by which the client asks for it: the file's name, as for the bundle.
    std::string assetName;
    FieldValue source;
};

/// Reads the templates of the model files from the engine bundles that the build has published, and enters the
/// meshes that they name in the asset database, where the data file's attach components look them up. A template
/// whose components have no counterpart in a data file (a baked skin's player) is left to the engine bundle.
/// Throws CookError.
std::vector<ModelTemplate> ListModelTemplates(ContentBuild& build);

}  // namespace Lightfoot::Cook
