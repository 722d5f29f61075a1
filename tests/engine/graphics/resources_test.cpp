/*
 * Checks textures, meshes and render textures by drawing with them and comparing screen pixels,
 * memory totals and logged errors with expected values. The fixture puts a quad over a 64 x 64
 * screen; most drawing tests give its material a texture, render and look at regions, while the
 * mesh tests hide the quad and count the pixels of their own mesh. The PixelImage tests need no
 * graphics: they build PNG files in memory, damage chosen bytes and compare what the decoder says.
 * Changes to a texture or mesh must come before the Render whose pixels are read, and memory is
 * measured against a figure taken after a first frame.
 */
#include <gmock/gmock.h>
#include <stb_image_write.h>

#include "base/digest.h"
#include "base/format.h"
#include "engine/graphics/resources/render_texture.h"
#include "engine/graphics/shading/shader_library.h"
#include "engine/graphics/view/render_settings.h"
#include "tests/engine/graphics/test_pictures.h"
#include "tests/support/graphics_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/model_files.h"

namespace Vellum {
namespace {

constexpr RectInt kWholeScreen{0, 0, 64, 64};

// One unit of the pixel camera is one pixel, so positions in these tests can be read as screen
// coordinates, with y = 0 at the bottom.
class GraphicsResourcesTest : public GraphicsTest {
protected:
    Handle<Camera> camera = AddPixelCamera();
    // The blend multiplies the colour by its own alpha and drops what was there before. Alpha thus
    // shows as brightness: white with alpha 128 of 255 comes out as mid grey, which lets an
    // alpha-only format be checked by eye colour.
    Handle<Material> material = MakeColorMaterial(Color::kWhite, "Blend SrcAlpha Zero");
    // Must stay below the material, since members are initialized in the order of their
    // declaration.
    Handle<MeshRenderer> quad = AddQuad(kWholeScreen, material);
};

TEST_F(GraphicsResourcesTest, RawDataSamplesAsItsFormatSays) {
    using enum TextureFormat;
    // Formats of 16 bits are stored low byte first. The bytes 0F F0 are the number 0xF00F: read as
    // ARGB that is full alpha and full blue, read as RGBA full red and full alpha. E0 07 is
    // 0x07E0, which sets just the six green bits of RGB565. The block formats need a whole block
    // even for one pixel.
    const std::tuple<TextureFormat, Bytes, Color> kCases[] = {
        {Alpha8, {128}, Color::kGray},
        {ARGB4444, {0x0F, 0xF0}, Color::kBlue},
        {RGBA4444, {0x0F, 0xF0}, Color::kRed},
        {RGB24, {0, 255, 255}, Color::kCyan},
        {ARGB32, {255, 255, 255, 0}, Color::kYellow},
        {BGRA32, {255, 0, 0, 255}, Color::kBlue},
        {RGB565, {0xE0, 0x07}, Color::kGreen},
        {RGHalf, {0x00, 0x38, 0x00, 0x3C}, {0.5f, 1, 0}},
        {DXT1, {0x00, 0xF8, 0, 0, 0, 0, 0, 0}, Color::kRed},
        {ETC2_RGB, {0x00, 0xF0, 0x00, 0x00, 0, 0, 0, 0}, Color::kGreen},
        {ASTC_RGBA_6x6,
         {0xFC, 0xFD, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 255, 255, 255},
         Color::kMagenta},
    };
    for (const auto& [format, bytes, color] : kCases) {
        SCOPED_TRACE(EnumName(format));
        const Handle<Texture2D> texture = Texture2D::Create(1, 1, format);
        ASSERT_TRUE(texture->LoadRawTextureData(bytes));
        texture->Apply({.updateMipmaps = false, .makeNoLongerReadable = true});
        material->SetMainTexture(texture);
        Render();
        EXPECT_TRUE(RegionIs(kWholeScreen, color));
    }
}

// Reinitialize answers with a message, where an empty one means success, and the loaders answer
// with a bool. The last line proves that none of the five refusals touched the picture.
TEST_F(GraphicsResourcesTest, ATextureRefusesWhatDoesNotFitAndStaysAsItWas) {
    const Handle<Texture2D> texture = MakeQuartersTexture();
    Bytes png = texture->EncodeToPNG();
    // Half a file still starts with a proper signature, so the refusal has to come from reading
    // further, before the old picture is replaced.
    png.resize(png.size() / 2);

    EXPECT_THAT(texture->Reinitialize({4, 4, TextureFormat::PVRTC_RGB2}), testing::HasSubstr("PVRTC_RGB2"));
    EXPECT_NE(texture->Reinitialize({-1, 4}), "");
    EXPECT_NE(texture->Reinitialize({4, 4, TextureFormat::RGBA32, 4}), "");
    // The picture is 2 x 2 with 4 bytes a pixel, so it needs 16 bytes and this is one short.
    EXPECT_FALSE(texture->LoadRawTextureData(Bytes(15)));
    EXPECT_FALSE(texture->LoadImage(png));
    // Both coordinates lie outside the picture. Wrapped to its size of 2 they become 1 and 0, the
    // green texel at the lower right.
    EXPECT_EQ(texture->GetPixel(3, -2), Color::kGreen);
}

/// The quarters picture, eight times as large, as a JPEG file: a file starts with its top row.
Bytes EncodeQuartersAsJpeg() {
    // A quarter is then 8 x 8 pixels, the size of a JPEG block, so the edges between colours fall
    // between blocks and do not smear inside one.
    constexpr int kSide = 16;
    constexpr int kQuality = 95;
    const PixelImage quarters = MakeQuartersImage();
    std::vector<Color32> topFirst;
    // Rows of a PixelImage count from the bottom, so the loop runs down from the top. The division
    // picks the quarter: 15 * 2 / 16 is 1 and 7 * 2 / 16 is 0.
    for (int y = kSide - 1; y >= 0; --y) {
        for (int x = 0; x < kSide; ++x) {
            topFirst.push_back(quarters.At(x * 2 / kSide, y * 2 / kSide));
        }
    }
    Bytes file;
    // The writer hands over the file in many pieces, so each is added at the end. The lambda
    // captures nothing because it must convert to a plain function pointer; the file travels as
    // the context.
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes, bytes + size);
    };
    stbi_write_jpg_to_func(append, &file, kSide, kSide, 4, topFirst.data(), kQuality);
    return file;
}

