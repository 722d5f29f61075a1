#pragma once

#include <string_view>

#include "base/record_archive.h"
#include "engine/graphics/resources/texture.h"

namespace Lightfoot {

/// What precedes the raw data of a texture block.
struct TextureBlockHeader {
    enum Flag : uint8_t { kSrgb = 1, kRepeat = 2, kPointFilter = 4 };

    int32_t size = 0;
    int16_t width = 0;
    int16_t height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    uint8_t mipCount = 1;
    uint8_t flags = 0;
};

template <class Archive>
void Fields(Archive& archive, TextureBlockHeader& header) {
    archive.Value("size", header.size);
    archive.Value("width", header.width);
    archive.Value("height", header.height);
    archive.Value("format", header.format);
    archive.Value("mipCount", header.mipCount);
    archive.Value("flags", header.flags);
}

/// Makes textures from texture blocks, whose data is what the device reads. Main thread only.
class RGUITextures {
public:
    /// Both reset the counts.
    static void Initialize();
    static void OnGameStop() { Initialize(); }

    /// Both log a block that makes no texture, and return none. The names serve only that message.
    static Handle<Texture2D> CreateTexture(ByteSpan nativeData, int offset, std::string_view abName,
                                           std::string_view assetName);
    static Handle<Texture2D> CreateTexture2D(ByteReader block, std::string_view abName, std::string_view assetName);

    static bool IsGraphicSupport(TextureFormat format);

    static int GetSuccCount();
    static int GetFailCount();
};

}  // namespace Lightfoot
