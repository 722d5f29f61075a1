/*
 * Measures texture levels in bytes and converts texels between stored bytes and colours. Sizes
 * rest on the block side and block bytes that FindGlFormat knows, while conversion rests on the
 * channel table in GetTexelLayout, so a format can have a size and still not be convertible.
 * Decoding, encoding and downsampling all walk a texel's channels by that table and leave the
 * number format to ReadChannel and WriteChannel.
 */
#include "engine/graphics/resources/texture_format.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "engine/graphics/device/gl_formats.h"

namespace Vellum {
namespace {

// A letter's position here is its index in Color, so 'b' stands for component 2.
constexpr std::string_view kChannelNames = "rgba";

/// The channels of a texel in memory order, and the bytes of each. No channels for packed and compressed formats.
struct TexelLayout {
    std::string_view channels;
    size_t channelBytes = 1;
};

TexelLayout GetTexelLayout(TextureFormat format) {
    using enum TextureFormat;
    // A new entry makes a format readable, writable and able to have its mipmaps made, all at
    // once. The letters must be in memory order and come from kChannelNames.
    static const std::unordered_map<TextureFormat, TexelLayout> layouts = {
        {Alpha8, {"a"}},         {R8, {"r"}},        {RG16, {"rg"}},       {RGB24, {"rgb"}},
        {RGBA32, {"rgba"}},      {ARGB32, {"argb"}}, {BGRA32, {"bgra"}},   {RHalf, {"r", 2}},
        {RGHalf, {"rg", 2}},     {RFloat, {"r", 4}}, {RGFloat, {"rg", 4}}, {RGBAHalf, {"rgba", 2}},
        {RGBAFloat, {"rgba", 4}}};
    const auto found = layouts.find(format);
    // An absent format gets a layout without channels, which the callers take as "cannot be
    // converted".
    return found == layouts.end() ? TexelLayout{} : found->second;
}

// The size alone picks the type: 4 bytes are a float, 2 a half, and anything else a byte scaled to
// a fraction. Copying with memcpy lets a texel start at any address.
float ReadChannel(const uint8_t* bytes, size_t size) {
    if (size == sizeof(float)) {
        float value = 0.0f;
        std::memcpy(&value, bytes, size);
        return value;
    }
    if (size == sizeof(uint16_t)) {
        uint16_t half = 0;
        std::memcpy(&half, bytes, size);
        return HalfToFloat(half);
    }
    return *bytes / kFullChannel;
}

// Floats are stored as they are. A byte is converted as the red of a Color32, so it comes out the
// same as in a whole colour.
void WriteChannel(uint8_t* bytes, size_t size, float value) {
    if (size == sizeof(float)) {
        std::memcpy(bytes, &value, size);
    } else if (size == sizeof(uint16_t)) {
        const uint16_t half = FloatToHalf(value);
        std::memcpy(bytes, &half, size);
    } else {
        *bytes = ToColor32({value, 0.0f, 0.0f}).r;
    }
}

}  // namespace

int GetFullMipCount(int width, int height) {
    // The bit width counts the halvings down to 1: both 256 and 300 need 9 bits and so have 9
    // levels. The 1 in the list gives an empty size one level.
    return std::bit_width(static_cast<unsigned>(std::max({width, height, 1})));
}

size_t GetLevelSize(TextureFormat format, int width, int height) {
    const GlFormat* layout = FindGlFormat(format);
    if (layout == nullptr) {
        return 0;
    }
    // Rounds up to whole blocks: 10 texels in blocks of 4 take 3, and 0 texels take none. Counting
    // in size_t matters, since 16384 x 16384 texels of 8 bytes are already more than an int can
    // hold.
    const auto blocks = [&](int extent) -> size_t { return (extent + layout->blockSide - 1) / layout->blockSide; };
    return blocks(width) * blocks(height) * layout->blockBytes;
}

bool IsCompressedFormat(TextureFormat format) {
    const GlFormat* layout = FindGlFormat(format);
    return layout != nullptr && layout->blockSide > 1;
}

std::optional<Color> DecodeTexel(TextureFormat format, const uint8_t* texel) {
    const TexelLayout layout = GetTexelLayout(format);
    if (layout.channels.empty()) {
        return std::nullopt;
    }
    // Channels that the format lacks keep this starting colour, so an R8 texel changes only the
    // red of black.
    Color color = format == TextureFormat::Alpha8 ? Color::kWhite : Color::kBlack;
    for (char channel : layout.channels) {
        // For ARGB32 the first byte is 'a' and lands in component 3, the next is 'r' and lands in
        // component 0.
        color[static_cast<int>(kChannelNames.find(channel))] = ReadChannel(texel, layout.channelBytes);
        texel += layout.channelBytes;
    }
    return color;
}

bool EncodeTexel(TextureFormat format, Color color, uint8_t* texel) {
    const TexelLayout layout = GetTexelLayout(format);
    for (char channel : layout.channels) {
        WriteChannel(texel, layout.channelBytes, color[static_cast<int>(kChannelNames.find(channel))]);
        texel += layout.channelBytes;
    }
    return !layout.channels.empty();
}

// The next level must have room for half of each extent, rounded down but at least 1. Without
// channels the inner loop never runs, and nothing is written.
void Downsample(TextureFormat format, const uint8_t* level, int width, int height, uint8_t* nextLevel) {
    const TexelLayout layout = GetTexelLayout(format);
    const size_t size = layout.channelBytes;
    const size_t channelCount = layout.channels.size();
    const auto read = [&](int x, int y, size_t channel) {
        // Clamping repeats the last row or column where a level is one texel thin: a 4 x 1 level
        // averages its only row with itself and gives 2 x 1.
        const size_t texel = static_cast<size_t>(std::min(y, height - 1)) * width + std::min(x, width - 1);
        return ReadChannel(level + (texel * channelCount + channel) * size, size);
    };
    for (int y = 0; y < GetMipExtent(height, 1) * 2; y += 2) {
        for (int x = 0; x < GetMipExtent(width, 1) * 2; x += 2) {
            for (size_t channel = 0; channel < channelCount; ++channel) {
                // Channels are averaged in memory order, one by one, so their letters do not
                // matter here.
                const float lower = read(x, y, channel) + read(x + 1, y, channel);
                const float upper = read(x, y + 1, channel) + read(x + 1, y + 1, channel);
                WriteChannel(nextLevel, size, (lower + upper) / 4.0f);
                nextLevel += size;
            }
        }
    }
}

}  // namespace Vellum
