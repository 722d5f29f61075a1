/*
 * Covers three helpers around text: extra spacing between glyphs, a limit on typed characters and
 * a text that borrows its layout generator. Labels are built on a small canvas with a test font at
 * size 20. Drawing is checked through the left edges of the quads in the canvas renderer's mesh,
 * which need a stepped frame to follow a change. The input limit is checked on the field's text
 * after an explicit trim.
 */
#include <gmock/gmock.h>

#include "client/widgets/text/text_input_limit_char.h"
#include "client/widgets/text/text_spacing.h"
#include "client/widgets/text/vgui_text.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/fields/input_field.h"
#include "tests/engine/ui/ui_test.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

class TextUtilitiesTest : public UITest {
protected:
    TextUtilitiesTest() : UITest(200, 60) { Text::SetDefaultFont(CreateTestFont()); }

    template <class Label>
    Handle<Label> AddLabel(const std::string& text) {
        const Handle<Label> label = Add<Label>(canvas, {0, 0, 200, 60});
        label->SetFontSize(20);
        label->SetText(text);
        return label;
    }

    /// The left edge of each quad that the canvas renderer draws.
    static std::vector<float> GetQuadLefts(const Graphic& graphic) {
        std::vector<float> lefts;
        const std::vector<Vector3> corners = graphic.GetCanvasRenderer()->GetMesh()->GetVertices();
        for (size_t corner = 0; corner < corners.size(); corner += TextGenerator::kVerticesPerQuad) {
            lefts.push_back(corners[corner].x);
        }
        return lefts;
    }
};

TEST_F(TextUtilitiesTest, TextSpacingSpreadsGlyphsAboutItsAnchor) {
    const Handle<Text> label = AddLabel<Text>("一二三四");
    Step();
    // Measured before the spacing component is added, as the base that the shifts are taken from.
    const std::vector<float> plain = GetQuadLefts(*label);
    const Handle<TextSpacing> spacing = label->GetGameObject()->AddComponent<TextSpacing>();
    spacing->textSpacing = 2;

    using enum TextSpacing::TextAlignMode;
    // With 2 between four glyphs the spread is 6. Left keeps the first glyph in place, Right keeps
    // the last, and Mid shares the spread, 3 to each side.
    const std::pair<TextSpacing::TextAlignMode, std::vector<float>> cases[] = {
        {Left, {0, 2, 4, 6}}, {Mid, {-3, -1, 1, 3}}, {Right, {-6, -4, -2, 0}}};
    for (const auto& [mode, shifts] : cases) {
        spacing->enablePlayType = mode;
        // The mode is a plain field, so assigning it does not ask for a new mesh; without this
        // call the old one could stay.
        label->SetVerticesDirty();
        Step();
        const std::vector<float> spread = GetQuadLefts(*label);
        ASSERT_EQ(spread.size(), plain.size());
        for (size_t quad = 0; quad < spread.size(); ++quad) {
            EXPECT_FLOAT_EQ(spread[quad] - plain[quad], shifts[quad]) << quad;
        }
    }
}

TEST_F(TextUtilitiesTest, TheInputLimitWeighsAsciiLighterAndKeepsSurrogatePairsWhole) {
    const Handle<Text> label = AddLabel<Text>("");
    const Handle<InputField> field = label->GetGameObject()->AddComponent<InputField>();
    field->SetTextComponent(label);
    const Handle<TextInputLimitChar> limit = label->GetGameObject()->AddComponent<TextInputLimitChar>();
    EXPECT_EQ(field->characterLimit, 12);

    // The results fit a budget of 12 where a Chinese character weighs 2 and an ASCII letter
    // between 1.2 and 1.33: six of the former or nine of the latter fit. The emoji weighs 4 as a
    // surrogate pair. After five characters, 10, half of it would fit but it is dropped whole;
    // after four, 8, it fits exactly.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"abcdefghi", "abcdefghi"},     {"abcdefghij", "abcdefghi"},  {"一二三四五六七", "一二三四五六"},
        {"一二三四五😀", "一二三四五"}, {"一二三四😀", "一二三四😀"},
    };
    for (const auto& [typed, kept] : cases) {
        field->SetText(typed, false);
        // No typed string is longer than 12 characters, so what is missing afterwards was cut by
        // this call and not by the field's own limit.
        limit->TrimContent();
        EXPECT_EQ(field->GetText(), kept);
    }
}

TEST_F(TextUtilitiesTest, AVGUITextDrawsEveryGlyphAndLendsItsLayoutBackWhileHidden) {
    const Handle<VGUIText> label = AddLabel<VGUIText>("一 二三");
    Step();
    // The space draws no quad, so four characters give three.
    EXPECT_EQ(GetQuadLefts(*label).size(), 3u) << "the last glyph too";

    // The count is shared by the whole class, so the test compares with the value it starts from.
    const int idle = VGUIText::GetIdleGeneratorCount();
    label->GetGameObject()->SetActive(false);
    EXPECT_EQ(VGUIText::GetIdleGeneratorCount(), idle + 1);
    label->GetGameObject()->SetActive(true);
    label->SetText("");
    Step();
    // Shown again, the label has taken a generator back, even though its empty text draws nothing.
    EXPECT_EQ(VGUIText::GetIdleGeneratorCount(), idle);
    EXPECT_EQ(label->GetCanvasRenderer()->GetMesh()->GetVertexCount(), 0);
}

}  // namespace
}  // namespace Lightfoot
