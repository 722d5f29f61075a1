/*
 * Builds binary mesh, texture and atlas records byte by byte and checks that the readers accept
 * exactly the sound ones. Each test writes into one shared ByteWriter, hands its bytes to a reader
 * with an offset, and looks at the object, the size or the logged errors that come back. Taking
 * the bytes starts a new record, while merely getting them lets a later block be appended behind
 * the first. A refused record gives an empty handle.
 */
#include <gmock/gmock.h>

#include "client/assets/native/rgui_meshs.h"
#include "client/assets/native/rgui_sprite_atlas.h"
#include "client/assets/native/rgui_textures.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/loading/tables/string_pool.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Records are written out by hand here, to pin the layouts.
class NativeFormatsTest : public EngineTest {
protected:
    template <class T>
    void Write(std::initializer_list<T> values) {
        record.WriteArray(values);
    }

    /// Ten vertices and thirty indices.
    void WriteMeshHeader(int flags, int formatType) {
        // The header takes 48 bytes: four integers, six floats for the bounds and two more
        // integers. The last three floats are the full size of the box, so 4, 6, 8 are read as
        // extents of 2, 3, 4.
        Write<int32_t>({10, 30, flags, 0});
        Write<float>({1, 2, 3, 4, 6, 8});
        Write<int32_t>({2, formatType});
    }

    /// Of one byte a texel.
    void WriteTextureBlock(int32_t size, int16_t width, int16_t height, uint8_t flags) {
        // The block header takes 11 bytes: four for the size, four for width and height, and one
        // each for format, mip count and flags. The size is written as given, so a caller can make
        // it disagree with the dimensions.
        Write<int32_t>({size});
        Write<int16_t>({width, height});
        Write<uint8_t>({1, 1, flags});
        record.WriteZeros(size);
    }

    // Leaves the byte count of the mesh in meshSize, which the reader sets on every call.
    Handle<Mesh> ReadMesh(ByteSpan bytes) { return RGUIMeshs::CreateMesh(bytes, 0, "ab", "mesh", false, meshSize); }

    ByteWriter record;
    int meshSize = 0;
    LogCapture logs;
};

TEST_F(NativeFormatsTest, AMeshHasTheStrideOfItsLayoutOrIsRefused) {
    const struct {
        int flags;
        int formatType;
        int stride;
    } cases[] = {{0, 0, 8},   {9, 0, 20},  {9, 1, 16}, {9, 2, 32}, {9, 3, 20}, {59, 0, 40}, {59, 1, 32},
                 {41, 2, 48}, {35, 1, 24}, {5, 0, 0},  {64, 0, 0}, {11, 2, 0}, {0, 2, 0},   {105, 0, 0}};
    for (const auto& [flags, formatType, stride] : cases) {
        WriteMeshHeader(flags, formatType);
        // The widest accepted layout needs 10 * 48 bytes of vertices and 30 * 2 of indices, 540 in
        // all. The zeros cover that, so those rows depend on flags and format alone.
        record.WriteZeros(1000);
        const Handle<Mesh> mesh = ReadMesh(record.TakeBytes());
        // A stride of 0 in the table stands for a refused mesh. The same flags can pass in one
        // format and fail in another, as 0 does with formats 0 and 2.
        EXPECT_EQ(mesh ? mesh->GetLayout().GetStride(0) : 0, stride) << flags << " " << formatType;
    }
}

TEST_F(NativeFormatsTest, ASkinnedMeshIsReadToItsLastByteAndNoFurther) {
    WriteMeshHeader(73, 2);
    // Each vertex takes 60 bytes over three parts, and each index takes two.
    record.WriteZeros(10 * (24 + 4 + 32) + 30 * 2);
    Write<int32_t>({2});
    // One whole matrix of zeros, then the first twelve floats of the second. The four floats that
    // follow are its last column, so row 1 of column 3 must read 8.
    record.WriteZeros(64 + 12 * 4);
    Write<float>({7, 8, 9, 1});
    // A view into the record, so nothing may be written to it while the view is in use.
    const ByteSpan whole = record.GetBytes();

    const Handle<Mesh> mesh = ReadMesh(whole);
    // Vertices 600, indices 60, the matrix count 4 and two matrices 128 make 792. The 48 bytes of
    // the header are not counted.
    EXPECT_EQ(meshSize, 792);
    EXPECT_EQ(mesh->GetBindposes().at(1)(1, 3), 8);
    EXPECT_TRUE(mesh->GetBounds().extents == Vector3(2, 3, 4));
    EXPECT_FALSE(mesh->IsReadable());
    // Cuts the record at every possible length, from nothing up to one byte short of the whole, so
    // that each part has its end checked.
    for (size_t size = 0; size < whole.size(); ++size) {
        ASSERT_FALSE(ReadMesh(whole.first(size))) << size;
    }
}