TEST_F(GraphicsResourcesTest, DecodedFilesShowTheRightWayUp) {
    // JPEG loses some precision, so its colours match only roughly. The PNG is held to the same
    // loose limit.
    constexpr float kJpegTolerance = 0.1f;
    const std::tuple<std::string_view, Bytes> kFiles[] = {
        {"PNG", MakeQuartersImage().EncodePng()},
        {"JPEG", EncodeQuartersAsJpeg()},
    };
    for (const auto& [kind, file] : kFiles) {
        SCOPED_TRACE(kind);
        const Handle<Texture2D> texture = Texture2D::Create(1, 1);
        ASSERT_TRUE(texture->LoadImage(file));
        // Without point sampling the few texels would blend into each other across the wide
        // quarters.
        texture->SetFilterMode(FilterMode::Point);
        material->SetMainTexture(texture);
        Render();
        // The regions stay 4 pixels inside each 32-pixel quarter, which is one texel of the JPEG,
        // to keep clear of its edges.
        EXPECT_TRUE(RegionIs({4, 4, 24, 24}, Color::kRed, kJpegTolerance));
        EXPECT_TRUE(RegionIs({36, 4, 24, 24}, Color::kGreen, kJpegTolerance));
        EXPECT_TRUE(RegionIs({4, 36, 24, 24}, Color::kBlue, kJpegTolerance));
        EXPECT_TRUE(RegionIs({36, 36, 24, 24}, Color::kWhite, kJpegTolerance));
    }
}

