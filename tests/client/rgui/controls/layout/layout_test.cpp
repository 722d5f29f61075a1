/*
 * Checks where layout groups, fitters and screen adapters put things, using views that are written
 * as JSON text, loaded as templates and shown on an overlay canvas. The fixture turns component
 * and child text into a template, instantiates it and steps the engine; the test then reads the
 * resulting rectangles. Group placements are compared as plain strings, so a table row holds a
 * group, its children and the outcome. The adapter tests stand in for the host by setting static
 * bridge hooks, and clear them once the view is open. The last test reads packed records from
 * bytes and needs no view.
 */
#include "client/rgui/controls/layout/rgui_adapters.h"
#include "client/rgui/controls/layout/rgui_layout_element.h"
#include "client/rgui/controls/layout/rgui_layout_group.h"
#include "client/rgui/controls/selectables/rgui_toggle.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/graphics/canvas/rgui_canvas_scaler.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "client/shell/webgl_bridge.h"
#include "engine/math/formatters.h"
#include "engine/ui/canvas/canvas.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/rgui_test.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

// Joins the copies with commas, ready to stand inside a JSON array. The text starts out with one
// copy, so a count below 1 still yields one node.
std::string Repeated(std::string_view node, int count) {
    std::string nodes(node);
    for (int index = 1; index < count; ++index) {
        nodes += Format(", {0}", node);
    }
    return nodes;
}

// The sizes are the inside of a JSON object, such as "minHeight": 30. Doubled braces are how
// Format writes a literal brace.
std::string Wishing(std::string_view sizes) {
    return Format(R"({{"components": [{{"class": "LayoutElement", {0}}}]}})", sizes);
}

class LayoutTest : public RGUITest {
protected:
    // The canvas member already has its value when this body runs, so its render mode can be set
    // here.
    LayoutTest() { canvas.canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay); }

    // Components and children are comma-separated JSON without the array brackets. The components
    // must not be empty, because a comma is written between them and the view's own RectTransform.
    RGUINode& Open(Vector2 size, std::string_view components, std::string_view children) {
        // The counter gives each view of a test its own name, so a later one does not replace the
        // source of an earlier one.
        const std::string name = Format("view{0}", ++viewCount);
        files["ui/" + name + ".rgui"] = Format(
            R"({{"children": [{3}], "components": [{{"class": "RectTransform", "sizeDelta": [{0}, {1}]}}, {2}]}})",
            size.x, size.y, components, children);
        // The sources gather over the test, so the earlier ones are passed in again with the new
        // one. A source ends in .rgui, while the lookup below asks for the same name with .prefab.
        LoadTemplates(files);
        const Handle<GameObject> identifier =
            RGUIPrefabPools::TryGetPrefabIdentifier("ui", name + ".prefab", LoadPriority::Sync, false);
        RGUINode& view = *RGUIGameObjects::InstantiateNode(identifier, canvas.transform);
        Step(4);
        return view;
    }

    /// Each child's "x,y widthxheight", from the group's upper left corner and in whole units.
    static std::string Describe(const RGUINode& group) {
        const Rect area = group.rectTransform->GetRect();
        std::string text;
        for (const Handle<Transform>& child : group.transform->GetChildren()) {
            // A child's rectangle is relative to its own pivot and its position to the group's, so
            // their sum lies in the same space as the group's area.
            const Rect rect = child.As<RectTransform>()->GetRect();
            const Vector3 place = child->GetLocalPosition();
            // Local y grows upwards but the text counts down from the top edge. If the group's top
            // is at 100 and the child's top at 90, the child reads as 10.
            text += Format("{0}{1},{2} {3}x{4}", text.empty() ? "" : " | ", RoundToInt(place.x + rect.x - area.x),
                           RoundToInt(area.YMax() - place.y - rect.YMax()), RoundToInt(rect.width),
                           RoundToInt(rect.height));
        }
        return text;
    }

    RGUINode& canvas = *RGUIGameObjects::CreateCanvasNode("Canvas");
    SourceFiles files;
    int viewCount = 0;
};

