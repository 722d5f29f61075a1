#include "engine/graphics/resources/pixel_image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>
#include <memory>

#include "base/byte_reader.h"
#include "engine/graphics/resources/texture_format.h"

namespace Vellum {
namespace {

constexpr int kChannels = 4;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

/// The decoder knows more formats, with less care for hostile data, so it is shown only these two.
bool IsPngOrJpeg(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text.starts_with("\x89PNG") || text.starts_with("\xFF\xD8\xFF");
}

uint32_t ReadBigEndian(ByteReader& reader) {
    return __builtin_bswap32(reader.Read<uint32_t>());
}

/// A PNG's header and its compressed rows, from all its data chunks.
struct PngParts {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 0;
    uint8_t colorType = 0;
    bool isInterlaced = false;
    /// Files made for one maker's phones leave the header and checksum out of the compressed stream.
    bool isRawDeflate = false;
    Bytes compressed;
};

std::optional<PngParts> ReadPngParts(std::span<const uint8_t> bytes) {
    constexpr uint32_t kIhdr = 0x49484452;
    constexpr uint32_t kIdat = 0x49444154;
    constexpr uint32_t kIend = 0x49454E44;
    constexpr uint32_t kCgbi = 0x43674249;
    ByteReader reader(bytes);
    if (reader.ReadText(kPngSignature.size()) != kPngSignature) {
        return std::nullopt;
    }
    PngParts parts;
    bool hasHeader = false;
    while (!reader.IsFailed()) {
        const uint32_t length = ReadBigEndian(reader);
        const uint32_t type = ReadBigEndian(reader);
        ByteReader chunk = reader.ReadRange(length);
        reader.Skip(sizeof(uint32_t));  // The checksum, which the decoder does not check either.
        if (type == kIend) {
            break;
        }
        if (type == kCgbi) {
            parts.isRawDeflate = true;
        } else if (type == kIhdr) {
            parts.width = ReadBigEndian(chunk);
            parts.height = ReadBigEndian(chunk);
            parts.bitDepth = chunk.Read<uint8_t>();
            parts.colorType = chunk.Read<uint8_t>();
            chunk.Skip(2);  // The compression and filter methods, of which there is one each.
            parts.isInterlaced = chunk.Read<uint8_t>() != 0;
            hasHeader = !chunk.IsFailed();
        } else if (type == kIdat) {
            const ByteSpan data = chunk.ReadBytes(length);
            parts.compressed.insert(parts.compressed.end(), data.begin(), data.end());
        }
    }
    return hasHeader && !reader.IsFailed() ? std::optional(std::move(parts)) : std::nullopt;
}

/// What the rows of a pass of that many pixels take once inflated: a filter byte each, and the packed pixels.
uint64_t GetPassSize(const PngParts& png, uint64_t width, uint64_t height) {
    constexpr uint8_t kChannelsByColorType[] = {1, 0, 3, 1, 2, 0, 4};
    const uint64_t channels = png.colorType < std::size(kChannelsByColorType) ? kChannelsByColorType[png.colorType] : 0;
    return width == 0 || height == 0 ? 0 : height * (1 + (width * channels * png.bitDepth + 7) / 8);
}

/// Of all rows, in the seven passes of an interlaced file.
uint64_t GetInflatedSize(const PngParts& png) {
    struct Pass {
        uint32_t x, y, stepX, stepY;
    };
    constexpr Pass kPasses[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    if (!png.isInterlaced) {
        return GetPassSize(png, png.width, png.height);
    }
    uint64_t size = 0;
    for (const Pass& pass : kPasses) {
        const auto count = [](uint32_t extent, uint32_t first, uint32_t step) {
            return extent > first ? (extent - first + step - 1) / step : 0;
        };
        size += GetPassSize(png, count(png.width, pass.x, pass.stepX), count(png.height, pass.y, pass.stepY));
    }
    return size;
}

/// The decoder grows its buffer for as long as the compressed rows go on, so rows that inflate a thousandfold would
/// take gigabytes before it refused them. They are inflated here first, into no more room than the header's size
/// needs. Some files in use carry a little more than their rows, so as much again is allowed; room that is not
/// written to takes no memory.
bool HasRowsForItsSize(std::span<const uint8_t> bytes) {
    constexpr uint64_t kRoomPerNeededByte = 2;
    const std::optional<PngParts> png = ReadPngParts(bytes);
    if (!png) {
        return false;
    }
    const uint64_t needed = GetInflatedSize(*png);
    if (needed == 0 || needed > INT_MAX || png->compressed.size() > INT_MAX) {
        return false;
    }
    const uint64_t room = std::min<uint64_t>(kRoomPerNeededByte * needed, INT_MAX);
    const auto rows = std::make_unique_for_overwrite<char[]>(room);
    const auto* compressed = reinterpret_cast<const char*>(png->compressed.data());
    const int size = static_cast<int>(png->compressed.size());
    const int inflated = png->isRawDeflate
                             ? stbi_zlib_decode_noheader_buffer(rows.get(), static_cast<int>(room), compressed, size)
                             : stbi_zlib_decode_buffer(rows.get(), static_cast<int>(room), compressed, size);
    return inflated >= 0;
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
    if (AsText(bytes).starts_with(kPngSignature) && !HasRowsForItsSize(bytes)) {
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