TEST(PixelImageTest, APngIsReadWithALittleMoreDataThanItsSizeNeedsButNotWithFarMore) {
    constexpr int kSide = 64;
    // A row is one filter byte and 4 bytes a pixel: 64 * (1 + 256) = 16448. As many bytes again
    // are still accepted, so the limit is exactly twice the need, and one byte more is refused.
    constexpr uint64_t kNeeded = kSide * (1 + 4 * kSide);
    constexpr Color32 kOrange{255, 128, 0, 255};
    const std::pair<uint64_t, bool> cases[] = {
        {0, true}, {kNeeded, true}, {kNeeded + 1, false}, {1000 * kNeeded, false}};
    for (const auto& [extraBytes, isRead] : cases) {
        const std::optional<PixelImage> image =
            PixelImage::Decode(AsBytes(Lightfoot::MakePlainPng(kSide, kSide, kOrange, extraBytes)));
        ASSERT_EQ(image.has_value(), isRead) << extraBytes;
        if (image) {
            EXPECT_EQ(image->At(kSide - 1, 0), kOrange);
        }
    }
}

/// Where the parts of a file of MakePlainPng lie: the signature, then the header's chunk, then one of data.
constexpr size_t kHeaderTypeStart = 12;
// The signature takes 8 bytes and a chunk starts with 4 of length and 4 of type, so the header's
// data begins at 16. It is 13 bytes long, which puts the checksum at 29 and the next chunk at 33,
// with its type at 37. The end chunk has no data: length, type and checksum make 12.
constexpr size_t kHeaderDataStart = 16;
constexpr size_t kHeaderChecksumStart = 29;
constexpr size_t kDataTypeStart = 37;
constexpr size_t kEndChunkSize = 12;

/// The file with bytes of its header replaced, and the header's checksum made right again.
std::string WithHeaderBytes(std::string png, size_t offset, std::string_view bytes) {
    // As many bytes go out as come in, so the later offsets still hold.
    png.replace(kHeaderDataStart + offset, bytes.size(), bytes);
    // A PNG checksum covers the type and the data but not the length: here the 17 bytes from 12 to
    // 28.
    const uint32_t checksum =
        Crc32(AsBytes(std::string_view(png).substr(kHeaderTypeStart, kHeaderChecksumStart - kHeaderTypeStart)));
    // PNG stores numbers with the highest byte first, so index 0 takes the top 8 bits.
    for (int index = 0; index < 4; ++index) {
        png[kHeaderChecksumStart + index] = static_cast<char>(checksum >> (24 - 8 * index));
    }
    return png;
}

TEST(PixelImageTest, ADamagedPngIsRefusedForWhatIsWrongWithIt) {
    constexpr int kSide = 4;
    constexpr Color32 kOrange{255, 128, 0, 255};
    const std::string whole = Lightfoot::MakePlainPng(kSide, kSide, kOrange);
    // Turns over a single bit and leaves the checksums alone, so they no longer match.
    const auto flip = [&](size_t offset) {
        std::string png = whole;
        png[offset] = static_cast<char>(png[offset] ^ 0x10);
        return png;
    };
    // Keeps the first 33 bytes, signature and header, and joins the end chunk to them. Both chunks
    // stay intact, so the missing data is the only fault.
    const std::string withoutData = whole.substr(0, kDataTypeStart - 4) + whole.substr(whole.size() - kEndChunkSize);
    // Cases made by WithHeaderBytes have a right checksum, so the decoder gets as far as judging
    // the values. In the header, width is at 0, height at 4, bit depth at 8 and colour type at 9.
    // A row of 4 pixels takes 17 bytes, so 4 rows give 68; a height changed to 8 asks for 136.
    // Strings holding zero bytes need their length given, or they would end at the first zero.
    const std::pair<std::string, std::string> cases[] = {
        {"GIF89a", "it is neither a PNG nor a JPEG file"},
        {flip(5), "its PNG signature is damaged"},
        {flip(kHeaderDataStart + 2), "the checksum of its IHDR chunk is wrong"},
        {flip(kHeaderChecksumStart), "the checksum of its IHDR chunk is wrong"},
        {flip(kDataTypeStart + 6), "the checksum of its IDAT chunk is wrong"},
        {whole.substr(0, kDataTypeStart + 10), "its IDAT chunk is cut short"},
        {whole.substr(0, whole.size() - kEndChunkSize), "it is cut short before its last chunk (IEND)"},
        {withoutData, "it has no image data (IDAT)"},
        {WithHeaderBytes(whole, 9, "\x09"), "its header gives colour type 9 with 8 bits, which PNG does not have"},
        {WithHeaderBytes(whole, 8, "\x03"), "its header gives colour type 6 with 3 bits, which PNG does not have"},
        {WithHeaderBytes(whole, 0, std::string("\0\0\x4E\x20", 4)),
         "it is 20000 x 4 pixels, and a texture is at most 16384 on a side"},
        {WithHeaderBytes(whole, 4, std::string("\0\0\0\x08", 4)),
         "its rows are cut short: they inflate to 68 of the 136 bytes that its size needs"},
        {Lightfoot::MakePlainPng(kSide, kSide, kOrange, 1000),
         "its rows inflate to more than twice the 68 bytes that its size needs"},
        {"\xFF\xD8\xFF\xE0 not a JPEG", "its JPEG header is damaged"},
    };
    // The undamaged file must decode, or the refusals below would prove nothing.
    ASSERT_TRUE(PixelImage::Decode(AsBytes(whole)));
    for (const auto& [file, fault] : cases) {
        std::string said;
        EXPECT_FALSE(PixelImage::Decode(AsBytes(file), said)) << fault;
        EXPECT_THAT(said, testing::StartsWith(fault));
    }
}

