// A model of four pictures of 4096 x 4096 cooked into ASTC 6x6 with mip-maps, against the encoder library alone on
// the same levels. Before the ratio the program prints what the blocks keep of each picture (PSNR), and the model's
// served size and the memory that a client holds for its pictures, each beside those of RGBA32 with mip-maps. These
// figures go to stderr, which `./run bench` keeps in build/bench.log.

#include <fmt/format.h>

#include <astcenc.h>

#include <cmath>
#include <random>
#include <thread>

#include "bench/support/bench.h"
#include "client/loading/memory/webgl_memory.h"
#include "cook/bundle_cooker.h"
#include "cook/parallel.h"
#include "engine/assets/asset_bundle.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/resources/astc_blocks.h"
#include "engine/graphics/resources/texture.h"
#include "engine/platform/window.h"
#include "engine/runtime/engine.h"
#include "tests/support/model_files.h"

namespace Lightfoot {
namespace {

using namespace Vellum;

constexpr int kSide = 4096;
constexpr int kPictureCount = 4;
constexpr int kBlockSide = 6;
constexpr std::string_view kModel = "model.glb";
constexpr std::string_view kAstcOptions = R"({"pictures": {"format": "ASTC_RGBA_6x6", "mipmaps": true}})";
constexpr std::string_view kPlainOptions = R"({"pictures": {"mipmaps": true}})";
/// What the cooker's encoder is set to.
const float kEffort = ASTCENC_PRE_FAST;

// The clamp must come before the cast, because converting a float outside the range of the integer
// type is undefined. The cast then drops the fraction, so 254.9 becomes 254.
uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

/// Our own content: ramps, rings, smooth noise of several octaves, and grain over a ramp with an alpha ramp.
PixelImage MakePicture(int kind) {
    PixelImage image(kSide, kSide);
    // Seeded with the kind, so a picture has the same content in each run and the figures can be
    // compared.
    std::mt19937 random(kind);
    std::uniform_real_distribution<float> grain(-24.0f, 24.0f);
    constexpr int kCell = 64;
    // One more lattice point than there are cells, 4096 / 64 + 1 = 65, as each cell is blended
    // between its two ends.
    constexpr int kCells = kSide / kCell + 1;
    std::vector<float> lattice(kCells * kCells * 3);
    for (float& value : lattice) {
        value = std::uniform_real_distribution<float>(0.0f, 255.0f)(random);
    }
    // Adds three octaves of bilinear noise from one lattice, whose three channels lie interleaved.
    const auto smoothNoise = [&](int x, int y, int channel) {
        float sum = 0.0f;
        // The cells measure 64, 16 and 4 pixels, with weights 1, 1/2 and 1/4.
        for (int octave = 0, cell = kCell; octave < 3; ++octave, cell /= 4) {
            // The modulo keeps the lattice coordinate below 16, so the highest point read is 16,
            // well within the 65 of a row. With cells of 64 pixels the pattern starts again every
            // 1024 pixels.
            const float fx = static_cast<float>(x % (cell * 16)) / cell;
            const float fy = static_cast<float>(y % (cell * 16)) / cell;
            const int ix = static_cast<int>(fx);
            const int iy = static_cast<int>(fy);
            const auto at = [&](int cx, int cy) { return lattice[((cy * kCells + cx) * 3 + channel)]; };
            const float top = std::lerp(at(ix, iy), at(ix + 1, iy), fx - ix);
            const float bottom = std::lerp(at(ix, iy + 1), at(ix + 1, iy + 1), fx - ix);
            sum += std::lerp(top, bottom, fy - iy) / static_cast<float>(1 << octave);
        }
        // The weights add up to 1 + 0.5 + 0.25 = 1.75, so the division brings the sum back to the
        // lattice's range of 0 to 255.
        return sum / 1.75f;
    };
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float u = static_cast<float>(x) / kSide;
            const float v = static_cast<float>(y) / kSide;
            Color32& pixel = image.At(x, y);
            if (kind == 0) {
                pixel = {ToByte(255 * u), ToByte(255 * v), ToByte(255 * (1 - u) * v), 255};
            } else if (kind == 1) {
                const float radius = std::hypot(u - 0.5f, v - 0.5f) * 60.0f;
                // The sine and cosine swing by 120 around 128, so red and green stay between 8 and
                // 248 and the rings are never cut flat by the clamp.
                pixel = {ToByte(128 + 120 * std::sin(radius)), ToByte(128 + 120 * std::cos(radius * 0.7f)),
                         ToByte(255 * u), 255};
            } else if (kind == 2) {
                pixel = {ToByte(smoothNoise(x, y, 0)), ToByte(smoothNoise(x, y, 1)), ToByte(smoothNoise(x, y, 2)), 255};
            } else {
                // The ramp runs from 64 to almost 192, so with grain of up to 24 either way red
                // and green stay within 40 to 216, clear of the clamp. Each channel draws its own
                // grain.
                const float base = 64 + 128 * u;
                pixel = {ToByte(base + grain(random)), ToByte(base + grain(random)), ToByte(192 + grain(random)),
                         ToByte(255 * v)};
            }
        }
    }
    return image;
}

