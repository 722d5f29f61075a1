#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/enum_names.h"
#include "engine/math/color.h"

namespace Vellum {

/// The numbers are those of stored textures. Raw data holds its levels from the largest down, each without padding
/// and with its bottom row first.
LIGHTFOOT_ENUM(TextureFormat, uint8_t, Alpha8 = 1, ARGB4444 = 2, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, RGB565 = 7, R16 = 9,
               DXT1 = 10, DXT5 = 12, RGBA4444 = 13, BGRA32 = 14, RHalf = 15, RGHalf = 16, RGBAHalf = 17, RFloat = 18,
               RGFloat = 19, RGBAFloat = 20, YUY2 = 21, RGB9e5Float = 22, BC6H = 24, BC7 = 25, BC4 = 26, BC5 = 27,
               DXT1Crunched = 28, DXT5Crunched = 29, PVRTC_RGB2 = 30, PVRTC_RGBA2 = 31, PVRTC_RGB4 = 32,
               PVRTC_RGBA4 = 33, ETC_RGB4 = 34, EAC_R = 41, EAC_R_SIGNED = 42, EAC_RG = 43, EAC_RG_SIGNED = 44,
               ETC2_RGB = 45, ETC2_RGBA1 = 46, ETC2_RGBA8 = 47, ASTC_RGB_4x4 = 48, ASTC_RGB_5x5 = 49, ASTC_RGB_6x6 = 50,
               ASTC_RGB_8x8 = 51, ASTC_RGB_10x10 = 52, ASTC_RGB_12x12 = 53, ASTC_RGBA_4x4 = 54, ASTC_RGBA_5x5 = 55,
               ASTC_RGBA_6x6 = 56, ASTC_RGBA_8x8 = 57, ASTC_RGBA_10x10 = 58, ASTC_RGBA_12x12 = 59, ETC_RGB4_3DS = 60,
               ETC_RGBA8_3DS = 61, RG16 = 62, R8 = 63, ETC_RGB4Crunched = 64, ETC2_RGBA8Crunched = 65,
               ASTC_HDR_4x4 = 66, ASTC_HDR_5x5 = 67, ASTC_HDR_6x6 = 68, ASTC_HDR_8x8 = 69, ASTC_HDR_10x10 = 70,
               ASTC_HDR_12x12 = 71, RG32 = 72, RGB48 = 73, RGBA64 = 74);

LIGHTFOOT_ENUM(RenderTextureFormat, uint8_t, ARGB32 = 0, Depth = 1, ARGBHalf = 2, Shadowmap = 3, RGB565 = 4,
               Default = 7, DefaultHDR = 9, RFloat = 14, RHalf = 15, R8 = 16, RGB111110Float = 22);

LIGHTFOOT_ENUM(FilterMode, uint8_t, Point = 0, Bilinear = 1, Trilinear = 2);
LIGHTFOOT_ENUM(TextureWrapMode, uint8_t, Repeat = 0, Clamp = 1, Mirror = 2);

inline constexpr int kMaxTextureSize = 16384;

/// The levels of a whole chain, down to one texel.
int GetFullMipCount(int width, int height);

/// A level's width or height.
constexpr int GetMipExtent(int extent, int level) {
    return std::max(extent >> level, 1);
}

/// The bytes of one level; 0 for a format that no device of ours can sample.
size_t GetLevelSize(TextureFormat format, int width, int height);

bool IsCompressedFormat(TextureFormat format);

/// One texel of a format with a byte, a half or a float a channel. Nothing, and false, for any other format.
std::optional<Color> DecodeTexel(TextureFormat format, const uint8_t* texel);
bool EncodeTexel(TextureFormat format, Color color, uint8_t* texel);

/// Fills the next level with the averages of this one's texels. Does nothing for a format that cannot be decoded.
void Downsample(TextureFormat format, const uint8_t* level, int width, int height, uint8_t* nextLevel);

}  // namespace Vellum
