/*
 * Renders nested canvases, scaled root canvases and images raised onto an override canvas, and
 * judges them by colour and by counting pixels. The tests change a property through a script or
 * the component, render again and expect the frame to follow. A raised image is drawn by a proxy
 * under a separate canvas, so those checks also cover how the proxy follows its source and is
 * reused.
 */
#include "client/rgui/graphics/canvas/rgui_canvas.h"
#include "client/rgui/graphics/canvas/rgui_canvas_scaler.h"
#include "client/rgui/graphics/graphic/rgui_srp_graphic.h"
#include "tests/client/rgui/graphics/images/drawing_test.h"

namespace Lightfoot {
namespace {

using CanvasesTest = DrawingTest;

TEST_F(CanvasesTest, ANestedCanvasSortsByItsRecordAndThenByScripts) {
    // Page is the later sibling and would cover Popup, so red shows that the recorded sorting
    // order is applied. Once the script clears the override, sibling order counts again and blue
    // wins.
    ShowNodes(Node("Popup", kScreen, Filled("#FF0000") + R"(, {"class": "Canvas", "overrideSorting": true,
                                                               "sortingOrder": 5})") +
              "," + Node("Page", kScreen, Filled("#0000FF")));
    Render();
    EXPECT_TRUE(PixelIs(1, 1, Color::kRed));

    // These are the values that the object came with, which the wrapper must not take for a loss.
    Run(R"(local popup = view.transform:Find("Popup"):GetComponent(Vellum.Canvas)
           popup.gameObject:SetActive(false)
           popup.gameObject:SetActive(true)
           popup.sortingOrder = 0
           popup.overrideSorting = false)");
    Step();
    Render();
    EXPECT_TRUE(PixelIs(1, 1, Color::kBlue));
}

TEST_F(CanvasesTest, TheScalerFitsARootCanvasToTheScreen) {
    Start({{"views/root.rgui",
            Node("Root", kScreen, R"({"class": "Canvas"}, {"class": "CanvasScaler", "referenceResolution": [32, 16]})",
                 Node("Box", {0, 0, 4, 4}, Filled("#FF0000")))}});
    // No parent is passed, so the canvas of the view is a root canvas, the kind that the scaler
    // fits to the screen.
    view = RGUIGameObjects::InstantiateNode(LoadTemplate("views/root.rgui"));
    auto& scaler = Find<RGUICanvasScaler>("", ComType::CanvasScaler);
    Render();
    // The 64-pixel screen is twice the reference width of 32 and four times its height of 16.
    // Matching the width makes the box of 4 units 8 pixels wide; matching the height makes it 16.
    EXPECT_EQ(CountPixels(Color::kRed), 8 * 8);

    scaler.SetMatchWidthOrHeight(1.0f);
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 16 * 16);

    // A zero reference offers nothing to divide by; the scale is then 1 and the box keeps its 4
    // pixels.
    scaler.referenceResolution = Vector2::kZero;
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 4 * 4);
}

TEST_F(CanvasesTest, AProxyDrawsAboveLaterSiblingsAndFollowsItsSource) {
    const std::string raised =
        R"({"class": "Image", "color": "#FF0000", "useOverrideCanvas": true, "overrideCanvasOrder": 50})";
    ShowNodes(Node("Group", kScreen, R"({"class": "CanvasGroup"})", Node("Badge", {0, 0, 8, 8}, raised)) + "," +
              Node("Still", {8, 40, 8, 8}, Filled("#00FF00")) + "," + Node("Cover", kScreen, Filled("#0000FF")));
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 8, 8}, Color::kRed));
    // The proxy sits under a canvas named after the order, here 50, instead of under Group, which
    // is why the later sibling Cover does not hide it.
    EXPECT_EQ(ImageAt("Group/Badge").GetSrpGraphic()->node->parent->GetName(), "GraphicCanvas_50");

    Find("Group/Badge").rectTransform->SetAnchoredPosition({36, 36});
    Find("Group").GetGameObject()->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
    Render();
    // Centred on (36, 36), the badge of 8 pixels starts at 32. The proxy also takes Group's alpha
    // although it is not a child of Group, so red over blue gives half of each.
    EXPECT_TRUE(RegionIs({32, 32, 8, 8}, {0.5f, 0.0f, 0.5f}));
    EXPECT_TRUE(RegionIs({0, 0, 8, 8}, Color::kBlue));

    // The idle proxy serves the next source, although that has not moved for frames.
    const RGUISrpGraphic* proxy = ImageAt("Group/Badge").GetSrpGraphic();
    Find("Group").SetGoActive(false);
    Step();
    Run(R"(view.transform:Find("Still"):GetComponent(Vellum.Image):SetUseOverrideCanvas(true, 50))");
    Render();
    EXPECT_EQ(ImageAt("Still").GetSrpGraphic(), proxy);
    EXPECT_TRUE(RegionIs({8, 40, 8, 8}, Color::kGreen));
    // Exactly one square of 8 by 8 is not blue, so the proxy has left nothing of Badge behind.
    EXPECT_EQ(CountPixels(Color::kBlue), kScreenSide * kScreenSide - 8 * 8);

    ImageAt("Still").SetUseOverrideCanvas(false, 0);
    Render();
    // Without the override, Still is an ordinary earlier sibling again and Cover hides it
    // completely.
    EXPECT_EQ(CountPixels(Color::kBlue), kScreenSide * kScreenSide);
}

}  // namespace
}  // namespace Lightfoot
