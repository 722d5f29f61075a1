#include "engine/text/text_generator.h"

#include <gmock/gmock.h>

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
        text.resize(generator.GetCharacterCountVisible());
        for (int line = generator.GetLineCount() - 1; line > 0; --line) {
            text.insert(generator.GetLines()[line].startCharIdx, u"|");
        }
        return ToUtf8(text);
    }

    int CountQuads() const { return CountOf(generator.GetVertices()) / 4; }

    Rect GetQuad(int index) const {
        const std::span<const TextVertex> vertices = generator.GetVertices();
        return Rect::FromMinMax(vertices[4 * index + 3].position.XY(), vertices[4 * index + 1].position.XY());
    }

    TextGenerationSettings settings{
        .font = CreateTestFont(), .fontSize = 20, .richText = true, .generationExtents = {100, 200}};
    TextGenerator generator;
};

TEST_F(TextGeneratorTest, BreaksAtSpacesAndBetweenChineseCharactersAtEveryScale) {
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
    settings.verticalOverflow = VerticalWrapMode::Overflow;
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
    EXPECT_EQ(CountQuads(), CountOf(text));
    EXPECT_EQ(generator.GetCharacterCount(), CountOf(text) + 1);
    EXPECT_EQ(GetQuad(0).Size(), Vector2::kZero);
    EXPECT_EQ(GetQuad(3).Size(), (Vector2{20, 20}));
    const std::vector<TextVertex> perCharacter(generator.GetVertices().begin(), generator.GetVertices().end());

    std::vector<int> units;
    FindCompactQuadUnits(text, true, units);
    settings.glyphMode = GlyphMode::Compact;
    generator.Populate(text, settings);
    ASSERT_EQ(CountQuads(), CountOf(units));
    for (int quad = 0; quad < CountQuads(); ++quad) {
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
    const Color32 red{255, 0, 0, 51};
    EXPECT_THAT(colors, ElementsAre(red, Color32{0, 255, 0, 51}, red, Color32{0, 0, 255, 51}));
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

    settings.alignByGeometry = true;
    generator.Populate(u"g", settings);
    EXPECT_EQ(GetQuad(0).XMax(), 50.0f);
    EXPECT_EQ(GetQuad(0).YMin(), -100.0f);
}

TEST_F(TextGeneratorTest, CutsOffLinesThatDoNotFit) {
    settings.generationExtents.y = 2 * kLineHeight;
    EXPECT_EQ(Wrap("a\nb\nc"), "a\n|b\n");
    EXPECT_EQ(CountQuads(), 4);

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
    settings.generationExtents.x = 1;
    const std::u16string faces = u"\U0001F600\U0001F600<b>\U0001F600</b>a\U0001F600";
    generator.Populate(faces, settings);
    ASSERT_GT(generator.GetLineCount(), 2);
    for (const TextLineInfo& line : generator.GetLines()) {
        EXPECT_FALSE(isBetweenHalves(faces, line.startCharIdx)) << line.startCharIdx;
    }

    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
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
    for (const auto& [length, size] : {std::pair{1, 40}, {4, 25}, {10, 20}, {500, 10}}) {
        generator.Populate(std::u16string(length, u'剑'), settings);
        EXPECT_EQ(generator.GetFontSizeUsed(), size) << length;
    }
}

TEST_F(TextGeneratorTest, ATextFitsItsPreferredSizeAndMeasuringDrawsNothing) {
    const std::u16string text = u"江湖 <b>rivers</b> and lakes\n第二行";
    settings.scaleFactor = 1.37f;
    settings.generationExtents.x = TextGenerator::GetPreferredWidth(text, settings) / settings.scaleFactor;
    settings.generationExtents.y = TextGenerator::GetPreferredHeight(text, settings) / settings.scaleFactor;
    EXPECT_FALSE(settings.font->GetCharacterInfo(U'江', 27)->isInTexture);

    EXPECT_EQ(Wrap(ToUtf8(text)), "江湖 <b>rivers</b> and lakes\n|第二行");
    EXPECT_TRUE(settings.font->GetCharacterInfo(U'江', 27)->isInTexture);
}

TEST_F(TextGeneratorTest, WithoutAFontThereIsOneEmptyLine) {
    ASSERT_TRUE(generator.Populate(u"abc", settings));
    Object::DestroyImmediate(settings.font);
    EXPECT_FALSE(generator.Populate(u"abc", settings));
    EXPECT_EQ(CountQuads(), 0);
    EXPECT_EQ(generator.GetLineCount(), 1);
}

}  // namespace
}  // namespace Vellum