TEST_F(GraphicsResourcesTest, ScaleOffsetAndWrapModeTileTheTexture) {
    using enum TextureWrapMode;
    constexpr Color kRed = Color::kRed;
    constexpr Color kGreen = Color::kGreen;
    // The screen is read as four columns of 16 pixels. At scale 2 a column spans half the texture,
    // one texel: u from 1 to 1.5 is red again when repeated, green when clamped to the edge, and
    // green when mirrored. An offset of 0.5 starts at the green half instead.
    const std::tuple<TextureWrapMode, Vector2, Vector2, std::array<Color, 4>> kCases[] = {
        {Repeat, {2, 1}, {0, 0}, {kRed, kGreen, kRed, kGreen}},
        {Clamp, {2, 1}, {0, 0}, {kRed, kGreen, kGreen, kGreen}},
        {Mirror, {2, 1}, {0, 0}, {kRed, kGreen, kGreen, kRed}},
        {Repeat, {1, 1}, {0.5f, 0}, {kGreen, kGreen, kRed, kRed}},
    };
    const Handle<Texture2D> texture = MakeQuartersTexture();
    material->SetMainTexture(texture);
    for (const auto& [wrap, scale, offset, columns] : kCases) {
        SCOPED_TRACE(Format("{0}, scale {1}, offset {2}", wrap, ToString(scale), ToString(offset)));
        texture->SetWrapMode(wrap);
        material->SetTextureScale("_MainTex", scale);
        material->SetTextureOffset("_MainTex", offset);
        Render();
        for (int column = 0; column < CountOf(columns); ++column) {
            EXPECT_TRUE(RegionIs({column * 16 + 2, 2, 12, 28}, columns[column])) << column;
        }
    }
}

TEST_F(GraphicsResourcesTest, ChangedRowsAndTheMasterLimitShow) {
    const Handle<Texture2D> texture = MakeQuartersTexture();
    material->SetMainTexture(texture);
    // A frame is drawn with the old picture first, so the change below has to reach a texture
    // already in use.
    Step();
    texture->SetPixel(0, 1, Color::kYellow);
    // Sends one row, starting at row 1. The upper left turns from blue to yellow while row 0 keeps
    // its red.
    texture->ApplyRows(1, 1);
    Render();
    EXPECT_TRUE(RegionIs({0, 32, 32, 32}, Color::kYellow));
    EXPECT_TRUE(RegionIs({0, 0, 32, 32}, Color::kRed));

    material->SetMainTexture(Texture2D::Create(MakeQuartersImage(), {.mipChain = true}));
    // The limit is far beyond the two levels of a 2 x 2 picture, so the smallest one is used. Its
    // single texel is the mean of red, green, blue and white: each channel is full in two of four,
    // which is grey.
    QualitySettings::Get().masterTextureLimit = 5;
    Render();
    EXPECT_TRUE(RegionIs(kWholeScreen, Color::kGray));
}

