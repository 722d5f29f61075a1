/*
 * Checks layout groups, a scroll rect, grouped toggles and a scrollbar by their settled results.
 * The tests build widgets under the fixture's canvas and let frames pass with Step before they
 * measure or touch anything. Gestures and keys are queued on input first and take effect when Play
 * runs them.
 */
#include "engine/math/formatters.h"
#include "engine/ui/layout/layout_groups.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/scrollbar.h"
#include "engine/ui/widgets/toggle.h"
#include "tests/engine/ui/ui_test.h"

namespace Vellum {
namespace {

using ControlsTest = UITest;

TEST_F(ControlsTest, NestedLayoutSettlesInOneFrameAndFollowsItsChildren) {
    const Handle<VerticalLayoutGroup> column = Add<VerticalLayoutGroup>(canvas, {0, 0, 40, 0});
    column->spacing = 2.0f;
    column->GetGameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    const Handle<LayoutElement> header = Add<LayoutElement>(column, {});
    header->SetMinSize({-1, 8});
    const Handle<GridLayoutGroup> grid = Add<GridLayoutGroup>(column, {});
    grid->cellSize = {20, 10};
    AddImage(grid, {});
    AddImage(grid, {});
    const Handle<Image> third = AddImage(grid, {});
    const RectTransform& rect = column->GetGroupRect();

    Step();
    // Two cells of 20 fill the width of 40, so three images need two rows: 8 for the header, 2 of
    // spacing and 20 for the grid make 30.
    EXPECT_EQ(rect.GetSize(), (Vector2{40, 30}));
    EXPECT_EQ(third->GetRectTransform()->GetAnchoredPosition(), (Vector2{10, -15}));

    // Without the third image one row remains: 8 + 2 + 10 = 20.
    third->GetGameObject()->SetActive(false);
    Step();
    EXPECT_EQ(rect.GetSize().y, 20.0f);
    header->SetMinSize({-1, 18});
    Step();
    EXPECT_EQ(rect.GetSize().y, 30.0f);

    // Only a rebuild would take this up.
    column->spacing = 9.0f;
    Step(3);
    EXPECT_EQ(rect.GetSize().y, 30.0f);
}

TEST_F(ControlsTest, AScrollRectFollowsTheFingerUpToItsEdge) {
    const Handle<ScrollRect> list = AddImage(canvas, {0, 0, 60, 60})->GetGameObject()->AddComponent<ScrollRect>();
    list->movementType = ScrollSettings::MovementType::Clamped;
    list->SetContent(AddImage(list, {0, -20, 60, 80})->GetRectTransform());
    Vector2 reported{0, 1};
    list->onValueChanged.Add([&](Vector2 position) { reported = position; });
    Step();

    // The content is 80 high in a view of 60, so it can travel 20. The finger moves 55, and
    // clamping holds the list at its lower end, position 0.
    input.Drag({30, 5}, {30, 60}, 5);
    Play();
    EXPECT_NEAR(reported.y, 0.0f, 1e-3f);
}

TEST_F(ControlsTest, TogglesOfAGroupExcludeEachOther) {
    const Handle<ToggleGroup> group = Add<ToggleGroup>(canvas, {});
    const Handle<Toggle> left = AddImage(canvas, {0, 0, 20, 20})->GetGameObject()->AddComponent<Toggle>();
    const Handle<Toggle> right = AddImage(canvas, {30, 0, 20, 20})->GetGameObject()->AddComponent<Toggle>();
    left->graphic = AddImage(canvas, {0, 40, 20, 20}, Color::kRed);
    left->SetGroup(group);
    right->SetGroup(group);
    Step(2);
    EXPECT_TRUE(left->GetIsOn());

    // The first tap turns right on and left off. The second would turn right off, but the group
    // keeps one toggle on.
    input.Tap({40, 10}).Tap({40, 10});
    Play();
    EXPECT_FALSE(left->GetIsOn());
    EXPECT_TRUE(right->GetIsOn());
    Render();
    EXPECT_TRUE(PixelIs(10, 50, Color::kBlack));
}

TEST_F(ControlsTest, AScrollbarIsDraggedAndStepped) {
    const Handle<Scrollbar> bar = AddImage(canvas, {0, 0, 10, 60})->GetGameObject()->AddComponent<Scrollbar>();
    bar->handleRect = AddImage(bar, {})->GetRectTransform();
    bar->direction = SliderDirection::TopToBottom;
    bar->numberOfSteps = 5;
    bar->SetSize(0.5f);
    Step();

    // The handle takes half of 60, which leaves 30 to travel. Dragging down by 15 gives 0.5, and
    // five steps lie 0.25 apart, so the arrow key then leads to 0.75.
    input.Drag({5, 50}, {5, 35}, 3);
    Play();
    EXPECT_NEAR(bar->value, 0.5f, 1e-4f);
    input.PressKey(KeyCode::DownArrow);
    Play();
    EXPECT_NEAR(bar->value, 0.75f, 1e-4f);
}

}  // namespace
}  // namespace Vellum
