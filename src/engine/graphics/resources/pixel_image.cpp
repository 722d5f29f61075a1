#include "engine/graphics/resources/pixel_image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>

#include "base/byte_reader.h"
#include "base/digest.h"
#include "base/format.h"
#include "engine/graphics/resources/texture_format.h"

namespace Vellum {
namespace {

constexpr int kChannels = 4;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";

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

/// "its IDAT chunk", or less where the type is not the four letters that it should be.
std::string NameChunk(uint32_t type) {
    std::string letters;
    for (const int shift : {24, 16, 8, 0}) {
        letters.push_back(static_cast<char>((type >> shift) & 0xFF));
    }
    const bool isLetters =
        std::ranges::all_of(letters, [](char letter) { return std::isalpha(static_cast<unsigned char>(letter)) != 0; });
    return isLetters ? Format("its {0} chunk", letters) : "one of its chunks";
}

/// The bit depths that each colour type allows, one bit for each depth.
uint32_t GetAllowedDepths(uint8_t colorType) {
    constexpr uint32_t kOneToSixteen = 1 << 1 | 1 << 2 | 1 << 4 | 1 << 8 | 1 << 16;
    constexpr uint32_t kEightOrSixteen = 1 << 8 | 1 << 16;
    constexpr uint32_t kOneToEight = 1 << 1 | 1 << 2 | 1 << 4 | 1 << 8;
    constexpr uint32_t kByColorType[] = {kOneToSixteen,   0, kEightOrSixteen, kOneToEight,
                                         kEightOrSixteen, 0, kEightOrSixteen};
    return colorType < std::size(kByColorType) ? kByColorType[colorType] : 0;
}

/// Empty when the header's numbers are ones that PNG has.
std::string CheckHeader(ByteReader chunk, PngParts& parts) {
    constexpr size_t kHeaderSize = 13;
    const size_t size = chunk.GetSize();
    parts.width = ReadBigEndian(chunk);
    parts.height = ReadBigEndian(chunk);
    parts.bitDepth = chunk.Read<uint8_t>();
    parts.colorType = chunk.Read<uint8_t>();
    const auto compression = chunk.Read<uint8_t>();
    const auto filter = chunk.Read<uint8_t>();
    const auto interlace = chunk.Read<uint8_t>();
    parts.isInterlaced = interlace != 0;
    if (size != kHeaderSize) {
        return Format("its header is {0} bytes long, where PNG has {1}", size, kHeaderSize);
    }
    if (parts.width == 0 || parts.height == 0) {
        return Format("its header gives a size of {0} x {1} pixels", parts.width, parts.height);
    }
    if (parts.bitDepth > 16 || (GetAllowedDepths(parts.colorType) >> parts.bitDepth & 1) == 0) {
        return Format("its header gives colour type {0} with {1} bits, which PNG does not have", int{parts.colorType},
                      int{parts.bitDepth});
    }
    if (compression != 0 || filter != 0 || interlace > 1) {
        return "its header names a compression, filter or interlace method that PNG does not have";
    }
    return {};
}

/// Walks the chunks up to the last, checking each one's checksum. Empty when the file is whole.
std::string ReadPngParts(std::span<const uint8_t> bytes, PngParts& parts) {
    constexpr uint32_t kIhdr = 0x49484452;
    constexpr uint32_t kIdat = 0x49444154;
    constexpr uint32_t kIend = 0x49454E44;
    constexpr uint32_t kCgbi = 0x43674249;
    constexpr size_t kFramingSize = 3 * sizeof(uint32_t);
    ByteReader reader(bytes);
    if (reader.ReadText(kPngSignature.size()) != kPngSignature) {
        return "its PNG signature is damaged";
    }
    bool hasHeader = false;
    bool hasData = false;
    for (;;) {
        if (reader.GetRemaining() < kFramingSize) {
            return "it is cut short before its last chunk (IEND)";
        }
        const uint32_t length = ReadBigEndian(reader);
        const size_t typeStart = reader.GetPosition();
        const uint32_t type = ReadBigEndian(reader);
        ByteReader chunk = reader.ReadRange(length);
        const uint32_t checksum = ReadBigEndian(reader);
        if (reader.IsFailed()) {
            return Format("{0} is cut short", NameChunk(type));
        }
        // The checksum covers the type and the data.
        if (checksum != Crc32(bytes.subspan(typeStart, sizeof(uint32_t) + length))) {
            return Format("the checksum of {0} is wrong", NameChunk(type));
        }
        if (type == kIend) {
            break;
        }
        if (!hasHeader && type != kIhdr && type != kCgbi) {
            return "its first chunk is not its header (IHDR)";
        }
        if (type == kCgbi) {
            parts.isRawDeflate = true;
        } else if (type == kIhdr) {
            if (std::string fault = CheckHeader(chunk, parts); !fault.empty()) {
                return fault;
            }
            hasHeader = true;
        } else if (type == kIdat) {
            const ByteSpan data = chunk.ReadBytes(length);
            parts.compressed.insert(parts.compressed.end(), data.begin(), data.end());
            hasData = true;
        }
    }
    if (!hasHeader) {
        return "it has no header (IHDR)";
    }
    return hasData ? std::string() : "it has no image data (IDAT)";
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
/// written to takes no memory. Empty when the rows are as many as the size needs.
std::string CheckRows(const PngParts& png) {
    constexpr uint64_t kRoomPerNeededByte = 2;
    const uint64_t needed = GetInflatedSize(png);
    if (needed > INT_MAX || png.compressed.size() > INT_MAX) {
        return "its rows would take more than 2 GB";
    }
    const uint64_t room = std::min<uint64_t>(kRoomPerNeededByte * needed, INT_MAX);
    const auto rows = std::make_unique_for_overwrite<char[]>(room);
    const auto* compressed = reinterpret_cast<const char*>(png.compressed.data());
    const int size = static_cast<int>(png.compressed.size());
    const int inflated = png.isRawDeflate
                             ? stbi_zlib_decode_noheader_buffer(rows.get(), static_cast<int>(room), compressed, size)
                             : stbi_zlib_decode_buffer(rows.get(), static_cast<int>(room), compressed, size);
    if (inflated < 0 && std::string_view(stbi_failure_reason()) == "output buffer limit") {
        return Format("its rows inflate to more than twice the {0} bytes that its size needs", needed);
    }
    if (inflated < 0) {
        return Format("its compressed rows are damaged ({0})", stbi_failure_reason());
    }
    if (std::cmp_less(inflated, needed)) {
        return Format("its rows are cut short: they inflate to {0} of the {1} bytes that its size needs", inflated,
                      needed);
    }
    return {};
}

/// Empty when the decoder may be given the file.
std::string CheckPng(std::span<const uint8_t> bytes) {
    PngParts png;
    if (std::string fault = ReadPngParts(bytes, png); !fault.empty()) {
        return fault;
    }
    if (std::max(png.width, png.height) > static_cast<uint32_t>(kMaxTextureSize)) {
        return Format("it is {0} x {1} pixels, and a texture is at most {2} on a side", png.width, png.height,
                      kMaxTextureSize);
    }
    return CheckRows(png);
}

std::string CheckJpeg(std::span<const uint8_t> bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels)) {
        return Format("its JPEG header is damaged ({0})", stbi_failure_reason());
    }
    if (std::max(width, height) > kMaxTextureSize) {
        return Format("it is {0} x {1} pixels, and a texture is at most {2} on a side", width, height, kMaxTextureSize);
    }
    return {};
}

}  // namespace

PixelImage::PixelImage(int imageWidth, int imageHeight, Color32 fill) : width(imageWidth), height(imageHeight) {
    Require(width >= 0 && height >= 0, "A picture's size cannot be negative");
    pixels.assign(static_cast<size_t>(width) * height, fill);
}

std::optional<PixelImage> PixelImage::Decode(std::span<const uint8_t> bytes) {
    std::string fault;
    return Decode(bytes, fault);
}

std::optional<PixelImage> PixelImage::Decode(std::span<const uint8_t> bytes, std::string& fault) {
    const std::string_view text = AsText(bytes);
    // The decoder knows more formats, with less care for hostile data, so it is shown only these two.
    if (bytes.size() > INT_MAX) {
        fault = "it is larger than 2 GB";
    } else if (text.starts_with("\x89PNG")) {
        fault = CheckPng(bytes);
    } else if (text.starts_with(kJpegSignature)) {
        fault = CheckJpeg(bytes);
    } else {
        fault = "it is neither a PNG nor a JPEG file";
    }
    if (!fault.empty()) {
        return std::nullopt;
    }
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, kChannels), &stbi_image_free);
    if (!decoded) {
        fault = Format("its data is damaged ({0})", stbi_failure_reason());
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
