/*
 * Tests fonts from two sides: what labels show while the glyph atlas is rebuilt under them, and
 * how fonts made from equal file bytes share and release them. The fixture keeps a list of labels
 * and generates them again whenever the static rebuild event fires, so that their texels can be
 * compared before and after. The tests of ownership destroy the fixture's font first where its
 * equal bytes would disturb them, then watch a deleter's flag or the total of reserved memory.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "base/files.h"
#include "engine/assets/memory_counters.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/text_generator.h"
#include "tests/support/cooked_content.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_font.h"

namespace Vellum {
namespace {

/// Labels that generate themselves again when their font's texture is rebuilt, as the interface's texts do.
class FontTest : public EngineTest {
protected:
    struct Label {
        std::u16string text;
        TextGenerationSettings settings;
        TextGenerator generator;
    };

    // The event is static and outlives each test, so the destructor has to take this listener off
    // again; else a later rebuild would call into a destroyed fixture.
    FontTest() { Font::textureRebuilt.Add(this, &FontTest::OnRebuilt); }
    ~FontTest() override { Font::textureRebuilt.Remove(this, &FontTest::OnRebuilt); }

    void OnRebuilt(const Handle<Font>&) {
        ++rebuilds;
        for (Label& label : labels) {
            // May run inside the Populate call of Show. The new label is already in the list with
            // its text and settings by then, so it is generated here as well.
            label.generator.Populate(label.text, label.settings);
        }
    }

    /// A label of characters that no other has.
    Label& Show(int length, int size) {
        Label& label = labels.emplace_back();
        for (int i = 0; i < length; ++i) {
            label.text += nextCharacter++;
        }
        // Without generateOutOfBounds, lines that do not fit the extents would be cut off and have
        // no quads to sample.
        label.settings = {.font = font, .fontSize = size, .generateOutOfBounds = true};
        label.generator.Populate(label.text, label.settings);
        return label;
    }

    /// The texels that a label's quads show.
    std::vector<uint8_t> Sample(const Label& label) {
        const GlyphAtlas& atlas = font->GetGlyphCache().GetAtlas();
        const std::span<const TextVertex> vertices = label.generator.GetVertices();
        std::vector<uint8_t> texels;
        for (size_t quad = 0; quad < vertices.size(); quad += 4) {
            // Corner 3 of a quad holds its smallest uv and corner 1 its largest. Times the side of
            // the square atlas they give texels, which are stored row by row with one byte each.
            const Vector2 min = vertices[quad + 3].uv * atlas.GetSide();
            const Vector2 max = vertices[quad + 1].uv * atlas.GetSide();
            for (int y = ToInt(min.y); y < max.y; ++y) {
                const auto row = atlas.GetPixels().begin() + y * atlas.GetSide();
                texels.insert(texels.end(), row + ToInt(min.x), row + ToInt(max.x));
            }
        }
        return texels;
    }

    Handle<Font> font = CreateTestFont();
    // A list, because Show hands out references that must stay valid while labels are added after
    // them.
    std::list<Label> labels;
    // Counts on through the whole test, so each label asks for glyphs that are not in the atlas
    // yet.
    char16_t nextCharacter = u'剑';
    int rebuilds = 0;
};

TEST_F(FontTest, LabelsKeepTheirImagesWhenTheAtlasGrowsOrDropsOldGlyphs) {
    const Label& kept = Show(5, 20);
    const std::vector<uint8_t> image = Sample(kept);
    // Guards the comparisons below, which blank or empty images would pass as well.
    ASSERT_THAT(image, testing::Contains(testing::Gt(200)));

    // Together these need more than the largest atlas, so it has to drop those that are gone.
    for (int round = 0; round < 12; ++round) {
        const int rebuildsBefore = rebuilds;
        // Twelve glyphs of more than 300 by 300 take over 1,080,000 texels, while an atlas with a
        // side of 2048 has 4,194,304. A few rounds therefore fill it.
        const Label& passing = Show(12, 400);
        EXPECT_LE(rebuilds - rebuildsBefore, 1);
        EXPECT_TRUE(Sample(kept) == image) << round;
        EXPECT_GT(Sample(passing).size(), 12u * 300 * 300) << round;
        // Takes the label out of the rebuild listener's reach, so that its glyphs are no longer
        // asked for and may be dropped.
        labels.pop_back();
    }
    EXPECT_GT(rebuilds, 2);
    EXPECT_EQ(font->GetGlyphCache().GetAtlas().GetSide(), 2048);
    EXPECT_EQ(font->GetGlyphCache().GetAtlas().GetPixels()[0], 255);
}

TEST_F(FontTest, RebuildingEndsEvenWhenTheLabelsCannotAllFit) {
    LogCapture log;
    for (int i = 0; i < 4; ++i) {
        // These labels stay in the list, so each rebuild asks for the glyphs of all that exist. A
        // hundred glyphs would leave about 205 by 205 texels for each, far too few at size 500,
        // and a rebuild that answered missing room with another would never end.
        Show(25, 500);
    }
    EXPECT_LT(rebuilds, 10);
    EXPECT_THAT(log.GetErrors(), testing::ElementsAre(testing::HasSubstr("no room")));
}

TEST_F(FontTest, AListenerMayDestroyTheFont) {
    // Destroys the font in the middle of the label's Populate, which must then come back without
    // vertices.
    const DelegateId listener =
        Font::textureRebuilt.Add([](const Handle<Font>& rebuilt) { Object::DestroyImmediate(rebuilt); });
    EXPECT_TRUE(Show(4, 400).generator.GetVertices().empty());
    Font::textureRebuilt.Remove(listener);
}

TEST_F(FontTest, BitmapFontsKeepTheirOwnSizeAndSkipWhatTheyLack) {
    const FontData sheet{.textureSize = {64, 32}, .lineHeight = 16, .glyphs = {{"万", {16, 0, 8, 8}, {1, 2}, 10}}};
    const TextGenerationSettings settings{
        .font = Font::FromData(sheet), .fontSize = 50, .generationExtents = {100, 16}};
    TextGenerator generator;
    generator.Populate(u"万?万", settings);

    const std::span<const TextVertex> vertices = generator.GetVertices();
    ASSERT_EQ(vertices.size(), 12u);
    // The third character starts at 11: 10 for the first, nothing for the missing one and an
    // offset of 1. Its top is 16 - 2 = 14, and with a glyph of 8 by 8 the opposite corner is (19,
    // 6). The font size of 50 has no effect. The uvs are 16 / 64 = 0.25 and 24 / 64 = 0.375
    // across, and 1 and 1 - 8 / 32 = 0.75 down.
    EXPECT_EQ(vertices[8].position, (Vector3{11, 14, 0}));
    EXPECT_EQ(vertices[8].uv, (Vector2{0.25f, 1.0f}));
    EXPECT_EQ(vertices[10].position, (Vector3{19, 6, 0}));
    EXPECT_EQ(vertices[10].uv, (Vector2{0.375f, 0.75f}));
    EXPECT_FALSE(settings.font->GetCharacterInfo(U'?'));
}

/// Whether the font has drawn the glyph of a character that no test asked of it before.
bool DrawsAFreshGlyph(Font& font, char16_t character) {
    // Drawing a new glyph needs the font's file bytes, so success shows that they can still be
    // read.
    font.RequestCharactersInTexture(std::u16string(1, character), 30);
    const std::optional<Glyph> glyph = font.GetCharacterInfo(character, 30);
    return glyph && glyph->isInTexture && glyph->width > 0;
}

/// The test font cooked alone into a bundle, as the game ships its fonts, written into the folder.
Path WriteFontBundle(const TempFolder& folder) {
    const std::vector<Lightfoot::Cook::CookedBundle> cooked =
        CookFiles({{"fonts/game.ttf", std::string(AsText(*ReadFile(kTestFontPath)))}});
    return folder.Write("fonts.bundle", cooked.at(0).bytes.Get());
}

TEST_F(FontTest, OutlivesItsBundleAndTheFileThatHeldIt) {
    // Else the bundle's font would take the bytes of this one, which are the same.
    Object::DestroyImmediate(font);
    const TempFolder folder;
    const Path file = WriteFontBundle(folder);
    const Handle<AssetBundle> bundle = AssetBundle::LoadFromFile(file);
    const Handle<Font> game = bundle->LoadAsset<Font>("game");
    ASSERT_TRUE(game);

    bundle->Unload(false);
    // The write has to succeed while the font is alive, and must not reach the bytes that the font
    // reads.
    ASSERT_TRUE(WriteTextFile(file, "another file by the same name"));
    EXPECT_TRUE(DrawsAFreshGlyph(*game, u'侠'));
}

TEST_F(FontTest, AFontOfTheSameFileAsALiveOneLetsItsOwnBytesGo) {
    bool isCopyReleased = false;
    // The deleter runs when the last owner lets go, which tells the test whether a font still
    // holds these bytes.
    std::shared_ptr<const Bytes> copy(new Bytes(*ReadFile(kTestFontPath)), [&](const Bytes* bytes) {
        isCopyReleased = true;
        delete bytes;
    });
    const Handle<Font> second = Font::FromData({.fileBytes = SharedBytes(copy, *copy)});
    // The test's own reference has to go, or the flag could not be set whatever the font does.
    copy.reset();

    EXPECT_TRUE(isCopyReleased);
    EXPECT_TRUE(DrawsAFreshGlyph(*second, u'侠'));
    EXPECT_TRUE(DrawsAFreshGlyph(*font, u'客'));
}

TEST_F(FontTest, AFontWhoseBytesWereTakenMayGoFirst) {
    // Else both would take the bytes of this one, which are the same.
    Object::DestroyImmediate(font);
    bool isFirstReleased = false;
    std::shared_ptr<const Bytes> copy(new Bytes(*ReadFile(kTestFontPath)), [&](const Bytes* bytes) {
        isFirstReleased = true;
        delete bytes;
    });
    Handle<Font> first = Font::FromData({.fileBytes = SharedBytes(copy, *copy)});
    copy.reset();
    // Equal bytes are already held by the first font, so the second uses those and lets its own
    // go.
    Handle<Font> second = Font::FromData({.fileBytes = SharedBytes(*ReadFile(kTestFontPath))});

    Object::DestroyImmediate(first);
    EXPECT_FALSE(isFirstReleased);
    EXPECT_TRUE(DrawsAFreshGlyph(*second, u'侠'));
    // A later font takes them from the second, which is live.
    Handle<Font> third = Font::FromData({.fileBytes = SharedBytes(*ReadFile(kTestFontPath))});
    Object::DestroyImmediate(second);
    EXPECT_FALSE(isFirstReleased);
    EXPECT_TRUE(DrawsAFreshGlyph(*third, u'客'));

    Object::DestroyImmediate(third);
    EXPECT_TRUE(isFirstReleased);
}

TEST_F(FontTest, FontsOfOneFileChargeItOnceForAsLongAsOneLives) {
    // The fixture's font holds the same file, so that it would be shared with the others.
    Object::DestroyImmediate(font);
    const int64_t before = MemoryCounters::GetTotalReserved();
    const Bytes file = *ReadFile(kTestFontPath);
    // Each font gets a separate copy, so the sharing has to come from equal contents and not from
    // a common buffer.
    Handle<Font> first = Font::FromData({.fileBytes = SharedBytes(Bytes(file))});
    Handle<Font> second = Font::FromData({.fileBytes = SharedBytes(Bytes(file))});
    Handle<Font> third = Font::FromData({.fileBytes = SharedBytes(Bytes(file))});
    EXPECT_EQ(MemoryCounters::GetTotalReserved() - before, std::ssize(file));

    // Destroys the fonts on either side of the second, so the charge must not hang on the one that
    // brought the bytes first.
    Object::DestroyImmediate(first);
    Object::DestroyImmediate(third);
    EXPECT_EQ(MemoryCounters::GetTotalReserved() - before, std::ssize(file));
    Object::DestroyImmediate(second);
    EXPECT_EQ(MemoryCounters::GetTotalReserved(), before);
}

TEST_F(FontTest, AFontAndTheBundleWhoseFileItSharesChargeTheFileOnce) {
    Object::DestroyImmediate(font);
    const TempFolder folder;
    const Path file = WriteFontBundle(folder);
    const auto fileSize = static_cast<int64_t>(std::filesystem::file_size(file));
    const int64_t before = MemoryCounters::GetTotalReserved();
    const Handle<AssetBundle> bundle = AssetBundle::LoadFromFile(file);
    Handle<Font> game = bundle->LoadAsset<Font>("game");
    ASSERT_TRUE(game);
    // The bundle is charged with its whole file, and loading the font from it adds nothing.
    EXPECT_EQ(MemoryCounters::GetTotalReserved() - before, fileSize);

    // The font keeps the whole file mapped once the bundle is gone.
    bundle->Unload(false);
    EXPECT_EQ(MemoryCounters::GetTotalReserved() - before, fileSize);
    Object::DestroyImmediate(game);
    EXPECT_EQ(MemoryCounters::GetTotalReserved(), before);
}

TEST_F(FontTest, RefusesBytesThatAreNoFont) {
    EXPECT_FALSE(Font::FromData({.fileBytes = SharedBytes(Bytes{0, 1, 0, 0, 0, 9})}));
}

}  // namespace
}  // namespace Vellum