TEST_F(GraphicsResourcesTest, AMipMapBiasShiftsTheLevelInTheShadersThatAskForIt) {
    // 256 texels across 64 pixels sample level 2. Each level has a colour of its own.
    constexpr int kSide = 256;
    constexpr Color32 kLevelColors[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, Color32::kWhite};
    const Handle<Texture2D> texture = Texture2D::Create(kSide, kSide, TextureFormat::RGBA32, {.mipChain = true});
    texture->SetFilterMode(FilterMode::Point);
    std::span<uint8_t> texels = texture->GetRawTextureData();
    // The raw data holds the levels one after another, largest first, with sides 256, 128 and so
    // on down to 1. The span shrinks as texels are written, so its front is the next free place.
    // Levels from 3 on share white.
    for (int level = 0, side = kSide; level < texture->GetMipmapCount(); ++level, side /= 2) {
        const Color32 color = kLevelColors[std::min(level, CountOf(kLevelColors) - 1)];
        for (int texel = 0; texel < side * side; ++texel) {
            std::memcpy(texels.data(), &color, sizeof color);
            texels = texels.subspan(sizeof color);
        }
    }
    // Making the levels anew from level 0 would turn them all red.
    texture->Apply({.updateMipmaps = false});

    const Handle<Material> biased = MakeMaterial(R"(Shader Test/Biased
Pass
Code
#include "vellum.glsl"
uniform sampler2D _MainTex;
uniform float _MainTex_MipBias;
varying vec2 uv;
#ifdef VERTEX
void main() {
    uv = aTexCoord0.xy;
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    fragColor = texture(_MainTex, uv, _MainTex_MipBias);
}
#endif
EndCode
)");
    biased->SetMainTexture(texture);
    material->SetMainTexture(texture);
    // The bias is added to level 2: -1 gives level 1, green, and 1 gives level 3, white.
    const std::tuple<float, Color> kCases[] = {
        {0.0f, Color::kBlue},
        {-1.0f, Color::kGreen},
        {-2.0f, Color::kRed},
        {1.0f, Color::kWhite},
    };
    for (const auto& [bias, color] : kCases) {
        SCOPED_TRACE(Format("bias {0}", bias));
        texture->SetMipMapBias(bias);
        quad->SetSharedMaterial(biased);
        Render();
        EXPECT_TRUE(RegionIs(kWholeScreen, color));
        // The same texture with its bias still set, drawn by a shader that does not read the
        // uniform, has to stay at level 2.
        quad->SetSharedMaterial(material);
        Render();
        EXPECT_TRUE(RegionIs(kWholeScreen, Color::kBlue)) << "a shader without the bias";
    }
}

TEST_F(GraphicsResourcesTest, PackedStreamsDrawAndNewVerticesKeepTheIndices) {
    // Positions go to stream 0 and colours to stream 2, leaving stream 1 empty. Positions are
    // stored as four half floats although they are set as Vector3.
    const VertexAttributeDescriptor attributes[] = {{VertexAttribute::Position, VertexAttributeFormat::Float16, 4, 0},
                                                    {VertexAttribute::Color, VertexAttributeFormat::UNorm8, 4, 2}};
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    mesh->SetVertexBufferParams(4, VertexLayout(attributes));
    mesh->SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 64, 0}, {32, 64, 0}, {32, 0, 0}});
    mesh->SetColors(std::vector(4, Color::kGreen));
    // The sub-mesh starts at index 3, so the three leading zeros are skipped and two triangles
    // cover 32 x 64 pixels.
    mesh->SetIndexBuffer(std::vector<uint32_t>{0, 0, 0, 0, 1, 2, 2, 3, 0});
    mesh->SetSubMeshes(std::vector<SubMesh>{{3, 6}});
    quad->SetEnabled(false);
    AddMesh(mesh, ShaderLibrary::GetSharedMaterial(ShaderLibrary::kSpriteShader));
    Render();
    EXPECT_EQ(CountPixels(Color::kGreen), 32 * 64);

    // Overwrites just the colour stream, 4 vertices of 4 bytes, with white. Positions and indices
    // are kept, so the same area is drawn.
    mesh->SetVertexBufferData(Bytes(16, 255), 2);
    // Gives up the copy in main memory after the upload. Memory drops to 0 and reading vertices
    // throws, yet the index count is still known and the mesh still draws.
    mesh->UploadMeshData(true);
    Render();
    EXPECT_EQ(CountPixels(Color::kWhite), 32 * 64);
    EXPECT_EQ(Graphics::GetLastFrameStatistics().meshUploads, 1);
    EXPECT_EQ(mesh->GetMemorySize(), 0u);
    EXPECT_EQ(mesh->GetIndexCount(0), 6);
    EXPECT_THROW(mesh->GetVertices(), ContractError);
}

