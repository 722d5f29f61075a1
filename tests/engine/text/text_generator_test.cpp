/*
 * Pins down the layout of the text generator: line breaks, quads, sizes, colours, anchors and the
 * limits at which text is cut. The fixture holds settings that each test alters before it
 * populates the generator, and Wrap turns the resulting lines into a readable string. Two tests
 * compare the output bit for bit, one with recorded hashes and one between the two ways of
 * populating, where the noted changes are also checked against a plain search for differing quads.
 */
#include "engine/text/text_generator.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <tuple>

#include "base/utf.h"
#include "engine/text/rich_text.h"
#include "tests/support/engine_test.h"
#include "tests/support/test_font.h"

namespace Vellum {
namespace {

using testing::ElementsAre;

/// At size 20 the test font's Chinese characters are 20 pixels wide and its lines 23 high.
class TextGeneratorTest : public EngineTest {
protected:
    static constexpr float kLineHeight = 23.0f;

    /// The generated lines, joined by '|'.
    std::string Wrap(std::string_view source) {
        std::u16string text = ToUtf16(source);
        generator.Populate(text, settings);
        // Drops the characters that were cut off, so that the result shows what is visible.
        text.resize(generator.GetCharacterCountVisible());
        // Goes from the last line to the second, because an inserted bar moves the characters
        // behind it and would spoil the start indices of later lines.
        for (int line = generator.GetLineCount() - 1; line > 0; --line) {
            text.insert(generator.GetLines()[line].startCharIdx, u"|");
        }
        return ToUtf8(text);
    }

    int CountQuads() const { return CountOf(generator.GetVertices()) / 4; }

    Rect GetQuad(int index) const {
        const std::span<const TextVertex> vertices = generator.GetVertices();
        // Corner 3 is the lower left and corner 1 the upper right, with y pointing up.
        return Rect::FromMinMax(vertices[4 * index + 3].position.XY(), vertices[4 * index + 1].position.XY());
    }