// Packs one triangle and the pictures into a single binary buffer and describes it in glTF JSON.
// View 0 holds the 36 bytes of the corners and view N + 1 holds picture N, which is why the image
// entries refer to index + 1.
std::string MakeModel(std::span<const PixelImage> pictures) {
    constexpr float kCorners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::string buffer(reinterpret_cast<const char*>(kCorners), sizeof kCorners);
    std::string views = fmt::format(R"({{"buffer": 0, "byteLength": {}}})", buffer.size());
    std::string images;
    for (size_t index = 0; index < pictures.size(); ++index) {
        const Bytes png = pictures[index].EncodePng();
        // The offset is the buffer's size before this picture is appended, so this line has to run
        // before the append. The first picture starts at byte 36.
        views += fmt::format(R"(, {{"buffer": 0, "byteOffset": {}, "byteLength": {}}})", buffer.size(), png.size());
        images += fmt::format(R"({}{{"bufferView": {}, "mimeType": "image/png"}})", index == 0 ? "" : ", ", index + 1);
        buffer += AsText(png);
    }
    // Formatted last, because the buffer's length is known only once every picture is in it.
    // Doubled braces come out as single ones.
    const std::string json = fmt::format(R"({{"asset": {{"version": "2.0"}}, "buffers": [{{"byteLength": {}}}],
        "bufferViews": [{}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}}],
        "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}}}]}}], "images": [{}]}})",
                                         buffer.size(), views, images);
    return MakeGlb(json, buffer);
}

/// The pictures, each with its levels as RGBA32, and the model that holds them as PNG.
struct Content {
    std::vector<PixelImage> pictures;
    std::vector<TextureData> levels;
    std::string model;
};

const Content& GetContent() {
    // Built on the first call and kept until the program ends, so that both sides and the reports
    // work on the same pictures and the costly generation and PNG encoding happen once.
    static const Content content = [] {
        Content made;
        for (int kind = 0; kind < kPictureCount; ++kind) {
            made.pictures.push_back(MakePicture(kind));
            made.levels.push_back(*TextureData::FromImages({&made.pictures.back(), 1}, TextureFormat::RGBA32, true));
        }
        made.model = MakeModel(made.pictures);
        return made;
    }();
    return content;
}

// Cooks the one model into one bundle named "main", with the options passed as an ".import" file
// beside it. The source tree is made anew on each call, and the front of the result is that sole
// bundle.
Cook::CookedBundle CookModel(std::string_view options) {
    Cook::SourceTree sources;
    sources.AddFile(std::string(kModel), GetContent().model);
    sources.AddFile(std::string(kModel) + ".import", std::string(options));
    Cook::CookedBundle bundle = Cook::BundleCooker(sources, {{"main", {std::string(kModel)}}}).CookAll().front();
    // A cook that reports errors ends the program's measurement with an exception, rather than
    // yielding a time or a size for an incomplete bundle.
    if (!bundle.errors.empty()) {
        throw std::runtime_error(bundle.errors.front().what());
    }
    return bundle;
}