TEST_F(LayoutTest, GroupsPlaceTheirChildren) {
    // The group is the inside of a component object, without its braces, and the expected text has
    // the form that Describe returns.
    struct Case {
        std::string group;
        std::string children;
        std::string_view expected;
    };
    // The last two padding values inset the top and bottom. Of 200 units, 20 of padding and 5 of
    // spacing leave 175 for two bars. Their minimum heights take 30 + 45 = 75, and the other 100
    // is shared equally, which gives 80 and 95.
    const std::string column =
        R"("class": "DirectionLayoutGroup", "isVertical": true, "padding": [0, 0, 10, 10], "spacing": 5)";
    // Without forced expansion the bars keep 30 and 45 and form a block of 80 with the spacing.
    // Aligned to the bottom, it begins at 200 - 10 - 80 = 110. Reversed, the second bar stands at
    // 10 and the first follows at 10 + 45 + 5 = 60.
    const std::string packed = column + R"(, "childForceExpandWidth": false, "childForceExpandHeight": false)";
    const std::string bars = Wishing(R"("minHeight": 30, "preferredWidth": 80)") + ", " + Wishing(R"("minHeight": 45)");
    // Three cells fill a row exactly, 3 * 100 + 2 * 10 = 320, so the fourth wraps. A fixed count
    // that is left out or negative acts as 1: two cells in one column, or three in one row.
    const std::string grid = R"("class": "GridLayoutGroup", "cellSizeAndSpacing": [100, 50, 10, 10])";
    // Flow rows wrap at the same 320. With LowerLeft the short row comes first: one word at 135,
    // then three at 170.
    const std::string flow = R"("class": "FlowLayoutGroup2", "spacing": [10, 5, 0, 0])";
    const std::string word = Wishing(R"("preferredWidth": 100, "preferredHeight": 30)");
    const std::string words = Repeated(word, 4);
    // The circle is drawn through the children's centres, around the group's centre at 160,100.
    // Angle 90 points up to 160,0, where a 100x100 child has its corner at 110,-50, outside the
    // group. In Sector mode, 180 degrees over three children make steps of 90: right, above, left.
    const std::string circle = R"("class": "CircleLayoutGroup", "radius": 100, "sectorAngle": 180)";
    // A child that ignores layout keeps 100x100 in the middle, at 110,50, and takes no room from
    // the others.
    const Case cases[] = {
        {column, bars, "0,10 320x80 | 0,95 320x95"},
        {packed + R"(, "childAlignment": "LowerCenter")", bars, "120,110 80x30 | 160,145 0x45"},
        {packed + R"(, "reverseArrangement": true)", bars, "0,60 80x30 | 0,10 0x45"},
        {packed, Wishing(R"("ignoreLayout": true)") + ", " + word, "110,50 100x100 | 0,10 100x30"},
        {R"("class": "DirectionLayoutGroup")", Repeated(word, 2), "0,0 160x200 | 160,0 160x200"},
        {grid, words, "0,0 100x50 | 110,0 100x50 | 220,0 100x50 | 0,60 100x50"},
        {grid + R"(, "startCorner": "LowerRight")", words,
         "220,60 100x50 | 110,60 100x50 | 0,60 100x50 | 220,0 100x50"},
        {grid + R"(, "constraint": "FixedRowCount", "constraintCount": 2, "startAxis": "Vertical")", Repeated(word, 3),
         "0,0 100x50 | 0,60 100x50 | 110,0 100x50"},
        {grid + R"(, "constraint": "FixedColumnCount")", Repeated(word, 2), "0,0 100x50 | 0,60 100x50"},
        {grid + R"(, "constraint": "FixedRowCount", "constraintCount": -2)", Repeated(word, 3),
         "0,0 100x50 | 110,0 100x50 | 220,0 100x50"},
        {flow + R"(, "rowPadding": [20])", words, "20,0 100x30 | 130,0 100x30 | 240,0 100x30 | 0,35 100x30"},
        {flow + R"(, "childAlignment": "UpperCenter")", words,
         "0,0 100x30 | 110,0 100x30 | 220,0 100x30 | 115,35 100x30"},
        {flow + R"(, "childAlignment": "LowerLeft")", words,
         "0,135 100x30 | 0,170 100x30 | 110,170 100x30 | 220,170 100x30"},
        {circle + R"(, "initAngle": 90)", Repeated(word, 2), "110,-50 100x100 | 110,150 100x100"},
        {circle + R"(, "mode": "Sector")", Repeated(word, 3), "210,50 100x100 | 110,-50 100x100 | 10,50 100x100"},
        {circle + R"(, "mode": "Sector", "sectorAlignCenter": true, "sectorClockwise": false)", word,
         "110,150 100x100"},
        {R"("class": "CircleLayoutGroup", "mode": "Sector", "keepRadLen": true)", word, "110,50 100x100"},
        {R"("class": "RadialLayoutGroup", "distance": 100, "maxAngle": 360)", Repeated(word, 2),
         "210,50 100x100 | 10,50 100x100"},
    };
    for (const Case& layout : cases) {
        // The loop goes on after a mismatch, so the group's text is printed to tell which row
        // failed.
        EXPECT_EQ(Describe(Open({320, 200}, "{" + layout.group + "}", layout.children)), layout.expected)
            << layout.group;
    }
}

