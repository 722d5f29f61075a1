/*
 * Makes a texture from a block of header and raw data, and counts successes and failures.
 * CreateTexture finds the block at an offset and passes it to CreateTexture2D, which reads the
 * header and lets Fill size the texture and load the data. An error text leads to a log entry, the
 * destruction of the unfinished texture and an empty result. Answers about supported formats are
 * remembered across restarts, while the counts start again.
 */
#include "client/assets/native/rgui_textures.h"

#include <unordered_map>
#include "base/state_text.h"

#include "base/log.h"
#include "engine/graphics/graphics.h"

namespace Lightfoot {
namespace {

struct State {
    int succCount = 0;
    int failCount = 0;

    bool operator==(const State&) const = default;
};

State state;
const Base::ServiceStates::Entry entry{"RGUITextures", state};

/// What the device answered for each format asked about. Outside the state: the device is the process's, so a
/// restart asks it nothing again.
std::unordered_map<TextureFormat, bool> supportDic;

// A count above 1 means a chain and 1 means none. With 0 the header leaves it open, and there is a
// chain only if the device supports the format.
bool HasMipChain(const TextureBlockHeader& header) {
    return header.mipCount > 1 || (header.mipCount == 0 && RGUITextures::IsGraphicSupport(header.format));
}

TextureDescription Describe(const TextureBlockHeader& header) {
    TextureDescription description{header.width, header.height, header.format};
    description.isSrgb = (header.flags & TextureBlockHeader::kSrgb) != 0;
    if (HasMipChain(header)) {
        // Here 0 can only mean the full chain, whose length follows from the width and height.
        description.mipCount = header.mipCount > 0 ? header.mipCount : GetFullMipCount(header.width, header.height);
    }
    return description;
}

/// Returns why it cannot, or the empty text.
std::string Fill(Texture2D& texture, const TextureBlockHeader& header, ByteSpan data) {
    const TextureDescription description = Describe(header);
    // The sizes are compared first, so that a false header cannot make the texture allocate.
    if (description.Check().empty() && description.GetFaceSize() != data.size()) {
        return Format("the texture needs {0} bytes", description.GetFaceSize());
    }
    // A description that does not pass its own check skips the size comparison above, and the text
    // that Reinitialize returns is what gets reported.
    std::string error = texture.Reinitialize(description);
    if (error.empty() && texture.LoadRawTextureData(data)) {
        // Each flag is a bit of its own: flags 6 is kRepeat and kPointFilter together, while 0
        // gives a clamped, bilinear texture.
        texture.SetWrapMode(header.flags & TextureBlockHeader::kRepeat ? TextureWrapMode::Repeat
                                                                       : TextureWrapMode::Clamp);
        texture.SetFilterMode(header.flags & TextureBlockHeader::kPointFilter ? FilterMode::Point
                                                                              : FilterMode::Bilinear);
        // Mipmaps are not generated again, so the levels stay as the block's data gave them. The
        // texture gives up its readable copy, so this comes after the last step that writes
        // pixels.
        texture.Apply({.updateMipmaps = false, .makeNoLongerReadable = true});
    }
    return error;
}

void LogFailure(const TextureBlockHeader& header, std::string_view abName, std::string_view assetName,
                std::string_view error) {
    const bool isSrgb = (header.flags & TextureBlockHeader::kSrgb) != 0;
    Log::Error("[RguiTexture] BigBug: {0},{1}, s:{2}/{3}/{4}, {5}/{6}/{7}, mip:{8}/{9}, sRGB:{10}, {11}\n\n {12}",
               abName, assetName, header.size, header.width, header.height, header.format,
               RGUITextures::IsGraphicSupport(header.format),
               Format("{0}_{1}", header.format, isSrgb ? "SRGB" : "UNorm"), int{header.mipCount}, header.mipCount > 1,
               isSrgb, HasMipChain(header) ? "MipChain" : "None", error);
}

}  // namespace

void RGUITextures::Initialize() {
    state = {};
}

Handle<Texture2D> RGUITextures::CreateTexture(ByteSpan nativeData, int offset, std::string_view abName,
                                              std::string_view assetName) {
    ByteReader block(nativeData);
    block.Seek(block.CheckCount(offset));
    return CreateTexture2D(block, abName, assetName);
}

// The reader is a copy, so reading here does not move that of the caller.
Handle<Texture2D> RGUITextures::CreateTexture2D(ByteReader block, std::string_view abName, std::string_view assetName) {
    TextureBlockHeader header;
    ReadRecord(block, header);
    const ByteSpan data = block.ReadBytes(block.CheckCount(header.size));
    const Handle<Texture2D> texture = Object::Create<Texture2D>();
    // Neither read above is checked on the spot: the reader's failure is asked for once here,
    // before Fill sees the header or the data.
    const std::string error = block.IsFailed() ? "the block is cut short" : Fill(*texture, header, data);
    if (!error.empty()) {
        LogFailure(header, abName, assetName, error);
        ++state.failCount;
        Object::DestroyImmediate(texture);
        return nullptr;
    }
    ++state.succCount;
    return texture;
}

bool RGUITextures::IsGraphicSupport(TextureFormat format) {
    // try_emplace adds false for a format not seen before, and only then is the device asked and
    // the entry corrected.
    const auto [answer, isNew] = supportDic.try_emplace(format);
    if (isNew) {
        answer->second = GraphicsCapabilities::SupportsTextureFormat(format);
    }
    return answer->second;
}

int RGUITextures::GetSuccCount() {
    return state.succCount;
}

int RGUITextures::GetFailCount() {
    return state.failCount;
}

}  // namespace Lightfoot