/// The same levels through the library alone, on all cores, with the cooker's settings.
void EncodeWithTheLibraryAlone(benchmark::State& state) {
    // The standard lets hardware_concurrency return 0 when the count is unknown, and the context
    // needs at least one thread.
    const unsigned threads = std::max(std::thread::hardware_concurrency(), 1u);
    astcenc_config config{};
    astcenc_config_init(ASTCENC_PRF_LDR_SRGB, kBlockSide, kBlockSide, 1, kEffort, 0, &config);
    astcenc_context* context = nullptr;
    // One context, set up for this number of threads, serves all pictures and levels, so its
    // allocation stays out of the timed loop.
    astcenc_context_alloc(&config, threads, &context);
    const astcenc_swizzle swizzle{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
    for (auto _ : state) {
        for (const TextureData& texture : GetContent().levels) {
            TextureDescription blocks = texture.description;
            // Only the format changes, so the sizes below are those of the compressed levels. ASTC
            // stores 16 bytes a block: the first level has 683 x 683 blocks, or 7,463,824 bytes,
            // against 67,108,864 as RGBA32.
            blocks.format = TextureFormat::ASTC_RGBA_6x6;
            Bytes output(blocks.GetFaceSize());
            size_t inputOffset = 0;
            size_t outputOffset = 0;
            for (int level = 0; level < blocks.mipCount; ++level) {
                // The image structure takes pointers to non-const data, though the encoder only
                // reads them.
                void* slices[] = {const_cast<uint8_t*>(texture.bytes.data() + inputOffset)};
                astcenc_image image{static_cast<unsigned>(GetMipExtent(kSide, level)),
                                    static_cast<unsigned>(GetMipExtent(kSide, level)), 1, ASTCENC_TYPE_U8, slices};
                // Every thread calls the encoder with the same image and output but its own index,
                // and the library shares out the blocks among them. The index must be unique and
                // below the count given to the context.
                Cook::ForEachInParallel(threads, [&](size_t thread) {
                    astcenc_compress_image(context, &image, &swizzle, output.data() + outputOffset,
                                           blocks.GetSizeOfLevel(level), static_cast<unsigned>(thread));
                });
                // The context keeps the progress of the current image, so it must be reset before
                // the next level, and only after all threads have returned.
                astcenc_compress_reset(context);
                // The two offsets advance separately, as a level has a different size in each
                // format.
                inputOffset += texture.description.GetSizeOfLevel(level);
                outputOffset += blocks.GetSizeOfLevel(level);
            }
            benchmark::DoNotOptimize(output);
        }
    }
    astcenc_context_free(context);
}

// Compares the first channels of each pixel and returns decibels. With a difference of 5
// everywhere the mean square is 25, and 10 * log10(65025 / 25) is about 34.15 dB. Identical
// pictures give a mean square of zero and so infinity. The RGBA bytes must cover every pixel of
// the source.
double MeasurePsnr(const PixelImage& source, ByteSpan rgba, int channels) {
    double squares = 0.0;
    const auto* expected = reinterpret_cast<const uint8_t*>(source.pixels.data());
    for (size_t pixel = 0; pixel < source.pixels.size(); ++pixel) {
        // The step between pixels is four bytes even when three channels are compared, so alpha is
        // then passed over.
        for (int channel = 0; channel < channels; ++channel) {
            const int difference = rgba[pixel * 4 + channel] - expected[pixel * 4 + channel];
            squares += static_cast<double>(difference * difference);
        }
    }
    const double meanSquare = squares / (static_cast<double>(source.pixels.size()) * channels);
    return 10.0 * std::log10(255.0 * 255.0 / meanSquare);
}

// Sums over all pictures of one cooked model: the growth of the device's allocated memory, the
// size that the textures themselves report, and the client's own estimate.
struct Held {
    size_t deviceBytes = 0;
    size_t mainMemoryBytes = 0;
    int64_t estimate = 0;
};

/// Loads the pictures of a cooked model as the client does, draws none of them but sends them to the device.
Held LoadPictures(const Cook::CookedBundle& cooked) {
    // Taken before loading, so that the difference at the end leaves out what the engine had
    // already allocated.
    const size_t deviceBefore = Graphics::GetAllocatedMemory();
    const Handle<AssetBundle> bundle = AssetBundle::LoadFromMemory(cooked.bytes.Get());
    Held held;
    for (int index = 0; index < kPictureCount; ++index) {
        const Handle<Texture2D> texture = bundle->LoadAsset<Texture2D>(fmt::format("{}#image{}", kModel, index));
        held.estimate += WebGLMemory::CalcAssetMemSize(texture);
        texture->PrepareForSampling();
        // Read after the texture has been prepared, so it shows what is still held at that point
        // and not what was held just after loading.
        held.mainMemoryBytes += texture->GetMemorySize();
    }
    // Must be read before the bundle is unloaded, while its textures are still there.
    held.deviceBytes = Graphics::GetAllocatedMemory() - deviceBefore;
    bundle->Unload(true);
    return held;
}

double ToMegabytes(size_t bytes) {
    // Divides by 1,048,576, so the 67,108,864 bytes of one uncompressed first level read as 64.0.
    return static_cast<double>(bytes) / (1 << 20);
}

/// What the blocks keep of each picture, as the client would decode them on a device without ASTC.
void ReportQuality() {
    const Content& content = GetContent();
    // Unlike the timed options these ask for a readable texture, since the blocks are fetched from
    // it below.
    const Cook::CookedBundle cooked =
        CookModel(R"({"pictures": {"format": "ASTC_RGBA_6x6", "mipmaps": true, "isReadable": true}})");
    const Handle<AssetBundle> bundle = AssetBundle::LoadFromMemory(cooked.bytes.Get());
    for (int index = 0; index < kPictureCount; ++index) {
        const Handle<Texture2D> texture = bundle->LoadAsset<Texture2D>(fmt::format("{}#image{}", kModel, index));
        // Described with a single level, so that its face size covers the largest level alone.
        // That level lies at the front of the raw data, and the smaller ones after it are cut off.
        const TextureDescription first{kSide, kSide, texture->GetFormat(), 1, true};
        const std::optional<Bytes> decoded =
            DecodeAstc(first, 1, ByteSpan(texture->GetRawTextureData()).first(first.GetFaceSize()));
        // Only the last picture has an alpha that varies.
        const int channels = index == kPictureCount - 1 ? 4 : 3;
        fmt::print(stderr, "cook/astc picture {}: PSNR {:.2f} dB over {} channels\n", index,
                   MeasurePsnr(content.pictures[index], *decoded, channels), channels);
    }
    bundle->Unload(true);
}

/// What is served and held of the model in ASTC 6x6 and in RGBA32, both with mip-maps.
void ReportSizes() {
    // The pictures already exist by now, because the quality report runs first and asks for them,
    // so this time covers the cook without their generation.
    const auto started = std::chrono::steady_clock::now();
    const Cook::CookedBundle astc = CookModel(kAstcOptions);
    const std::chrono::duration<double> astcSeconds = std::chrono::steady_clock::now() - started;
    const Cook::CookedBundle plain = CookModel(kPlainOptions);
    const Held astcHeld = LoadPictures(astc);
    const Held plainHeld = LoadPictures(plain);
    fmt::print(stderr, "cook/astc source model {:.1f} MB, cooked in {:.2f} s on {} threads\n",
               ToMegabytes(GetContent().model.size()), astcSeconds.count(), std::thread::hardware_concurrency());
    fmt::print(stderr, "cook/astc served {:.1f} MB against {:.1f} MB as RGBA32\n", ToMegabytes(astc.bytes.Get().size()),
               ToMegabytes(plain.bytes.Get().size()));
    fmt::print(stderr,
               "cook/astc held on the device {:.1f} MB and in main memory {:.1f} MB, against {:.1f} MB and {:.1f} MB\n",
               ToMegabytes(astcHeld.deviceBytes), ToMegabytes(astcHeld.mainMemoryBytes),
               ToMegabytes(plainHeld.deviceBytes), ToMegabytes(plainHeld.mainMemoryBytes));
    fmt::print(stderr, "cook/astc estimated {:.1f} MB against {:.1f} MB\n", ToMegabytes(astcHeld.estimate),
               ToMegabytes(plainHeld.estimate));
}

/// Once, before the first round: the figures go to the log, as the program's output is its ratios.
void Report() {
    static bool hasReported = false;
    // The exchange returns the old value and sets the flag in one step, so the first call goes on
    // and each later one returns here. The benchmark library may call the timed function more than
    // once.
    if (std::exchange(hasReported, true)) {
        return;
    }
    // The engine runs only for the reports, which load textures and send them to the device, and
    // is stopped again before the timed rounds.
    Engine::Start();
    Window::SetSize({16, 16});
    ReportQuality();
    ReportSizes();
    Engine::Stop();
}

void CookIntoAstc(benchmark::State& state) {
    // Stands ahead of the loop, so none of the reporting is timed.
    Report();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CookModel(kAstcOptions));
    }
}

const Benchmark cook("cook/astc", 1.5, CookIntoAstc, EncodeWithTheLibraryAlone);

}  // namespace
}  // namespace Lightfoot
