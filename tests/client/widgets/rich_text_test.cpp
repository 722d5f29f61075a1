/*
 * Tests rich text that is cut into pieces to fit a flow layout's rows, together with the layout
 * itself and the pool of reused pieces. The fixture puts both components on one object with rows
 * 100 wide and gaps of 10, and uses a test font at size 20, on which the expected cuts rest. Added
 * text turns into children of the flow object, and DescribeChildren reads them back in order. The
 * pool is static, so the destructor clears it to keep pieces from reaching the next test.
 */
#include <gmock/gmock.h>

#include "client/widgets/layout/flow_layout_group2.h"
#include "client/widgets/layout/rich_text_group2.h"
#include "engine/ui/layout/layout_groups.h"
#include "engine/ui/widgets/text.h"
#include "tests/engine/ui/ui_test.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

using Korbelt::FlowLayoutGroup2;
using Korbelt::RichTextGroup2;

class RichTextTest : public UITest {
protected:
    RichTextTest() : UITest(200, 100) {
        Text::SetDefaultFont(CreateTestFont());
        flow = Add<FlowLayoutGroup2>(canvas, {0, 0, 100, 100});
        flow->workingRowWidth = 100;
        flow->spacing = {10, 0};
        group = flow->GetGameObject()->AddComponent<RichTextGroup2>();
        // The template hangs on the canvas and not on the flow object, so DescribeChildren does
        // not list it.
        group->textPrefab = Add<Text>(canvas, {0, 0, 50, 20});
        group->textPrefab->SetFontSize(20);
        group->textPrefab->GetGameObject()->SetActive(false);
    }

    ~RichTextTest() override { RichTextGroup2::ClearPool(); }

    /// What each child of the flow layout shows: its text, or its name.
    std::vector<std::string> DescribeChildren() const {
        std::vector<std::string> children;
        for (const Transform* child = flow->GetTransform()->GetFirstChild(); child; child = child->GetNextSibling()) {
            const Handle<Text> label = child->GetOwner().GetComponent<Text>();
            // A line break has no Text, so it shows up under its object's name, "NewLine".
            children.push_back(label ? label->GetText() : child->GetOwner().GetName());
        }
        return children;
    }

    Handle<RectTransform> AddChild(float width) {
        const Handle<LayoutElement> element = Add<LayoutElement>(flow, {0, 0, 10, 10});
        element->SetPreferredSize({width, 20});
        return element->GetGameObject()->GetRectTransform();
    }

    Handle<FlowLayoutGroup2> flow;
    Handle<RichTextGroup2> group;
};

TEST_F(RichTextTest, CutsTextAtTheRowsEndAndKeepsTagsWholeInEachPiece) {
    const float advance = static_cast<float>(group->textPrefab->GetFont()->GetCharacterInfo(U'一', 20)->advance);
    // The cuts below depend on this advance, so the test stops here if the font gives another.
    ASSERT_EQ(advance, 20.0f);
    group->AddText("<color=#ff0000ff>一二三四五六七</color>八\n九<b>a<c");
    // Four glyphs take 80 of the 100; a fifth would fill the row to its end and goes to the next
    // piece. The colour tag is closed at the cut and opened again after it. The unclosed <b> and
    // the unfinished <c stay in the text as written.
    EXPECT_THAT(DescribeChildren(), testing::ElementsAre("<color=#ff0000ff>一二三四</color>",
                                                         "<color=#ff0000ff>五六七</color>八", "NewLine", "九<b>a<c"));
    EXPECT_FLOAT_EQ(group->GetTextBtnWidth(*group->textPrefab, 10), 10.0f);
}

TEST_F(RichTextTest, FlowRowsWrapAndKeepTheLastRowsWidth) {
    const Handle<RectTransform> children[] = {AddChild(40), AddChild(40), AddChild(40)};
    Step();
    // The first child spans 0 to 40 and the second 50 to 90, with centres at 20 and 70. The third
    // would end at 140, beyond the row, so it starts a new one.
    EXPECT_FLOAT_EQ(children[0]->GetAnchoredPosition().x, 20);
    EXPECT_FLOAT_EQ(children[1]->GetAnchoredPosition().x, 70);
    EXPECT_FLOAT_EQ(children[2]->GetAnchoredPosition().x, 20);
    EXPECT_LT(children[2]->GetAnchoredPosition().y, children[0]->GetAnchoredPosition().y);
    EXPECT_FLOAT_EQ(flow->GetLastRowWidth(), 30);

    // A line break fills the rest of the row after a layout.
    group->AddNewLine();
    Step();
    // The line break takes the row's 100 less the 30 kept above, short by a thousandth: 69.999.
    EXPECT_FLOAT_EQ(LayoutRebuilder::Measure(*flow->GetTransform()->GetChild(3)->As<RectTransform>(), 0).preferredSize,
                    100 - 30 - 0.001f);
}

TEST_F(RichTextTest, ClearKeepsThirtyPiecesInThePool) {
    const Handle<GameObject> poolObject = GameObject::Create("Pool");
    RichTextGroup2::SetPool(poolObject->GetTransform(), nullptr);
    for (int piece = 0; piece < 35; ++piece) {
        group->AddTextObject(u"a", 10);
    }
    group->AddNewLine();
    group->Clear();
    Step();
    // Of the 35 pieces cleared, 30 go to the pool and the other five are not kept.
    EXPECT_EQ(RichTextGroup2::GetTextItemCacheCount(), 30);
    EXPECT_EQ(RichTextGroup2::GetNewLineCacheCount(), 0) << "the group's own line breaks are not the pool's kind";
    EXPECT_EQ(poolObject->GetTransform()->GetChildCount(), 30);
    EXPECT_THAT(DescribeChildren(), testing::IsEmpty());

    group->AddText("b");
    // The new piece comes out of the pool, which drops from 30 to 29.
    EXPECT_EQ(RichTextGroup2::GetTextItemCacheCount(), 29);
    EXPECT_THAT(DescribeChildren(), testing::ElementsAre("b"));
}

}  // namespace
}  // namespace Lightfoot
