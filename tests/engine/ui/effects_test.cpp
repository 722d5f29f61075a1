/*
 * Checks effects that rework finished geometry or text: outlines, gradients, shadows, letter
 * spacing, vertical writing and length limits. Most tests call the calculation directly on
 * vertices or strings, while the shadow test renders through the canvas to see that setters reach
 * the screen. Character functions work on UTF-16 units, so a character beyond the first plane
 * takes two entries, and its halves must stay together.
 */
#include <gmock/gmock.h>

#include "engine/math/formatters.h"
#include "engine/ui/controls/character_limit.h"
#include "engine/ui/effects/character_placement.h"
#include "engine/ui/effects/shadow.h"
#include "engine/ui/widgets/vertex_helper.h"
#include "tests/engine/ui/ui_test.h"
#include "tests/support/test_font.h"

namespace Vellum {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(VertexEffectsTest, AnOutlineIsFourCopiesBeneathTheGraphic) {
    VertexHelper geometry;
    // Only the first corner is given; the other three stay at their defaults, which is why the
    // checks look at the first vertex of each quad.
    geometry.AddQuad(std::array<UIVertex, 4>{{{.position = {10, 20, 0}, .color = {255, 255, 255, 102}}}});
    const ShadowEffect effect{{1, 0, 0, 0.5f}, {1, 2}, true};
    effect.Apply(ShadowEffect::kOutlineCopies, geometry.vertices, geometry.indices);

