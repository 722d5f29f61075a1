/*
 * Decodes ASTC blocks into RGBA32 texels with the astcenc library. DecodeAstc checks the input,
 * makes one decoder for the whole texture and runs DecodeLevel on each level of each face. The
 * data is read and written in the same order, with all levels of one face before the next face. A
 * failure at any step gives no result rather than a partial one. The decoder belongs to the single
 * call, so calls on different threads share none.
 */
#include "engine/graphics/resources/astc_blocks.h"

#include <astcenc.h>

#include <memory>

#include "engine/graphics/device/gl_formats.h"

namespace Vellum {
namespace {

constexpr size_t kRgba32Bytes = 4;
/// A decoder needs no search, so its effort does not matter.
const float kDecodingEffort = ASTCENC_PRE_FASTEST;

struct ContextDeleter {
    void operator()(astcenc_context* context) const { astcenc_context_free(context); }
};
using Context = std::unique_ptr<astcenc_context, ContextDeleter>;

/// sRGB blocks end their decoding at 8 bits a channel and plain ones at 16, as the device does it.
Context MakeDecoder(int blockSide, bool isSrgb) {
    astcenc_config config{};
    const astcenc_profile profile = isSrgb ? ASTCENC_PRF_LDR_SRGB : ASTCENC_PRF_LDR;
    // One side serves for both width and height, so only square blocks are handled, and the depth
    // of 1 makes them flat.
    if (astcenc_config_init(profile, blockSide, blockSide, 1, kDecodingEffort, ASTCENC_FLG_DECOMPRESS_ONLY, &config) !=
        ASTCENC_SUCCESS) {
        return nullptr;
    }
    astcenc_context* context = nullptr;
    return astcenc_context_alloc(&config, 1, &context) == ASTCENC_SUCCESS ? Context(context) : nullptr;
}

bool DecodeLevel(astcenc_context* context, ByteSpan blocks, int width, int height, uint8_t* texels) {
    void* slices[] = {texels};
    astcenc_image image{static_cast<unsigned>(width), static_cast<unsigned>(height), 1, ASTCENC_TYPE_U8, slices};
    constexpr astcenc_swizzle kAsStored{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
    const bool isDecoded =
        astcenc_decompress_image(context, blocks.data(), blocks.size(), &image, &kAsStored, 0) == ASTCENC_SUCCESS;
    // The library needs this before the same context can decode another image, so it runs after a
    // failure as well.
    astcenc_decompress_reset(context);
    return isDecoded;
}

}  // namespace

bool IsAstcFormat(TextureFormat format) {
    // Relies on the ASTC formats having consecutive values, from RGB 4x4 to RGBA 12x12.
    return format >= TextureFormat::ASTC_RGB_4x4 && format <= TextureFormat::ASTC_RGBA_12x12;
}

std::optional<Bytes> DecodeAstc(const TextureDescription& description, int faceCount, ByteSpan blocks) {
    // The later steps rest on these tests: the format lookup below is used without a null check,
    // and the exact size keeps every level's slice inside `blocks`.
    if (!IsAstcFormat(description.format) || !description.Check().empty() ||
        blocks.size() != description.GetFaceSize() * faceCount) {
        return std::nullopt;
    }
    const Context context = MakeDecoder(FindGlFormat(description.format)->blockSide, description.isSrgb);
    if (!context) {
        return std::nullopt;
    }
    TextureDescription decoded = description;
    // Only the format changes, so the face size now counts the same levels at four bytes a texel.
    decoded.format = TextureFormat::RGBA32;
    Bytes texels(decoded.GetFaceSize() * faceCount);
    uint8_t* output = texels.data();
    for (int face = 0; face < faceCount; ++face) {
        for (int level = 0; level < description.mipCount; ++level) {
            const size_t size = description.GetSizeOfLevel(level);
            const int width = GetMipExtent(description.width, level);
            const int height = GetMipExtent(description.height, level);
            if (!DecodeLevel(context.get(), blocks.first(size), width, height, output)) {
                return std::nullopt;
            }
            // Input and output advance by different amounts. An 8 x 8 level in 4 x 4 blocks takes
            // four blocks of 16 bytes, so 64 bytes are read and 256 written.
            blocks = blocks.subspan(size);
            output += static_cast<size_t>(width) * height * kRgba32Bytes;
        }
    }
    return texels;
}

}  // namespace Vellum
