#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace Vellum {

/// A picture in main memory, bottom row first. Any thread.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    PixelImage() = default;
    PixelImage(int imageWidth, int imageHeight, Color32 fill = {});

    /// Reads PNG or JPEG. Nothing for any other data, for a damaged file, and for a picture too large for a texture.
    static std::optional<PixelImage> Decode(std::span<const uint8_t> bytes);
    /// When it gives nothing, `fault` says why, as in "the checksum of its IDAT chunk is wrong".
    static std::optional<PixelImage> Decode(std::span<const uint8_t> bytes, std::string& fault);
    std::vector<uint8_t> EncodePng() const;

    /// Throw outside the picture.
    Color32& At(int x, int y) { return pixels[IndexOf(x, y)]; }
    Color32 At(int x, int y) const { return pixels[IndexOf(x, y)]; }

    /// The pixels as RGBA32 data.
    std::span<const uint8_t> GetBytes() const;

private:
    size_t IndexOf(int x, int y) const;
};

}  // namespace Vellum
