/*
 * Runs an input field and a dropdown from touch to result, checking both their state and their
 * pixels. The default font is set before the text is made, which gives letters of a known width.
 * Both tests tap to open or focus a control, play the input, and then tap again to finish.
 */
#include <gmock/gmock.h>

#include "engine/ui/fields/dropdown.h"
#include "engine/ui/fields/input_field.h"
#include "engine/ui/widgets/text.h"
#include "engine/ui/widgets/toggle.h"
#include "tests/engine/ui/ui_test.h"
#include "tests/support/test_font.h"

namespace Vellum {
namespace {

using FieldsTest = UITest;

TEST_F(FieldsTest, AnInputFieldTakesKeysUntilATapElsewhere) {
    Text::SetDefaultFont(CreateTestFont());
    const Handle<Image> back = AddImage(canvas, {0, 0, 64, 30}, Color::kBlack);
    const Handle<InputField> field = back->GetGameObject()->AddComponent<InputField>();
    const Handle<Text> label = Add<Text>(back, {0, 0, 64, 30});
    label->SetFontSize(20);
    field->SetTextComponent(label);
    std::vector<std::string> ends;
    field->onEndEdit.Add([&](const std::string& text) { ends.push_back(text); });

    input.Tap({30, 15}).Type("一二三四");
    Play();
    // Four characters of 20 need 80 in a width of 64, so the first scrolls out of view. The
    // remaining three end at x = 60, which is where the caret stands.
    EXPECT_EQ(label->GetText(), "二三四");
    Render();
    EXPECT_TRUE(RegionIs({60, 10, 1, 19}, Color::kWhite)) << "the caret";
    input.Tap({30, 50});
    Play();
    // The event carries the whole text, not the part that fits the label.
    EXPECT_THAT(ends, testing::ElementsAre("一二三四"));
}

TEST_F(FieldsTest, ADropdownListsItsOptionsAndClosesOnAPick) {
    const Handle<Image> face = AddImage(canvas, {0, 50, 40, 10});
    const Handle<Dropdown> dropdown = face->GetGameObject()->AddComponent<Dropdown>();
    const Handle<Image> list = AddImage(face, {0, -20, 40, 20});
    AddImage(AddImage(list, {0, 5, 40, 10}), {0, 0, 40, 10}, Color::kRed)->GetGameObject()->AddComponent<Toggle>();
    // The list serves as a pattern to copy, so it is hidden; shown, it would add red pixels of its
    // own.
    list->GetGameObject()->SetActive(false);
    dropdown->listTemplate = list->GetGameObject();
    dropdown->AddOptions({"a", "b"});

    // The extra frames let the list finish opening before its pixels are counted: two options of
    // 40 by 10 make 800.
    input.Tap({20, 55}).NextFrame(20);
    Play();
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 800);
    // The open list covers y from 30 to 50 with the first option on top, so 35 falls on the
    // second.
    input.Tap({20, 35}).NextFrame(20);
    Play();
    EXPECT_EQ(dropdown->GetValue(), 1);
    // Only the hidden pattern is left under the face, and only the face under the canvas, so
    // opening the list leaves no object behind.
    EXPECT_EQ(face->GetTransform()->GetChildCount(), 1);
    EXPECT_EQ(canvas->GetTransform()->GetChildCount(), 1);
}

}  // namespace
}  // namespace Vellum
