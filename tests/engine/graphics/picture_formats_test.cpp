/*
 * Checks what becomes of a picture embedded in a glb once it is cooked, loaded and drawn. A
 * generated picture is wrapped in a model, cooked with the import options of the test and loaded
 * as a texture; the tests then read the texture's properties or draw it over the whole screen and
 * compare the frame with the source. One test hides the ASTC extension from the device, which is
 * state outside the fixture and so is restored in TearDown.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/graphics/device/device.h"
#include "tests/engine/graphics/graphics_sources.h"
#include "tests/support/graphics_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/model_files.h"

namespace Vellum {
namespace {

constexpr const char* kAstc = "GL_KHR_texture_compression_astc_ldr";

/// As large as the screen. Smooth ramps in red and green, a wave in blue and a hard-edged square: what blocks keep
/// well, and an edge that they must not smear far.
PixelImage MakeSourcePicture() {
    constexpr int kSide = 64;
    PixelImage image(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool isInSquare = x >= 40 && x < 56 && y >= 8 && y < 24;
            // The wave stays between 28 and 228, so the cast to a byte cannot overflow; nor can
            // the ramps, which end at 63 * 4 = 252.
            const auto wave = static_cast<uint8_t>(128 + 100 * std::sin(x * 0.2f));
            image.At(x, y) = isInSquare ? Color32{255, 255, 255, 255}
                                        : Color32{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), wave, 255};
        }
    }
    return image;
}

/// A glb whose `textures` and `samplers` are given, over as many copies of one embedded picture as the textures name.
std::string MakeModel(const PixelImage& picture, int pictureCount, std::string_view textures = "[]",
                      std::string_view samplers = "[]") {
    // One triangle without indices, 36 bytes, gives the model some geometry beside its pictures.
    constexpr float kCorners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::string triangle(reinterpret_cast<const char*>(kCorners), sizeof kCorners);
    const std::string png = PngOf(picture);
    std::string images;
    // The image entries share buffer view 1, so the PNG is stored once however many pictures there
    // are.
    for (int index = 0; index < pictureCount; ++index) {
        images += Format(R"({0}{{"bufferView": 1, "mimeType": "image/png"}})", index == 0 ? "" : ", ");
    }
    // Doubled braces are literal ones. View 0 is the 36 bytes of the triangle and view 1 starts at
    // offset 36 with the PNG, so the binary part below must join them in that order.
    const std::string json =
        Format(R"({{"asset": {{"version": "2.0"}},
        "buffers": [{{"byteLength": {0}}}],
        "bufferViews": [{{"buffer": 0, "byteLength": {1}}}, {{"buffer": 0, "byteOffset": {1}, "byteLength": {2}}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}}],
        "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}}}]}}],
        "images": [{3}], "textures": {4}, "samplers": {5}}})",
               triangle.size() + png.size(), triangle.size(), png.size(), images, textures, samplers);
    return Lightfoot::MakeGlb(json, triangle + png);
}

/// The mean and the largest difference of any channel between the frame and the picture.
std::pair<float, float> CompareWith(const PixelImage& frame, const PixelImage& picture) {
    // Walks both pictures by the same index, so the frame must have the picture's width and at
    // least as many pixels. Alpha is left out of both results.
    float sum = 0.0f;
    float largest = 0.0f;
    for (size_t index = 0; index < picture.pixels.size(); ++index) {
        const Color difference = ToColor(frame.pixels[index]) - ToColor(picture.pixels[index]);
        for (int channel = 0; channel < 3; ++channel) {
            sum += std::abs(difference[channel]);
            largest = std::max(largest, std::abs(difference[channel]));
        }
    }
    // Averages over channels, not pixels: a 64 by 64 picture gives 64 * 64 * 3 = 12288 samples.
    return {sum / static_cast<float>(picture.pixels.size() * 3), largest};
}

class PictureFormatsTest : public GraphicsTest {
protected:
    /// As the client's is, before it loads anything: otherwise nothing could be decoded until it is drawn.
    void SetUp() override {
        GraphicsTest::SetUp();
        // A fatal failure here keeps the test body from running without a device.
        ASSERT_TRUE(Device::Acquire());
    }

    void TearDown() override {
        // Done here rather than at the end of the test, so that an assertion that leaves the test
        // early cannot leave the extension hidden for the next one.
        Device::SetExtensionHidden(kAstc, false);
        GraphicsTest::TearDown();
    }

    // Cooks a one-picture model with the given JSON object as the "pictures" part of its import
    // file, and loads the picture by its name within the model, "#image0".
    Handle<Texture2D> CookPicture(std::string_view pictureOptions, const std::string& file = "model.glb") {
        const SourceFiles files = {{file, MakeModel(source, 1)},
                                   {file + ".import", Format(R"({{"pictures": {0}}})", pictureOptions)}};
        return CookAndOpen(files)->LoadAsset<Texture2D>(file + "#image0");
    }

    /// Draws the texture over the whole screen, a texel a pixel.
    const PixelImage& Draw(const Handle<Texture2D>& texture) {
        const Handle<Material> material = MakeColorMaterial(Color::kWhite);
        material->SetTexture("_MainTex", texture);
        const Handle<MeshRenderer> quad = AddQuad({0, 0, kScreenSide, kScreenSide}, material);
        Render();
        // Removed at once, so that the next texture drawn in the same test has the screen to
        // itself. The returned frame is a reference that a later draw overwrites, so compare it
        // first.
        Object::DestroyImmediate(quad->GetGameObject());
        return frame;
    }

    // Member initialisers run in the constructor, so the camera and the source picture exist
    // before SetUp acquires the device.
    Handle<Camera> camera = AddPixelCamera();
    PixelImage source = MakeSourcePicture();
};

TEST_F(PictureFormatsTest, AstcPicturesAreDrawnByTheDeviceAsTheirSourceWithinWhatTheirBlocksLose) {
    struct Case {
        TextureFormat format;
        float meanError;
        float largestError;
    };
    // An ASTC block takes 16 bytes whatever its size, so 4x4 spends 8 bits a texel and 12x12 less
    // than one; the permitted error grows accordingly.
    const Case kCases[] = {{TextureFormat::ASTC_RGB_4x4, 0.01f, 0.1f},
                           {TextureFormat::ASTC_RGBA_6x6, 0.02f, 0.25f},
                           {TextureFormat::ASTC_RGBA_12x12, 0.04f, 0.5f}};
    for (const Case& test : kCases) {
        const Handle<Texture2D> texture = CookPicture(Format(R"({{"format": "{0}", "mipmaps": true}})", test.format));
        ASSERT_EQ(texture->GetFormat(), test.format);
        // Halving 64 down to 1 gives 64, 32, 16, 8, 4, 2 and 1: seven levels.
        EXPECT_EQ(texture->GetMipmapCount(), 7);

        const auto [mean, largest] = CompareWith(Draw(texture), source);
        EXPECT_LT(mean, test.meanError) << Format("{0}", test.format);
        EXPECT_LT(largest, test.largestError) << Format("{0}", test.format);
        if (HasFailure()) {
            return;  // So that the frame kept for a failed test is the one that failed.
        }
    }
}

TEST_F(PictureFormatsTest, ADeviceWithoutAstcDecodesItOnceAtLoadSaysSoOnceAndHoldsFourBytesATexel) {
    // Loaded while the extension is still visible, so its raw data is still in blocks: 11 by 11 of
    // them cover 64 texels a side, at 16 bytes each. The bytes are copied for use after the
    // extension is hidden.
    const Handle<Texture2D> blocks = CookPicture(R"({"format": "ASTC_RGBA_6x6", "isReadable": true})", "blocks.glb");
    const Bytes blockBytes(blocks->GetRawTextureData().begin(), blocks->GetRawTextureData().end());
    Device::SetExtensionHidden(kAstc, true);
    // Starts before the three textures are made, so the count below covers them together: three
    // decoded textures, one message.
    const LogCapture log;
    const Handle<Texture2D> first = CookPicture(R"({"format": "ASTC_RGBA_6x6", "isReadable": true})");
    const Handle<Texture2D> second = CookPicture(R"({"format": "ASTC_RGB_8x8"})", "other.glb");
    // As the interface's native data fills its textures.
    const Handle<Texture2D> filled = Texture2D::Create(kScreenSide, kScreenSide, TextureFormat::ASTC_RGBA_6x6);
    ASSERT_TRUE(filled->LoadRawTextureData(blockBytes));

    for (const Handle<Texture2D>& texture : {first, second, filled}) {
        EXPECT_EQ(texture->GetFormat(), TextureFormat::RGBA32) << texture->GetName();
    }
    // Exactly 64 * 64 * 4 = 16384 bytes, although the picture was asked to be readable.
    EXPECT_EQ(first->GetMemorySize(), size_t{kScreenSide} * kScreenSide * 4);
    EXPECT_EQ(log.Count("cannot sample ASTC"), 1);
    EXPECT_THAT(log.GetErrors(), testing::IsEmpty());
    const auto [mean, largest] = CompareWith(Draw(first), source);
    EXPECT_LT(mean, 0.02f);
    EXPECT_LT(largest, 0.25f);
}

TEST_F(PictureFormatsTest, APictureTakesItsSettingsFromTheSamplerOfTheFirstTextureThatShowsItUnlessTheImportGivesThem) {
    // Pictures 0 and 1 have samplers of their own, picture 2 two textures with different ones, picture 3 none.
    constexpr std::string_view kTextures = R"([{"source": 0, "sampler": 0}, {"source": 1, "sampler": 1},
        {"source": 2, "sampler": 2}, {"source": 2, "sampler": 0}, {"source": 3}])";
    // Sampler 2 wraps differently along its two axes. Sampler 1 uses the first of those values
    // twice and is expected to clamp, whereas the mixed pair is expected to repeat.
    constexpr std::string_view kSamplers = R"([
        {"wrapS": 33648, "wrapT": 33648, "minFilter": 9987, "magFilter": 9729},
        {"wrapS": 33071, "wrapT": 33071, "minFilter": 9728, "magFilter": 9728},
        {"wrapS": 33071, "wrapT": 10497, "minFilter": 9985}])";
    struct Case {
        std::string_view pictureOptions;
        int picture;
        TextureWrapMode wrapMode;
        FilterMode filterMode;
        int mipCount;
    };
    // The third case would give Mirror and Trilinear if the later texture of picture 2 decided. In
    // the last, the import replaces the wrap mode and the mipmaps, while the filter it does not
    // mention still comes from sampler 0.
    const Case kCases[] = {
        {"{}", 0, TextureWrapMode::Mirror, FilterMode::Trilinear, 7},
        {"{}", 1, TextureWrapMode::Clamp, FilterMode::Point, 1},
        {"{}", 2, TextureWrapMode::Repeat, FilterMode::Bilinear, 7},
        {"{}", 3, TextureWrapMode::Repeat, FilterMode::Bilinear, 1},
        {R"({"wrapMode": "Clamp", "mipmaps": false})", 0, TextureWrapMode::Clamp, FilterMode::Trilinear, 1},
    };
    for (const Case& test : kCases) {
        const SourceFiles files = {{"model.glb", MakeModel(source, 4, kTextures, kSamplers)},
                                   {"model.glb.import", Format(R"({{"pictures": {0}}})", test.pictureOptions)}};
        const Handle<Texture2D> texture =
            CookAndOpen(files)->LoadAsset<Texture2D>(Format("model.glb#image{0}", test.picture));
        EXPECT_EQ(texture->GetWrapMode(), test.wrapMode) << test.picture << test.pictureOptions;
        EXPECT_EQ(texture->GetFilterMode(), test.filterMode) << test.picture << test.pictureOptions;
        EXPECT_EQ(texture->GetMipmapCount(), test.mipCount) << test.picture << test.pictureOptions;
    }
}

}  // namespace
}  // namespace Vellum
