#include "engine/graphics/resources/pixel_image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>
#include <memory>

#include "engine/graphics/resources/texture_format.h"

namespace Vellum {
namespace {

constexpr int kChannels = 4;

/// The decoder knows more formats, with less care for hostile data, so it is shown only these two.
bool IsPngOrJpeg(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text.starts_with("\x89PNG") || text.starts_with("\xFF\xD8\xFF");
}

}  // namespace

PixelImage::PixelImage(int imageWidth, int imageHeight, Color32 fill) : width(imageWidth), height(imageHeight) {
    Require(width >= 0 && height >= 0, "A picture's size cannot be negative");
    pixels.assign(static_cast<size_t>(width) * height, fill);
}

std::optional<PixelImage> PixelImage::Decode(std::span<const uint8_t> bytes) {
    if (!IsPngOrJpeg(bytes) || bytes.size() > INT_MAX) {
        return std::nullopt;
    }
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) ||
        std::max(width, height) > kMaxTextureSize) {
        return std::nullopt;
    }
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, kChannels), &stbi_image_free);
    if (!decoded) {
        return std::nullopt;
    }
    PixelImage image(width, height);
    const size_t rowBytes = static_cast<size_t>(width) * kChannels;
    for (int row = 0; row < height; ++row) {
        std::memcpy(&image.At(0, height - 1 - row), decoded.get() + row * rowBytes, rowBytes);
    }
    return image;
}

std::vector<uint8_t> PixelImage::EncodePng() const {
    std::vector<uint8_t> file;
    if (pixels.empty()) {
        return file;
    }
    const auto append = [](void* context, void* data, int size) {
        auto& bytes = *static_cast<std::vector<uint8_t>*>(context);
        bytes.insert(bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    // A file starts with the top row, so the rows are walked backwards.
    stbi_write_png_to_func(append, &file, width, height, kChannels, &pixels[IndexOf(0, height - 1)],
                           -width * kChannels);
    return file;
}

std::span<const uint8_t> PixelImage::GetBytes() const {
    return {reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)};
}

size_t PixelImage::IndexOf(int x, int y) const {
    Require(x >= 0 && x < width && y >= 0 && y < height, "The pixel lies outside the picture");
    return static_cast<size_t>(y) * width + x;
}

}  // namespace Vellum
