#pragma once

#include "engine/graphics/device/gl.h"
#include "engine/graphics/resources/texture_format.h"

namespace Vellum {

/// How a format is laid out, and what the device calls it.
struct GlFormat {
    /// The bytes of a block of blockSide x blockSide texels. Plain formats have blocks of one texel.
    int blockBytes = 0;
    int blockSide = 1;
    GLenum internalFormat = 0;
    /// 0 where the format has no sRGB form.
    GLenum srgbFormat = 0;
    GLenum layout = 0;
    GLenum type = 0;
    /// What the device must offer to sample it, or to draw into it.
    const char* extension = nullptr;
};

/// Null for a format that no device of ours can sample.
const GlFormat* FindGlFormat(TextureFormat format);
const GlFormat* FindGlFormat(RenderTextureFormat format);

/// Whether the running device can blend between texels of that format.
bool IsFilterableFormat(const GlFormat& format);

}  // namespace Vellum