TEST_F(NativeFormatsTest, AMeshWithANegativeCountOrOffsetIsRefused) {
    const struct {
        int32_t vertices;
        int32_t indices;
        int32_t bindposes;
        int offset;
    } cases[] = {{3, 6, 1, 0}, {-1, 6, 1, 0}, {3, -2, 1, 0}, {3, 6, -1, 0}, {3, 6, 1, -1}};
    for (const auto& [vertices, indices, bindposes, offset] : cases) {
        Write<int32_t>({vertices, indices, VertexAttributeFlag::UV0 | VertexAttributeFlag::Bone, 0});
        Write<float>({0, 0, 0, 1, 1, 1});
        Write<int32_t>({1, 0});
        // The data always fits three vertices and six indices, whatever the header claims. A bad
        // count must therefore be refused for itself and not because the bytes run out.
        record.WriteZeros(3 * (12 + 4 + 32) + 6 * 2);
        Write<int32_t>({bindposes});
        record.WriteZeros(1000);
        const bool isSound = vertices > 0 && indices > 0 && bindposes > 0 && offset == 0;
        EXPECT_EQ(static_cast<bool>(RGUIMeshs::CreateMesh(record.TakeBytes(), offset, "ab", "mesh", false, meshSize)),
                  isSound);
        // The sound case comes first and leaves 144 + 12 + 4 + 64 = 224 in meshSize, so the 0
        // after it shows that a refusal resets the size.
        EXPECT_EQ(meshSize, isSound ? 3 * 48 + 12 + 4 + 64 : 0);
        EXPECT_THAT(logs.TakeErrors(), testing::SizeIs(isSound ? 0 : 1));
    }
}

TEST_F(NativeFormatsTest, ATextureBlockMustHoldWhatItsHeaderSays) {
    RGUITextures::Initialize();
    // Eight bytes are just what 4 x 2 texels need. The flags of 6 are what turns on both the
    // repeat wrap and the point filter.
    WriteTextureBlock(8, 4, 2, 6);
    const Handle<Texture2D> texture = RGUITextures::CreateTexture(record.GetBytes(), 0, "ab", "sound");
    EXPECT_EQ(texture->GetWrapMode(), TextureWrapMode::Repeat);
    EXPECT_EQ(texture->GetFilterMode(), FilterMode::Point);

    // The next block goes behind the first, so it starts at 11 + 8 = 19. It holds seven bytes
    // where its header calls for eight.
    const int offset = CountOf(record.GetBytes());
    WriteTextureBlock(7, 4, 2, 0);
    EXPECT_FALSE(RGUITextures::CreateTexture(record.GetBytes(), offset, "ab", "short"));
    EXPECT_THAT(logs.TakeErrors(), ElementsAre(HasSubstr("ab,short, s:7/4/2, Alpha8")));
    EXPECT_FALSE(RGUITextures::CreateTexture(record.GetBytes(), -1, "ab", "outside"));
    EXPECT_EQ(RGUITextures::GetFailCount(), 2);
}

TEST_F(NativeFormatsTest, ATextureBlockWithoutAMipCountHoldsAWholeChainAndANegativeSizeIsRefused) {
    RGUITextures::Initialize();
    // 4 x 2, 2 x 1 and 1 x 1 texels.
    WriteTextureBlock(11, 4, 2, 0);
    Bytes block = record.TakeBytes();
    // Byte 9 is the mip count, behind the size, the two dimensions and the format. Zero asks for
    // the whole chain, whose 8 + 2 + 1 texels are the eleven bytes written.
    block.at(9) = 0;
    const Handle<Texture2D> chained = RGUITextures::CreateTexture(block, 0, "ab", "chained");
    ASSERT_TRUE(chained);
    EXPECT_EQ(chained->GetMipmapCount(), 3);

    // Written out here because the helper would also use the negative size as the number of zeros
    // to append. The texels are present, so only the size is wrong.
    Write<int32_t>({-8});
    Write<int16_t>({4, 2});
    Write<uint8_t>({1, 1, 0});
    record.WriteZeros(8);
    EXPECT_FALSE(RGUITextures::CreateTexture(record.GetBytes(), 0, "ab", "negative"));
    EXPECT_THAT(logs.TakeErrors(), ElementsAre(HasSubstr("ab,negative, s:-8/4/2")));
    EXPECT_EQ(RGUITextures::GetSuccCount(), 1);
    EXPECT_EQ(RGUITextures::GetFailCount(), 1);
}

