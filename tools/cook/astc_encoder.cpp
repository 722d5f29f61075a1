#include "cook/astc_encoder.h"

#include <astcenc.h>

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "cook/parallel.h"
#include "engine/graphics/device/gl_formats.h"
#include "engine/graphics/resources/astc_blocks.h"

namespace Lightfoot::Cook {
namespace {

/// The encoder's fast preset: a model's pictures are many and large, and the slower presets search more of the block
/// modes for a little more quality at several times the time.
const float kEffort = ASTCENC_PRE_FAST;
constexpr size_t kRgba32Bytes = 4;

/// A thread costs about as much to start as a few blocks take to encode, so a level is given one for each this many
/// blocks, and at most one a core.
constexpr size_t kBlocksPerThread = 256;

struct ContextDeleter {
    void operator()(astcenc_context* context) const { astcenc_context_free(context); }
};
using Encoder = std::unique_ptr<astcenc_context, ContextDeleter>;

unsigned CountCores() {
    return std::max(std::thread::hardware_concurrency(), 1u);
}

Encoder MakeEncoder(TextureFormat format, bool isSrgb) {
    const int side = FindGlFormat(format)->blockSide;
    astcenc_config config{};
    const astcenc_profile profile = isSrgb ? ASTCENC_PRF_LDR_SRGB : ASTCENC_PRF_LDR;
    Require(astcenc_config_init(profile, side, side, 1, kEffort, 0, &config) == ASTCENC_SUCCESS,
            "The ASTC encoder refuses its settings");
    astcenc_context* context = nullptr;
    Require(astcenc_context_alloc(&config, CountCores(), &context) == ASTCENC_SUCCESS, "The ASTC encoder cannot start");
    return Encoder(context);
}

/// Making an encoder builds tables for its block size, which takes milliseconds: more than a small picture takes to
/// encode. So encoders are kept for the next picture of their kind, one for each bundle that encodes at once.
class EncoderShelf {
public:
    using Kind = std::pair<TextureFormat, bool>;

    Encoder Take(Kind kind) {
        {
            const std::scoped_lock lock(mutex);
            if (std::vector<Encoder>& kept = shelf[kind]; !kept.empty()) {
                Encoder encoder = std::move(kept.back());
                kept.pop_back();
                return encoder;
            }
        }
        return MakeEncoder(kind.first, kind.second);
    }

    void Put(Kind kind, Encoder encoder) {
        const std::scoped_lock lock(mutex);
        shelf[kind].push_back(std::move(encoder));
    }

private:
    std::mutex mutex;
    std::map<Kind, std::vector<Encoder>> shelf;
};

EncoderShelf encoders;

/// RGB formats leave alpha out of the error that the encoder weighs, as the sampler reads it as one.
astcenc_swizzle GetSwizzle(TextureFormat format) {
    const bool hasAlpha = format >= TextureFormat::ASTC_RGBA_4x4;
    return {ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, hasAlpha ? ASTCENC_SWZ_A : ASTCENC_SWZ_1};
}

}  // namespace

TextureData EncodeAstc(const TextureData& texture, TextureFormat format) {
    Require(texture.description.format == TextureFormat::RGBA32 && IsAstcFormat(format),
            "Only RGBA32 data is encoded, and only into ASTC");
    TextureData encoded{texture.description, texture.filterMode, texture.wrapMode, texture.isReadable};
    encoded.description.format = format;
    const size_t faceCount = texture.bytes.size() / texture.description.GetFaceSize();
    encoded.bytes.resize(encoded.description.GetFaceSize() * faceCount);

    const EncoderShelf::Kind kind{format, texture.description.isSrgb};
    Encoder encoder = encoders.Take(kind);
    const astcenc_swizzle swizzle = GetSwizzle(format);
    const uint8_t* input = texture.bytes.data();
    uint8_t* output = encoded.bytes.data();
    for (size_t face = 0; face < faceCount; ++face) {
        for (int level = 0; level < texture.description.mipCount; ++level) {
            const int width = GetMipExtent(texture.description.width, level);
            const int height = GetMipExtent(texture.description.height, level);
            void* slices[] = {const_cast<uint8_t*>(input)};
            astcenc_image image{static_cast<unsigned>(width), static_cast<unsigned>(height), 1, ASTCENC_TYPE_U8,
                                slices};
            const size_t size = encoded.description.GetSizeOfLevel(level);
            const size_t blocks = size / FindGlFormat(format)->blockBytes;
            const size_t threads = std::clamp<size_t>(blocks / kBlocksPerThread, 1, CountCores());
            // Each thread takes blocks until none are left, so it matters not which comes first, nor how many come.
            ForEachInParallel(threads, [&](size_t thread) {
                Require(astcenc_compress_image(encoder.get(), &image, &swizzle, output, size,
                                               static_cast<unsigned>(thread)) == ASTCENC_SUCCESS,
                        "The ASTC encoder failed");
            });
            astcenc_compress_reset(encoder.get());
            input += static_cast<size_t>(width) * height * kRgba32Bytes;
            output += size;
        }
    }
    encoders.Put(kind, std::move(encoder));
    return encoded;
}

}  // namespace Lightfoot::Cook
