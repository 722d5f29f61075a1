#pragma once

#include <span>

#include "base/prelude.h"

namespace Lightfoot {

/// One texture property of a material in the material table. All three are ids of the string pool.
struct MaterialTexture {
    int nameId = 0;
    int assetGuidStrId = 0;
    /// A smaller picture for distant things; below 1 when there is none.
    int assetGuidStrIdLod1 = 0;
};

/// A view of MaterialDatas' own list, which lasts until the client restarts.
using MaterialTextures = std::span<const MaterialTexture>;

}  // namespace Lightfoot
