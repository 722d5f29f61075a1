#pragma once

#include "client/scene/data/rscene_data.h"

namespace Lightfoot::Cook {

class ContentBuild;

/// Turns a scene's source into its records, and adds the sources of its meshes and small pictures. Throws CookError.
RSceneData ReadSceneSource(ContentBuild& build, const std::string& path);

/// The bytes of the scene data file.
Bytes WriteSceneFile(RSceneData data, int32_t nameStrId);

}  // namespace Lightfoot::Cook
