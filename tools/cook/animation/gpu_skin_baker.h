#pragma once

#include "cook/animation/gltf_tree.h"
#include "cook/import_context.h"

namespace Lightfoot::Cook {

/// Bakes the clips of a model with one skin into the assets "boneTexture" and "gpuSkin", and returns the second: the
/// controller. `options` is the model's option "gpuSkin".
AssetReference BakeGpuSkin(ImportContext& context, const GltfFile& file, const GltfTree& tree,
                           const FieldValue& options);

}  // namespace Lightfoot::Cook
