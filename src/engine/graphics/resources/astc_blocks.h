#pragma once

#include <optional>

#include "base/bytes.h"
#include "engine/graphics/resources/texture_data.h"

// ASTC of 8 bits a channel, as the cooker writes it: any thread may call these.

namespace Vellum {

/// The formats of 48 to 59: RGB and RGBA, in blocks of 4 x 4 to 12 x 12 texels.
bool IsAstcFormat(TextureFormat format);

/// The RGBA32 texels of every level of every face of ASTC data that fits its description. Nothing when the
/// description is not of ASTC, or the data does not fit it.
std::optional<Bytes> DecodeAstc(const TextureDescription& description, int faceCount, ByteSpan blocks);

}  // namespace Vellum
