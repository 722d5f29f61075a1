/*
 * Maps the engine's texture and render target formats to what GL needs to store and upload them.
 * Two tables, one for each kind of format, are built on first lookup and do not change afterwards,
 * so the pointers handed out stay good until the process ends. A lookup does not ask the device
 * anything: an entry just names the extension it depends on, if there is one, and testing for it
 * is left to the caller. The filtering test is the one place that consults the running device.
 */
#include "engine/graphics/device/gl_formats.h"

#include <unordered_map>

#include "engine/graphics/device/device.h"

namespace Vellum {
namespace {

constexpr const char* kAstc = "GL_KHR_texture_compression_astc_ldr";
constexpr const char* kAstcHdr = "GL_KHR_texture_compression_astc_hdr";
constexpr const char* kBptc = "GL_EXT_texture_compression_bptc";
constexpr const char* kFloatTargets = "GL_EXT_color_buffer_float";
constexpr const char* kNorm16 = "GL_EXT_texture_norm16";
constexpr const char* kRgtc = "GL_EXT_texture_compression_rgtc";
constexpr const char* kS3tc = "GL_EXT_texture_compression_s3tc";

// Leaves the sRGB form at 0, so an uncompressed format that has one, such as kRgba8, must be
// written out in full instead.
constexpr GlFormat Plain(int bytes, GLenum internalFormat, GLenum layout, GLenum type,
                         const char* extension = nullptr) {
    return {bytes, 1, internalFormat, 0, layout, type, extension};
}

// Layout and type stay 0 because GL's compressed uploads take neither. For blocks of 4x4 texels at
// 8 bytes, an 8x8 image has four blocks and takes 32 bytes.
constexpr GlFormat Blocks(int bytes, GLenum internalFormat, GLenum srgbFormat = 0, const char* extension = nullptr) {
    return {bytes, 4, internalFormat, srgbFormat, 0, 0, extension};
}

// Several engine formats share this entry although their names order the channels differently. GL
// reads the four bytes as red, green, blue, alpha in each case.
constexpr GlFormat kRgba8{4, 1, GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE};
constexpr GlFormat kRgba4 = Plain(2, GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
constexpr GlFormat kRgb565 = Plain(2, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
constexpr GlFormat kR8 = Plain(1, GL_R8, GL_RED, GL_UNSIGNED_BYTE);

using TextureFormats = std::unordered_map<TextureFormat, GlFormat>;

/// The three families have the same six block sizes in the same order.
void AddAstcFormats(TextureFormats& formats) {
    // The order must match that of the TextureFormat members, since the loop below counts upwards
    // from the first member of each family.
    constexpr std::pair<int, GLenum> kSizes[] = {
        {4, GL_COMPRESSED_RGBA_ASTC_4x4}, {5, GL_COMPRESSED_RGBA_ASTC_5x5},    {6, GL_COMPRESSED_RGBA_ASTC_6x6},
        {8, GL_COMPRESSED_RGBA_ASTC_8x8}, {10, GL_COMPRESSED_RGBA_ASTC_10x10}, {12, GL_COMPRESSED_RGBA_ASTC_12x12}};
    // GL numbers the sRGB names in the same order as the linear ones, so one distance serves all
    // six sizes.
    constexpr GLenum kToSrgb = GL_COMPRESSED_SRGB8_ALPHA8_ASTC_4x4 - GL_COMPRESSED_RGBA_ASTC_4x4;
    // An ASTC block takes 16 bytes whatever its side, so 4x4 comes to 8 bits per texel and 8x8 to
    // 2.
    constexpr int kBlockBytes = 16;
    for (TextureFormat first :
         {TextureFormat::ASTC_RGB_4x4, TextureFormat::ASTC_RGBA_4x4, TextureFormat::ASTC_HDR_4x4}) {
        const bool isHdr = first == TextureFormat::ASTC_HDR_4x4;
        // With 4x4 as the first member, 5x5 is first + 1 and 12x12 is first + 5. A member inserted
        // between them in the enum would shift the later sizes onto wrong entries.
        int number = static_cast<int>(first);
        for (const auto& [side, name] : kSizes) {
            // All three families use the same GL names. HDR differs only in having no sRGB form
            // and in the extension it asks for.
            formats[static_cast<TextureFormat>(number++)] = {
                kBlockBytes, side, name, isHdr ? 0 : name + kToSrgb, 0, 0, isHdr ? kAstcHdr : kAstc};
        }
    }
}

TextureFormats MakeTextureFormats() {
    using enum TextureFormat;
    // Half and full float formats name no extension here, as sampling them is core. The render
    // target table has its own entries for them, because drawing into them does need one.
    TextureFormats formats = {
        {Alpha8, kR8},
        {R8, kR8},
        {ARGB4444, kRgba4},
        {RGBA4444, kRgba4},
        {RGBA32, kRgba8},
        {ARGB32, kRgba8},
        {BGRA32, kRgba8},
        {RGB565, kRgb565},
        {RGB24, {3, 1, GL_RGB8, GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE}},
        {RG16, Plain(2, GL_RG8, GL_RG, GL_UNSIGNED_BYTE)},
        {R16, Plain(2, GL_R16_EXT, GL_RED, GL_UNSIGNED_SHORT, kNorm16)},
        {RG32, Plain(4, GL_RG16_EXT, GL_RG, GL_UNSIGNED_SHORT, kNorm16)},
        {RGB48, Plain(6, GL_RGB16_EXT, GL_RGB, GL_UNSIGNED_SHORT, kNorm16)},
        {RGBA64, Plain(8, GL_RGBA16_EXT, GL_RGBA, GL_UNSIGNED_SHORT, kNorm16)},
        {RHalf, Plain(2, GL_R16F, GL_RED, GL_HALF_FLOAT)},
        {RGHalf, Plain(4, GL_RG16F, GL_RG, GL_HALF_FLOAT)},
        {RGBAHalf, Plain(8, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT)},
        {RFloat, Plain(4, GL_R32F, GL_RED, GL_FLOAT)},
        {RGFloat, Plain(8, GL_RG32F, GL_RG, GL_FLOAT)},
        {RGBAFloat, Plain(16, GL_RGBA32F, GL_RGBA, GL_FLOAT)},
        {RGB9e5Float, Plain(4, GL_RGB9_E5, GL_RGB, GL_UNSIGNED_INT_5_9_9_9_REV)},
        {DXT1, Blocks(8, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, kS3tc)},
        {DXT5, Blocks(16, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, kS3tc)},
        {BC4, Blocks(8, GL_COMPRESSED_RED_RGTC1_EXT, 0, kRgtc)},
        {BC5, Blocks(16, GL_COMPRESSED_RED_GREEN_RGTC2_EXT, 0, kRgtc)},
        {BC6H, Blocks(16, GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT_EXT, 0, kBptc)},
        {BC7, Blocks(16, GL_COMPRESSED_RGBA_BPTC_UNORM_EXT, GL_COMPRESSED_SRGB_ALPHA_BPTC_UNORM_EXT, kBptc)},
        {ETC_RGB4, Blocks(8, GL_COMPRESSED_RGB8_ETC2, GL_COMPRESSED_SRGB8_ETC2)},
        {ETC2_RGB, Blocks(8, GL_COMPRESSED_RGB8_ETC2, GL_COMPRESSED_SRGB8_ETC2)},
        {ETC2_RGBA1,
         Blocks(8, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, GL_COMPRESSED_SRGB8_PUNCHTHROUGH_ALPHA1_ETC2)},
        {ETC2_RGBA8, Blocks(16, GL_COMPRESSED_RGBA8_ETC2_EAC, GL_COMPRESSED_SRGB8_ALPHA8_ETC2_EAC)},
        {EAC_R, Blocks(8, GL_COMPRESSED_R11_EAC)},
        {EAC_R_SIGNED, Blocks(8, GL_COMPRESSED_SIGNED_R11_EAC)},
        {EAC_RG, Blocks(16, GL_COMPRESSED_RG11_EAC)},
        {EAC_RG_SIGNED, Blocks(16, GL_COMPRESSED_SIGNED_RG11_EAC)},
    };
    AddAstcFormats(formats);
    return formats;
}

// Null when the format is not listed. The pointer leads into the map itself, so the map must
// outlive it, and a temporary must not be passed.
template <class Format>
const GlFormat* Find(const std::unordered_map<Format, GlFormat>& formats, Format format) {
    const auto found = formats.find(format);
    return found == formats.end() ? nullptr : &found->second;
}

}  // namespace

const GlFormat* FindGlFormat(TextureFormat format) {
    static const TextureFormats formats = MakeTextureFormats();
    return Find(formats, format);
}

const GlFormat* FindGlFormat(RenderTextureFormat format) {
    using enum RenderTextureFormat;
    // Depth and Shadowmap share this: 24 bits of depth and 8 of stencil make the 4 bytes.
    constexpr GlFormat kDepth = Plain(4, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8);
    constexpr GlFormat kRgbaHalf = Plain(8, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, kFloatTargets);
    static const std::unordered_map<RenderTextureFormat, GlFormat> formats = {
        {ARGB32, kRgba8},
        {Default, kRgba8},
        {Depth, kDepth},
        {Shadowmap, kDepth},
        {ARGBHalf, kRgbaHalf},
        {DefaultHDR, kRgbaHalf},
        {RGB565, kRgb565},
        {R8, kR8},
        {RFloat, Plain(4, GL_R32F, GL_RED, GL_FLOAT, kFloatTargets)},
        {RHalf, Plain(2, GL_R16F, GL_RED, GL_HALF_FLOAT, kFloatTargets)},
        {RGB111110Float, Plain(4, GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV, kFloatTargets)},
    };
    return Find(formats, format);
}

bool IsFilterableFormat(const GlFormat& format) {
    // A depth texture that is read without comparison must use nearest filtering in GL ES, or it
    // counts as incomplete.
    if (format.layout == GL_DEPTH_STENCIL) {
        return false;
    }
    // Only 32-bit floats depend on the extension. Half floats and RGB9e5 have other types, and
    // compressed formats have type 0, so they pass without asking the device.
    return format.type != GL_FLOAT || Device::HasExtension("GL_OES_texture_float_linear");
}

}  // namespace Vellum