TEST_F(NativeFormatsTest, AnAtlasPageWhoseTextureFailsKeepsAPlaceOnlyWhenItHasNoSprites) {
    // A sprite names itself by its position in this list, so id 1 is "plain".
    StringPool::ReadDataInSo({"", "plain"});
    const auto writePage = [&](int16_t spriteCount, int32_t textureSize) {
        Write<int16_t>({spriteCount});
        for (int16_t sprite = 0; sprite < spriteCount; ++sprite) {
            Write<int32_t>({1});
            Write<int16_t>({0, 0, 2, 2});
        }
        Write<int16_t>({0});
        // The length of the texture block with its 11 header bytes. It stays the same for a short
        // texture, and the padding below makes up the difference, so only the inner size is wrong.
        Write<int32_t>({11 + 16});
        WriteTextureBlock(textureSize, 4, 4, 0);
        record.WriteZeros(16 - textureSize);
    };
    const auto readAtlas = [&](int16_t spriteCount) {
        Write<uint8_t>({2});
        Write<int16_t>({spriteCount});
        writePage(0, 16);
        // Only the second page fails: fifteen bytes cannot fill 4 x 4 texels.
        writePage(spriteCount, 15);
        return RGUISpriteAtlas::CreateAtlas(record.TakeBytes(), 0, "ab", "atlas");
    };

    const Handle<RGUISpriteAtlas> kept = readAtlas(0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetTextureCount(), 2);
    EXPECT_TRUE(kept->GetTexture(0) && !kept->GetTexture(1));
    // The empty place keeps the index of the page but adds nothing to the memory size.
    EXPECT_EQ(kept->GetTextureMemSize(), WebGLMemory::CalcAssetMemSize(kept->GetTexture(0)));
    const Handle<Texture2D> page = kept->GetTexture(0);
    Object::DestroyImmediate(kept);
    EXPECT_FALSE(page);
    logs.TakeErrors();

    // The failed page now carries a sprite that would have no texture, so the whole atlas is
    // refused, with one error for the texture and one for the atlas.
    EXPECT_FALSE(readAtlas(1));
    EXPECT_THAT(logs.TakeErrors(), ElementsAre(HasSubstr("ab,atlas, s:15/4/4"), HasSubstr("damaged")));
}

TEST_F(NativeFormatsTest, AnAtlasMeasuresItsSpritesAndTakesThemAlongWhenItGoes) {
    StringPool::ReadDataInSo({"", "plain", "frame"});
    Write<uint8_t>({1});
    // The four-byte name ids are written as two halves, the low one first. Behind each id come x,
    // y, width and height, and a bordered sprite adds its left, bottom, right and top borders.
    Write<int16_t>({2, /*plain*/ 1, 1, 0, 64, 32, 32, 16, /*bordered*/ 1, 2, 0, 64, 32, 32, 16, 4, 2, 8, 6});
    Write<int32_t>({11 + 256 * 128});
    WriteTextureBlock(256 * 128, 256, 128, 0);
    const ByteSpan whole = record.GetBytes();

    const Handle<RGUISpriteAtlas> atlas = RGUISpriteAtlas::CreateAtlas(whole, 0, "ab", "atlas");
    // On a page of 256 x 128 the rectangle runs from 64 / 256 and 32 / 128 to 96 / 256 and 48 /
    // 128.
    EXPECT_TRUE(atlas->GetSprite("plain")->GetInnerUV() == Vector4(0.25f, 0.25f, 0.375f, 0.375f));
    const Ref<RGUISprite> frame = atlas->GetSprite("frame");
    // The borders move each edge inwards: 68 / 256, 34 / 128, 88 / 256 and 42 / 128. The least
    // size is what the borders fill, 4 + 8 by 2 + 6.
    EXPECT_TRUE(frame->GetInnerUV() == Vector4(0.265625f, 0.265625f, 0.34375f, 0.328125f));
    EXPECT_TRUE(frame->GetMinSize() == Vector2(12, 8));
    const Handle<Sprite> engineSprite = frame->GetVellumSprite();
    const Handle<Texture2D> page = frame->texture;
    EXPECT_TRUE(engineSprite->GetOuterUV() == frame->GetOuterUV());

    Object::DestroyImmediate(atlas);
    EXPECT_FALSE(frame || engineSprite || page);
    // The destroyed atlas left the bytes untouched, so the same record can be tried again with its
    // last texel cut off.
    EXPECT_FALSE(RGUISpriteAtlas::CreateAtlas(whole.first(whole.size() - 1), 0, "ab", "atlas"));
}

}  // namespace
}  // namespace Lightfoot