    // A width of 100 holds five Chinese characters of 20 pixels.
    TextGenerationSettings settings{
        .font = CreateTestFont(), .fontSize = 20, .richText = true, .generationExtents = {100, 200}};
    TextGenerator generator;
};

TEST_F(TextGeneratorTest, BreaksAtSpacesAndBetweenChineseCharactersAtEveryScale) {
    // Spaces may hang over the edge, as after the fifth character. A full stop may not begin a
    // line, so it takes the character before it along, and an opening bracket may not end one. A
    // word wider than the line is split where the line is full, tags inside a word offer no break,
    // and a character wider than the line still gets a line of its own.
    const std::pair<const char*, const char*> kCases[] = {
        {"", ""},
        {"a\n\nb\n", "a\n|\n|b\n|"},
        {"one two three four", "one two |three four"},
        {"一二三四五六七", "一二三四五|六七"},
        {"一二三四五   六", "一二三四五   |六"},
        {"一二三四sword", "一二三四|sword"},
        {"一二三四五。六", "一二三四|五。六"},
        {"一二三四（五）", "一二三四|（五）"},
        {"mmmmmmmm", "mmmmm|mmm"},
        {"一二三<b></b>四s<i>wor</i>d", "一二三<b></b>四|s<i>wor</i>d"},
        {"<size=200>一二</size>", "<size=200>一|二</size>"},
    };
    // Characters of size 200 make lines higher than the extents, which would otherwise be cut off.
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    // The extents scale along with the glyphs, so the breaks have to stay the same.
    for (const float scale : {1.0f, 2.0f}) {
        settings.scaleFactor = scale;
        for (const auto& [text, lines] : kCases) {
            EXPECT_EQ(Wrap(text), lines) << scale;
        }
    }
}

TEST_F(TextGeneratorTest, GlyphModesAgreeWithTheirCallers) {
    const std::u16string text = u"<b>波</b> \t\U0001F600\r\n<i>a";
    generator.Populate(text, settings);
    // In the default mode each UTF-16 unit has a quad, even in tags and for both halves of a
    // surrogate pair, so quad 3 is the character behind the three units of the first tag. Quad 0
    // belongs to that tag and is empty.
    EXPECT_EQ(CountQuads(), CountOf(text));
    EXPECT_EQ(generator.GetCharacterCount(), CountOf(text) + 1);
    EXPECT_EQ(GetQuad(0).Size(), Vector2::kZero);
    EXPECT_EQ(GetQuad(3).Size(), (Vector2{20, 20}));
    // Copied, because the next Populate overwrites the vertices that the span refers to.
    const std::vector<TextVertex> perCharacter(generator.GetVertices().begin(), generator.GetVertices().end());

    std::vector<int> units;
    FindCompactQuadUnits(text, true, units);
    settings.glyphMode = GlyphMode::Compact;
    generator.Populate(text, settings);
    ASSERT_EQ(CountQuads(), CountOf(units));
    for (int quad = 0; quad < CountQuads(); ++quad) {
        // The compact quads must stand where the quads of the same units stood, so leaving some
        // out moves nothing.
        EXPECT_EQ(generator.GetVertices()[4 * quad].position, perCharacter[4 * units[quad]].position);
    }
}

TEST_F(TextGeneratorTest, TagsNestAndColoursFadeWithTheText) {
    settings.color = {0, 0, 1, 0.2f};
    settings.scaleFactor = 2.0f;
    settings.glyphMode = GlyphMode::Compact;
    generator.Populate(u"<color=red><size=30>波</size><color=\"#0f0\">波</color>波</color>\n波", settings);

    std::vector<Color32> colors;
    for (int quad = 0; quad < CountQuads(); ++quad) {
        colors.push_back(generator.GetVertices()[4 * quad].color);
    }
    // A tag replaces the colour but is still faded by the alpha of the settings: 0.2 * 255 = 51.
    const Color32 red{255, 0, 0, 51};
    EXPECT_THAT(colors, ElementsAre(red, Color32{0, 255, 0, 51}, red, Color32{0, 0, 255, 51}));
    // The size of 30 in the tag and the default of 20 are both doubled by the scale. The first
    // line takes its height from the larger, the second from the default.
    EXPECT_EQ(GetQuad(0).Size(), (Vector2{60, 60}));
    EXPECT_EQ(GetQuad(1).Size(), (Vector2{40, 40}));
    EXPECT_EQ(generator.GetLines()[0].height, 70);
    EXPECT_EQ(generator.GetLines()[1].height, 47);
}

TEST_F(TextGeneratorTest, AnchorsPlaceTheBlockAndEachLineOnWholePixels) {
    settings.pivot = {0.5f, 0.5f};
    settings.generationExtents = {100, 200.5f};
    settings.lineSpacing = 2.0f;
    struct Case {
        TextAnchor anchor;
        Vector2 start;
        Vector2 end;
    };
    for (const Case& expected :
         {Case{TextAnchor::UpperLeft, {-50, 100}, {-30, 54}}, Case{TextAnchor::MiddleCenter, {-20, 35}, {10, -11}},
          Case{TextAnchor::LowerRight, {10, -31}, {50, -77}}}) {
        settings.textAnchor = expected.anchor;
        generator.Populate(u"一二\n三", settings);
        EXPECT_EQ(generator.GetCharacters().front().cursorPos, expected.start) << EnumName(expected.anchor);
        EXPECT_EQ(generator.GetCharacters().back().cursorPos, expected.end) << EnumName(expected.anchor);
    }

    // The anchor is still LowerRight from the last case. The drawn edges of the glyph now touch
    // the corner, instead of its advance and line height.
    settings.alignByGeometry = true;
    generator.Populate(u"g", settings);
    EXPECT_EQ(GetQuad(0).XMax(), 50.0f);
    EXPECT_EQ(GetQuad(0).YMin(), -100.0f);
}

TEST_F(TextGeneratorTest, CutsOffLinesThatDoNotFit) {
    settings.generationExtents.y = 2 * kLineHeight;
    EXPECT_EQ(Wrap("a\nb\nc"), "a\n|b\n");
    // The two visible line breaks have quads as well.
    EXPECT_EQ(CountQuads(), 4);

    // One pixel too low for a single line: nothing is visible, yet the generator still reports one
    // line.
    settings.generationExtents.y = kLineHeight - 1;
    EXPECT_EQ(Wrap("a\nb\nc"), "");
    EXPECT_EQ(generator.GetLineCount(), 1);

    settings.generateOutOfBounds = true;
    EXPECT_EQ(Wrap("a\nb\nc"), "a\n|b\n|c");
}

TEST_F(TextGeneratorTest, NeitherAWrapNorTheLengthLimitSplitsACharacter) {
    // The layout takes this many units of a text at most.
    constexpr int kLengthLimit = 1 << 17;
    const auto isBetweenHalves = [](std::u16string_view text, int index) {
        return index > 0 && index < CountOf(text) && IsHighSurrogate(text[index - 1]) && IsLowSurrogate(text[index]);
    };

    settings.verticalOverflow = VerticalWrapMode::Overflow;
    // One pixel of width forces a break at each place that allows one.
    settings.generationExtents.x = 1;
    const std::u16string faces = u"\U0001F600\U0001F600<b>\U0001F600</b>a\U0001F600";
    generator.Populate(faces, settings);
    ASSERT_GT(generator.GetLineCount(), 2);
    for (const TextLineInfo& line : generator.GetLines()) {
        EXPECT_FALSE(isBetweenHalves(faces, line.startCharIdx)) << line.startCharIdx;
    }

    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    // The pair's first half is the last unit within the limit and its second half the first beyond
    // it, so a plain cut at the limit would split it.
    std::u16string longText(kLengthLimit - 1, u'a');
    longText += u"\U0001F600b";
    generator.Populate(longText, settings);
    EXPECT_FALSE(isBetweenHalves(longText, generator.GetCharacterCountVisible()));
    EXPECT_LE(generator.GetCharacterCountVisible(), kLengthLimit);
}

TEST_F(TextGeneratorTest, BestFitTakesTheLargestSizeThatShowsEverything) {
    settings.resizeTextForBestFit = true;
    settings.resizeTextMinSize = 10;
    settings.resizeTextMaxSize = 40;
    settings.generationExtents = {100, 50};
    // Four characters fit on one line at 100 / 4 = 25. Ten need two lines of five at 20, which are
    // 46 high; at 21 only four fit on a line, and a third line would exceed 50. One character
    // stops at the maximum, and 500 get the minimum although they do not fit.
    for (const auto& [length, size] : {std::pair{1, 40}, {4, 25}, {10, 20}, {500, 10}}) {
        generator.Populate(std::u16string(length, u'剑'), settings);
        EXPECT_EQ(generator.GetFontSizeUsed(), size) << length;
    }
}

TEST_F(TextGeneratorTest, ATextFitsItsPreferredSizeAndMeasuringDrawsNothing) {
    const std::u16string text = u"江湖 <b>rivers</b> and lakes\n第二行";
    settings.scaleFactor = 1.37f;
    // The preferred sizes are in scaled pixels while the extents are given before scaling, hence
    // the division. Rounding on the way must not cause another break or cut off a line.
    settings.generationExtents.x = TextGenerator::GetPreferredWidth(text, settings) / settings.scaleFactor;
    settings.generationExtents.y = TextGenerator::GetPreferredHeight(text, settings) / settings.scaleFactor;
    // Size 20 at a scale of 1.37 is 27.4, drawn at 27. Measuring has made the glyph's metrics
    // known but has not put it into the texture.
    EXPECT_FALSE(settings.font->GetCharacterInfo(U'江', 27)->isInTexture);

    EXPECT_EQ(Wrap(ToUtf8(text)), "江湖 <b>rivers</b> and lakes\n|第二行");
    EXPECT_TRUE(settings.font->GetCharacterInfo(U'江', 27)->isInTexture);
}

/// Of everything that the generator hands out, bit for bit.
uint64_t HashOutput(const TextGenerator& generator) {
    uint64_t hash = 0xcbf29ce484222325;
    // This is the 64-bit FNV-1a hash. It runs on across the calls, so the order of the arrays
    // counts, and as it takes raw bytes it tells even 0 from -0.
    const auto add = [&](const auto& values) {
        for (const std::byte byte : std::as_bytes(std::span(values))) {
            hash = (hash ^ std::to_integer<uint64_t>(byte)) * 0x100000001b3;
        }
    };
    add(generator.GetVertices());
    add(generator.GetCharacters());
    add(generator.GetLines());
    add(std::span(&generator.GetRectExtents(), 1));
    return hash;
}

// Pins what every kind of label generates, so that a faster generator cannot change where anything is drawn. A case
// that fails on purpose must be looked at on screen before its hash is renewed.
TEST_F(TextGeneratorTest, EveryKindOfLabelGeneratesTheSameAsBefore) {
    struct Case {
        const char* name;
        std::u16string_view text;
        void (*configure)(TextGenerationSettings&);
        uint64_t hash;
    };
    const Case cases[] = {
        {"wrapped", u"江湖 sword 一二三四五六七八九十。（甲）乙丙", [](TextGenerationSettings&) {}, 0xe9fb37f03e4ead40},
        {"tagged", u"一<b>二三</b><color=#ff000080>四<size=30>五六</size></color><i>x y</i><material=1>z</material>",
         [](TextGenerationSettings& s) { s.color = {0.5f, 1, 1, 0.5f}; }, 0x574a88654e18cad7},
        {"centred", u"one two three\nfour 五六七",
         [](TextGenerationSettings& s) { s.textAnchor = TextAnchor::MiddleCenter; }, 0x7bcb1dcaa8426499},
        {"lower right and scaled", u"一二三 four five six",
         [](TextGenerationSettings& s) {
             s.textAnchor = TextAnchor::LowerRight;
             s.scaleFactor = 1.5f;
             s.pivot = {0.5f, 0.5f};
         },
         0x57c7c319335fe970},
        {"by geometry, bounded", u"gjy 江湖\n\tTab",
         [](TextGenerationSettings& s) {
             s.alignByGeometry = true;
             s.updateBounds = true;
             s.textAnchor = TextAnchor::UpperCenter;
             s.lineSpacing = 1.3f;
         },
         0xfb0814bb4bbc60d3},
        {"best fit", u"一二三四五六七八九十一二三四五六七八九十",
         [](TextGenerationSettings& s) {
             s.resizeTextForBestFit = true;
             s.resizeTextMinSize = 8;
             s.resizeTextMaxSize = 40;
         },
         0xfc8ccc7ea2dfae5c},
        {"compact and cut off", u"a b c d e f g h i j k l m n o p q r s t u v w x y z 一二三四五六七八九十",
         [](TextGenerationSettings& s) {
             s.glyphMode = GlyphMode::Compact;
             s.generationExtents.y = 50;
         },
         0x1cca089ef94884ea},
        {"overflowing", u"一二三四五六七八九十 eleven",
         [](TextGenerationSettings& s) { s.horizontalOverflow = HorizontalWrapMode::Overflow; }, 0x34f8eb211d5fc484},
    };
    std::string report;
    for (const Case& each : cases) {
        // A copy, so that no case inherits the settings of the one before.
        TextGenerationSettings changed = settings;
        each.configure(changed);
        TextGenerator fresh;
        ASSERT_TRUE(fresh.Populate(each.text, changed)) << each.name;
        const uint64_t hash = HashOutput(fresh);
        EXPECT_EQ(hash, each.hash) << each.name;
        TextGenerator noting;
        ASSERT_TRUE(noting.PopulateNotingChanges(each.text, changed)) << each.name;
        EXPECT_EQ(HashOutput(noting), each.hash) << each.name << ", noting its changes";
        // Gathers the hash of each case and prints them together if a check has failed, so that
        // one run gives all the new values.
        report += fmt::format("{:#x} {}\n", hash, each.name);
    }
    if (HasFailure()) {
        fmt::print("{}", report);
    }
}

/// The run of quads that differ bit for bit from those before, where a quad beyond the old ones is compared with zeros,
/// as the generator's storage grows.
std::pair<int, int> FindChangedQuads(std::span<const TextVertex> before, std::span<const TextVertex> after) {
    constexpr int kQuad = TextGenerator::kVerticesPerQuad;
    const auto quadBytes = [](std::span<const TextVertex> vertices, int quad) {
        std::array<std::byte, kQuad * sizeof(TextVertex)> bytes{};
        // A quad beyond the end keeps the zeros that the array was filled with.
        if ((quad + 1) * kQuad <= CountOf(vertices)) {
            std::memcpy(bytes.data(), &vertices[quad * kQuad], bytes.size());
        }
        return bytes;
    };
    int first = -1;
    int end = 0;
    for (int quad = 0; quad < CountOf(after) / kQuad; ++quad) {
        if (quadBytes(before, quad) != quadBytes(after, quad)) {
            first = first < 0 ? quad : first;
            end = quad + 1;
        }
    }
    // Unchanged quads between two changed ones count as part of the run: if quads 2 and 5 differ,
    // the result is (2, 4). Without a difference it is (0, 0).
    return first < 0 ? std::pair(0, 0) : std::pair(first, end - first);
}

// A caller that keeps a converted copy of the vertices rewrites only the quads that the notes name, so they must name
// every quad that differs from the vertices they were compared with, and say which vertices those were.
TEST_F(TextGeneratorTest, NotingChangesGeneratesTheSameAndNamesEveryQuadThatDiffers) {
    const auto keep = [](TextGenerationSettings&) {};
    const std::tuple<const char*, std::u16string_view, void (*)(TextGenerationSettings&)> steps[] = {
        {"the first text", u"剑客 101 气血 1001/9999", keep},
        {"one digit", u"剑客 101 气血 1002/9999", keep},
        {"a space for a digit, and all behind it", u"剑客 101 气血 1 02/9999", keep},
        {"a shorter text", u"剑客 1", keep},
        {"a longer text on two lines", u"剑客 101 气血 1002/9999 内力 3000/3000", keep},
        {"another colour", u"剑客 101 气血 1002/9999 内力 3000/3000",
         [](TextGenerationSettings& s) { s.color = Color::kRed; }},
        {"centred, so that all moves", u"剑客 101 气血 1003/9999 内力 3000/3000",
         [](TextGenerationSettings& s) { s.textAnchor = TextAnchor::MiddleCenter; }},
        {"a glyph that the font lacks", u"剑客 101 气血 1003/9999 内力 3000/3000\u0001", keep},
    };
    uint64_t stamp = generator.GetStamp();
    for (const auto& [name, text, configure] : steps) {
        SCOPED_TRACE(name);
        // Changes the fixture's own settings, so the red colour and the centring stay in force for
        // the steps that follow.
        configure(settings);
        // Has to be copied before the generator overwrites its vertices.
        const std::vector<TextVertex> before(generator.GetVertices().begin(), generator.GetVertices().end());
        ASSERT_TRUE(generator.PopulateNotingChanges(text, settings));
        TextGenerator plain;
        plain.Populate(text, settings);
        EXPECT_EQ(HashOutput(generator), HashOutput(plain));

        ASSERT_NE(generator.GetStamp(), stamp);
        const TextQuadChanges& changes = generator.GetQuadChanges();
        // The stamps form a chain: each set of notes starts at the stamp that the previous step
        // ended with. A caller whose copy has another stamp can tell that the notes do not apply
        // to it.
        EXPECT_EQ(changes.before, stamp);
        EXPECT_EQ(changes.after, generator.GetStamp());
        stamp = generator.GetStamp();
        EXPECT_EQ(std::pair(changes.firstQuad, changes.quadCount), FindChangedQuads(before, generator.GetVertices()));
        Vector2 min{kInfinity, kInfinity};
        Vector2 max = -min;
        // The noted bounds span the corners of the whole text, not just those of the changed
        // quads.
        for (const TextVertex& corner : generator.GetVertices()) {
            min = Vector2::Min(min, corner.position.XY());
            max = Vector2::Max(max, corner.position.XY());
        }
        EXPECT_EQ(changes.min, min);
        EXPECT_EQ(changes.max, max);
    }

    // Laying out nothing new writes nothing; a write that notes nothing leaves the notes behind.
    ASSERT_TRUE(generator.PopulateNotingChanges(std::get<1>(steps[std::size(steps) - 1]), settings));
    EXPECT_EQ(generator.GetStamp(), stamp);
    generator.Populate(u"剑客", settings);
    // Populate has given the vertices a new stamp, so the old notes no longer end at it and can be
    // recognised as out of date.
    EXPECT_NE(generator.GetQuadChanges().after, generator.GetStamp());
}

TEST_F(TextGeneratorTest, WithoutAFontThereIsOneEmptyLine) {
    // Fills the generator first, so that quads left over from this text would show up below.
    ASSERT_TRUE(generator.Populate(u"abc", settings));
    Object::DestroyImmediate(settings.font);
    EXPECT_FALSE(generator.Populate(u"abc", settings));
    EXPECT_EQ(CountQuads(), 0);
    EXPECT_EQ(generator.GetLineCount(), 1);
}

}  // namespace
}  // namespace Vellum