    ASSERT_EQ(geometry.vertices.size(), 20u);
    // The original comes last, at {10, 20}, so that it is drawn over its four copies. A copy's
    // alpha is 102 * 0.5 = 51, and its indices move on by four vertices per quad.
    const Vector2 corners[] = {{11, 22}, {11, 18}, {9, 22}, {9, 18}, {10, 20}};
    for (uint32_t copy = 0; copy < 5; ++copy) {
        EXPECT_EQ(geometry.vertices[copy * 4].position.XY(), corners[copy]);
        EXPECT_EQ(geometry.vertices[copy * 4].color.a, copy < 4 ? 51 : 102);
        EXPECT_EQ(geometry.indices.at(copy * 6 + 2), geometry.indices[2] + copy * 4);
    }
}

TEST(VertexEffectsTest, AGradientMultipliesAlphaTwiceAndSurvivesAFlatArea) {
    // Both vertices have y = 5, so the area has no height to divide by and the result must still
    // be a plain colour. The vertex alpha enters twice: 0.5 * 0.5 = 0.25.
    std::vector<CanvasVertex> flat = {{{0, 5, 0, 0}, {1, 1, 1, 0.5f}, {}}, {{8, 5, 0, 0}, Color::kWhite, {}}};
    const GradientEffect effect{.gradientMode = GradientEffect::GradientModeEnum::GlobalTextArea,
                                .colorMode = GradientEffect::ColorModeEnum::Multiply,
                                .vertex1 = Color::kRed};
    effect.Apply(flat, {});
    EXPECT_EQ(flat[0].color, (Color{1, 0, 0, 0.25f}));
    // The share is measured from the top edge at y = 50: (50 - 25) / 100 = 0.25. A point below the
    // area, at -80, would give 1.3 and is held at 1.
    EXPECT_EQ(effect.GetShare({0, 25}, {-50, -50, 100, 100}), 0.25f);
    EXPECT_EQ(effect.GetShare({0, -80}, {-50, -50, 100, 100}), 1.0f);
}

TEST(CharacterPlacementTest, SpreadsAndExpands) {
    // The last argument says which part of the row stays at zero: 1 pins the last character, 0.5
    // the middle.
    EXPECT_THAT(SpreadCharacters(3, 2, 1.0f), ElementsAre(-4, -2, 0));
    EXPECT_THAT(SpreadCharacters(4, 2, 0.5f), ElementsAre(-3, -1, 1, 3));

    // An entry of -1 shuts out the last gap. Of the four gaps in five characters three share 30,
    // so each adds 10 and the last character stays level with its neighbour.
    const int32_t lastGap[] = {-1};
    EXPECT_THAT(ExpandCharacters(u"abcde", 30, lastGap, TextAnchor::UpperLeft), ElementsAre(0, 10, 20, 30, 30));
    // The line break counts as a character here: 40 over four gaps is 10 each. Right alignment
    // then keeps the end of both lines at 0.
    EXPECT_THAT(ExpandCharacters(u"ab\ncd", 40, {}, TextAnchor::MiddleRight), ElementsAre(-10, 0, 0, -10, 0));
    // With its only gap shut out, or with a negative width to fill, there is nothing to spread and
    // the result is empty.
    EXPECT_THAT(ExpandCharacters(u"ab", 30, lastGap, TextAnchor::UpperLeft), IsEmpty());
    EXPECT_THAT(ExpandCharacters(u"abc", -1, {}, TextAnchor::UpperLeft), IsEmpty());
}

TEST(CharacterPlacementTest, AFullColumnIsNotFollowedByAnEmptyOne) {
    // A height of 20 holds two characters of size 10 per column, with centres at y = 5 and -5.
    // Columns advance by 10 from x = -45.
    const VerticalWriting writing{.size = {100, 20}, .fontSize = 10};
    const auto lastOf = [&](std::u16string_view text) { return writing.PlaceCharacters(text).back(); };
    EXPECT_EQ(lastOf(u"ab"), (Vector2{-45, -5}));
    EXPECT_EQ(lastOf(u"a\nb"), (Vector2{-35, 5}));
    // The column is already full when the break comes, so the break must not skip another one. Two
    // breaks in a row do leave an empty column, as the case with a blank line shows.
    EXPECT_EQ(lastOf(u"ab\nc"), (Vector2{-35, 5}));
    EXPECT_EQ(lastOf(u"abc\nd"), (Vector2{-25, 5}));
    EXPECT_EQ(lastOf(u"a\n\nb"), (Vector2{-25, 5}));
    EXPECT_THAT(writing.PlaceCharacters(u"a\U0001F600b"),
                ElementsAre(Vector2{-45, 5}, Vector2{-45, -5}, Vector2{-45, -5}, Vector2{-35, 5}));
    EXPECT_THAT((VerticalWriting{.size = {100, 20}}).PlaceCharacters(u"ab"), IsEmpty());
}

using ShadowTest = UITest;

TEST_F(ShadowTest, LiesBeneathItsGraphicAndFollowsItsSetters) {
    const Handle<Shadow> shadow = AddImage(canvas, {20, 20, 20, 20})->GetGameObject()->AddComponent<Shadow>();
    Render();
    // The shadow has already been drawn once, so these setters must have the mesh rebuilt for the
    // second Render to show them.
    shadow->SetEffectColor(Color::kRed);
    shadow->SetEffectDistance({5, -5});
    Render();
    EXPECT_TRUE(RegionIs({20, 20, 20, 20}, Color::kWhite));
    EXPECT_TRUE(RegionIs({25, 15, 20, 5}, Color::kRed));
    // The graphic hands its mesh to disabled modifiers too, so the shadow must see for itself that it is off.
    shadow->SetEnabled(false);
    Render();
    EXPECT_FALSE(RegionIs({25, 15, 20, 5}, Color::kRed));
}

using LetterSpacingTest = EngineTest;

TEST_F(LetterSpacingTest, TagsTakeNoStepAndEachLineStaysCentred) {
    const TextGenerationSettings settings{.font = CreateTestFont(),
                                          .fontSize = 20,
                                          .richText = true,
                                          .textAnchor = TextAnchor::UpperCenter,
                                          .generationExtents = {200, 100}};
    const std::u16string text = u"abc\n<b>de</b>";
    TextGenerator generator;
    generator.Populate(text, settings);

    const std::vector<float> shifts = SpaceLetters(text, generator, settings, 2);
    // Entries 4 to 6 belong to the opening tag, so d and e are found at 7 and 8. A step of 2
    // spreads three letters over -2, 0, 2 and two letters over -1, 1.
    EXPECT_THAT((std::vector{shifts[0], shifts[1], shifts[2], shifts[7], shifts[8]}), ElementsAre(-2, 0, 2, -1, 1));
    EXPECT_THAT(SpaceLetters(u"a", generator, settings, 2), ElementsAre(0));

    // Both halves of a character beyond the first plane move as one letter.
    const std::u16string face = u"a\U0001F600b";
    generator.Populate(face, settings);
    EXPECT_THAT(SpaceLetters(face, generator, settings, 2), ElementsAre(-2, 0, 0, 2));
}

TEST(CharacterLimitTest, WeighsNarrowCharactersLessAndKeepsPairsWhole) {
    // Nine narrow letters fit a limit of 6 and ten do not, while wide characters fill it at six.
    EXPECT_TRUE(TrimToWeight(u"abcdefghij", 6) == u"abcdefghi");
    EXPECT_TRUE(TrimToWeight(u"一二三四五六七", 6) == u"一二三四五六");
    // One wide character leaves room for one more, but the pair needs more than that and goes as a
    // whole instead of being cut after its first half.
    EXPECT_TRUE(TrimToWeight(u"一\U00020000", 2) == u"一");
}

}  // namespace
}  // namespace Vellum