// Two fitted columns are nested, so a change in the label's height has to pass through the inner
// column to reach the outer one.
TEST_F(LayoutTest, NestedGroupsTextAndFittersSettleAndThenRest) {
    RGUICore::SetDefaultFont(CreateTestFont());
    const std::string fittedColumn = R"({"class": "DirectionLayoutGroup", "isVertical": true, "spacing": 10},
        {"class": "ContentSizeFitter", "verticalFit": "PreferredSize"})";
    RGUINode& outer = Open({120, 0}, fittedColumn,
                           Format(R"({{"name": "Inner", "components": [{0}], "children": [{1}, {{"name": "Label",
                               "components": [{{"class": "Text", "text": "short", "font": {{"fontSize": 20}}}}]}}]}})",
                                  fittedColumn, Wishing(R"("minHeight": 40)")));
    RGUINode& label = *outer.FindChildNodeByPath("Inner/Label");
    // The line height comes from the font, so it is measured here and the later heights are stated
    // relative to it.
    const float oneLine = label.rectTransform->GetSize().y;
    EXPECT_GE(oneLine, 20.0f);
    // The inner column adds up to 40 of minimum height, 10 of spacing and the label. The outer one
    // has a single child and so adds no spacing.
    EXPECT_EQ(outer.rectTransform->GetSize().y, 50.0f + oneLine);

    ComAs<RGUIText>(label.GetCom(ComType::Text))->SetText("a text that takes several lines of the column");
    Step(4);
    EXPECT_GT(label.rectTransform->GetSize().y, 2.0f * oneLine);
    EXPECT_EQ(outer.rectTransform->GetSize().y, 50.0f + label.rectTransform->GetSize().y);

    // Any further pass would take up this setting, which asks for none itself.
    ComAs<RGUIDirectionLayoutGroup>(label.parent->GetCom(ComType::DirectionLayoutGroup))->spacing = 99.0f;
    Step(5);
    EXPECT_EQ(outer.rectTransform->GetSize().y, 50.0f + label.rectTransform->GetSize().y);

    RGUIGameObjects::Destroy(label.GetGameObject());
    Step(4);
    // One child is left, so spacing no longer counts, not even the 99 set above.
    EXPECT_EQ(outer.rectTransform->GetSize().y, 40.0f);
}

TEST_F(LayoutTest, AdaptersFollowTheScreenAndItsSafeArea) {
    WebGLBridge::IsWebGLDeviceInitialized = [] { return true; };
    // The area begins at 100 and is 2200 wide on a screen of 2400, which leaves 100 pixels on
    // either side and none above or below.
    WebGLBridge::GetScreenSafeArea = [](Rect& area, int& width, int& height) {
        area = {100, 0, 2200, 1080};
        width = 2400;
        height = 1080;
    };
    RGUINode& view = Open({1334, 750}, R"({"class": "CanvasScaler", "referenceResolution": [1334, 750],
        "matchWidthOrHeight": 0.5}, {"class": "ResolutionAdapter"})",
                          R"({"name": "Panel", "components": [{"class": "RectTransform", "sizeDelta": [0, 0]},
            {"class": "SafeAreaAdpater"}]},
        {"name": "Backdrop", "components": [{"class": "RectTransform", "sizeDelta": [0, 0]},
            {"class": "ResolutionImageAdapter", "rawimage": "Picture"}]},
        {"name": "Picture", "components": [{"class": "RectTransform", "sizeDelta": [1000, 500]}, {"class": "RawImage"}]})");
    // The hooks are static and would outlast the test, so they are cleared before the results are
    // read.
    WebGLBridge::IsWebGLDeviceInitialized = nullptr;
    WebGLBridge::GetScreenSafeArea = nullptr;

    const RectTransform& panel = *view.FindChildNodeByPath("Panel")->rectTransform;
    EXPECT_EQ(panel.GetOffsetMin(), (Vector2{55, 0}));
    EXPECT_EQ(panel.GetOffsetMax(), (Vector2{-57, 0}));
    const auto& scaler = *ComAs<RGUICanvasScaler>(view.GetCom(ComType::CanvasScaler));
    EXPECT_EQ(scaler.referenceResolution.x, 1390.0f);
    EXPECT_NE(scaler.matchWidthOrHeight, 0.5f);
    // The picture is 1000x500. Filling a height of 750 takes 750 / 500 = 1.5, more than the width
    // needs even at 1390 / 1000, so the larger ratio decides.
    EXPECT_EQ(view.FindChildNodeByPath("Picture")->transform->GetLocalScale().x, 1.5f);
}