// An upload leaves out the checks that its flags name, as the hot paths need. One that asks for them reports the first
// index of a sub-mesh beyond the vertices, and takes the bounds from the positions; the mesh is still not drawn.
TEST_F(GraphicsResourcesTest, AnUploadValidatesIndicesAndRecalculatesBoundsOnlyWhenAsked) {
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    mesh->SetName("banner");
    mesh->SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 64, 0}, {32, 64, 2}, {32, 0, 0}});
    mesh->SetColors(std::vector(4, Color::kGreen));
    // The 9 lies outside every sub-mesh, so the 5 is the first that counts.
    mesh->SetIndexBuffer(std::vector<uint16_t>{9, 0, 1, 2, 2, 3, 5});
    mesh->SetSubMeshes(std::vector<SubMesh>{{1, 6}});
    quad->SetEnabled(false);
    AddMesh(mesh, ShaderLibrary::GetSharedMaterial(ShaderLibrary::kSpriteShader));
    // A copy of its own, so that the mesh is not handed its own memory as the source.
    const Bytes vertices(mesh->GetVertexBufferData().begin(), mesh->GetVertexBufferData().end());
    LogCapture log;

    // Empty bounds serve as a mark: if the extents are still zero later, nothing recalculated
    // them.
    mesh->SetBounds({});
    mesh->SetVertexBufferData(vertices);
    mesh->FinishVertexUpload(kSkipMeshUpdateSteps);
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    EXPECT_EQ(mesh->GetBounds().extents, Vector3::kZero);

    // Names only the bounds as left out, so the indices are checked and the 5 is reported.
    mesh->SetVertexBufferData(vertices, 0, 0, MeshUpdateFlags::DontRecalculateBounds);
    EXPECT_THAT(log.TakeErrors(),
                testing::ElementsAre("The mesh \"banner\" has the index 5, beyond its 4 vertices, and is not drawn"));
    EXPECT_EQ(mesh->GetBounds().extents, Vector3::kZero);

    // The other way round: bounds are taken, indices are not checked. The corners run from (0, 0,
    // 0) to (32, 64, 2), so centre and extents are both (16, 32, 1). The empty log also shows that
    // TakeErrors removed the earlier report.
    mesh->FinishVertexUpload(MeshUpdateFlags::DontValidateIndices);
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    EXPECT_EQ(mesh->GetBounds().center, Vector3(16, 32, 1));
    EXPECT_EQ(mesh->GetBounds().extents, Vector3(16, 32, 1));
    Render();
    EXPECT_EQ(CountPixels(Color::kGreen), 0);
}

