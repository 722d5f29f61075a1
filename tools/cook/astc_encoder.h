#pragma once

#include "engine/graphics/resources/texture_data.h"

namespace Lightfoot::Cook {

/// Encodes every level of RGBA32 texture data into one of the ASTC formats, a level at a time on up to all cores. The
/// fields beside the data stay as they are. Throws for data that is not RGBA32 or a format that is not ASTC.
TextureData EncodeAstc(const TextureData& texture, TextureFormat format);

}  // namespace Lightfoot::Cook