TEST_F(LayoutTest, TheSafeAreaOutlastsARestartSoThatTheNextRunsPanelsAreInsetAtOnce) {
    WebGLBridge::IsWebGLDeviceInitialized = [] { return true; };
    WebGLBridge::GetScreenSafeArea = [](Rect& area, int& width, int& height) {
        area = {100, 0, 2200, 1080};
        width = 2400;
        height = 1080;
    };
    Open({1334, 750}, R"({"class": "CanvasScaler", "referenceResolution": [1334, 750]})",
         R"({"name": "Panel", "components": [{"class": "RectTransform", "sizeDelta": [0, 0]},
            {"class": "SafeAreaAdpater"}]})");
    WebGLBridge::IsWebGLDeviceInitialized = nullptr;
    WebGLBridge::GetScreenSafeArea = nullptr;
    // Stopping and initialising in the same process imitates a new run, in which static state may
    // still be there. The second start logs exactly one error, expected below.
    RGUIEngine::OnGameStop();
    RGUIEngine::Initialize(true);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("当前正在使用RGUI")));

    // Without a host to ask, only what the adapters share can inset the next run's panel.
    const Handle<GameObject> screen = GameObject::CreateWithRect("Screen");
    const Handle<GameObject> panel = GameObject::CreateWithRect("Panel");
    panel->GetTransform()->SetParent(screen->GetTransform(), false);
    RGUISafeAreaAdpater::Bind(*panel);
    const Handle<RectTransform> insetPanel = panel->GetComponent<RectTransform>();
    EXPECT_EQ(insetPanel->GetOffsetMin(), (Vector2{55, 0}));
    EXPECT_EQ(insetPanel->GetOffsetMax(), (Vector2{-57, 0}));
}

TEST_F(LayoutTest, IrregularRecordsKeepTheirStoredOrder) {
    // Ids take two bytes, low byte first, and a list follows its one-byte count: 2, 5, 0, 6, 0
    // gives 5 and 6, while 1, 7, 0 gives just 7 and leaves the 8 to a later field.
    const auto toggle = ReadItem<ToggleItem>({2, 1, 3, 0, 4, 0, 1, 2, 5, 0, 6, 0, 0, 1, 7, 0, 8, 0, 9, 0, 0, 0});
    EXPECT_TRUE(!toggle.interactable && toggle.isOn && toggle.isToggleActiveEnabled && !toggle.isToggleAnimatorEnabled);
    EXPECT_EQ(toggle.activesLinkIds, (std::vector<int16_t>{5, 6}));
    EXPECT_EQ(toggle.deactivesLinkIds, std::vector<int16_t>{7});
    EXPECT_EQ(toggle.animStateNameId, 9);

    const DirectionLayout line =
        ReadItem<DirectionLayoutGroupItem>({0, 0, 0, 0, 0, 0, 0, 0, 4, 0b1001001, 0, 0, 0, 1}).layout;
    // Four flags are expected set and four clear. The set bits of 0b1001001 lie apart, so reading
    // them shifted by one place would turn some of these checks over.
    EXPECT_TRUE(line.isVertical && line.reverseArrangement && line.childScaleWidth && line.childForceExpandHeight);
    EXPECT_FALSE(line.childControlWidth || line.childControlHeight || line.childScaleHeight ||
                 line.childForceExpandWidth);
    // The pools are empty, so the padding's index has been reported.
    log.Clear();
}

}  // namespace
}  // namespace Lightfoot