TEST_F(GraphicsResourcesTest, ALineSubMeshDrawsLinesBesideTriangles) {
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    // At y = 32.5 the line runs through the pixel centres of row 32, so it cannot fall into a
    // neighbouring row.
    mesh->SetVertices(std::vector<Vector3>{{0, 32.5f, 0}, {64, 32.5f, 0}, {0, 0, 0}, {0, 8, 0}, {8, 8, 0}});
    mesh->SetIndexBuffer(std::vector<uint16_t>{0, 1, 2, 3, 4});
    mesh->SetSubMeshes(std::vector<SubMesh>{{0, 2, MeshTopology::Lines}, {2, 3}});
    quad->SetEnabled(false);
    const Handle<MeshRenderer> renderer = AddMesh(mesh, MakeColorMaterial(Color::kWhite));
    // Materials match sub-meshes by position: white for the line, red for the triangle.
    renderer->SetSharedMaterials({renderer->GetSharedMaterial(), MakeColorMaterial(Color::kRed)});

    Render();

    // Leaves out the two end pixels, whose coverage depends on the rules for line ends.
    EXPECT_TRUE(RegionIs({1, 32, 62, 1}, Color::kWhite));
    EXPECT_TRUE(RegionIs({8, 33, 56, 31}, Color::kBlack));
    EXPECT_TRUE(RegionIs({0, 1, 1, 7}, Color::kRed));
    // The slanted edge passes exactly through the centres of the diagonal pixels, which are not
    // filled. Row y therefore has y red pixels, and 1 + 2 + ... + 7 = 28.
    EXPECT_EQ(CountPixels(Color::kRed), 8 * 7 / 2);
    EXPECT_EQ(Graphics::GetLastFrameStatistics().triangles, 1);
}

TEST_F(GraphicsResourcesTest, TemporaryTargetsComeBackAndAreFreedWhenUnused) {
    Step();
    const size_t before = Graphics::GetAllocatedMemory();
    const RenderTextureDescriptor descriptor{16, 16, RenderTextureFormat::RGB111110Float, 16};
    const Handle<RenderTexture> first = RenderTexture::GetTemporary(descriptor);
    first->Create();
    // A pixel takes 4 bytes of colour and 4 of depth. The 16 bits asked for become 24 with stencil
    // because the target also has colour.
    EXPECT_EQ(Graphics::GetAllocatedMemory(), before + 16 * 16 * 8);
    // The first is still lent out, so an equal request must get another target.
    EXPECT_NE(RenderTexture::GetTemporary(descriptor), first);

    RenderTexture::ReleaseTemporary(first);
    EXPECT_EQ(RenderTexture::GetTemporary(descriptor), first);

    RenderTexture::ReleaseTemporary(first);
    // A released target is kept for reuse for a while; after two seconds without use it is
    // destroyed, which empties the handle and returns its memory.
    Advance(2s);
    EXPECT_FALSE(first);
    EXPECT_EQ(Graphics::GetAllocatedMemory(), before);
}

TEST_F(GraphicsResourcesTest, OnlyATextureOfOnlyDepthAskedForSixteenBitsGoesWithoutStencil) {
    // Holds the request, the depth bits the texture reports afterwards, and the bytes a pixel
    // takes for colour and depth together.
    struct Case {
        RenderTextureDescriptor wanted;
        int depthBits;
        size_t texelBytes;
    };
    constexpr int kSide = 16;
    // Sixteen bits take 2 bytes; everything else gets 24 bits with stencil in 4 bytes, even when 0
    // or 32 were asked for. The last case adds 4 bytes of colour.
    const Case cases[] = {
        {{kSide, kSide, RenderTextureFormat::Shadowmap, 16}, 16, 2},
        {{kSide, kSide, RenderTextureFormat::Depth, 16}, 16, 2},
        {{kSide, kSide, RenderTextureFormat::Depth, 0}, 24, 4},
        {{kSide, kSide, RenderTextureFormat::Shadowmap, 24}, 24, 4},
        {{kSide, kSide, RenderTextureFormat::Depth, 32}, 24, 4},
        {{kSide, kSide, RenderTextureFormat::Default, 16}, 24, 4 + 4},
    };
    Step();
    for (const Case& test : cases) {
        SCOPED_TRACE(Format("{0} with {1} bits", test.wanted.colorFormat, test.wanted.depthBufferBits));
        const size_t before = Graphics::GetAllocatedMemory();
        const Handle<RenderTexture> texture = Object::Create<RenderTexture>(test.wanted);
        texture->Create();

        EXPECT_EQ(texture->GetDescriptor().depthBufferBits, test.depthBits);
        EXPECT_EQ(Graphics::GetAllocatedMemory() - before, test.texelBytes * kSide * kSide);
        // Destroyed at once, so that its memory does not count in the next case.
        Object::DestroyImmediate(texture);
    }
}

}  // namespace
}  // namespace Vellum
