#pragma once

#include "client/rgui/controls/scrolling/rgui_scroll_rect.h"
#include "tests/client/rgui/controls/control_test.h"

namespace Lightfoot {

/// A screen that one list fills. Scripts get `com(class)` for the list's components.
class ScrollingTest : public TemplateTest {
protected:
    static constexpr int kSide = 300;
    static constexpr Rect kWhole{0, 0, kSide, kSide};

    ScrollingTest() : TemplateTest(kSide, kSide) {}

    /// The list's node gets a black backdrop and the components. "row.prefab" of "cells" is a white square of 50.
    void ShowList(std::string_view components, std::string_view children = "") {
        const std::string backdrop = R"({"class": "Image", "color": "#000000"}, )";
        Show(Node("List", kWhole, backdrop + std::string(components), children),
             {{"cells/row.rgui", Node("Row", {0, 0, 50, 50}, R"({"class": "Image"})", R"({"name": "Label"})")}});
        Run("function com(class) return view:GetComponent(class) end");
        Step(2);
    }

    RGUIScrollRect& GetScrollRect() const { return Find<RGUIScrollRect>("", ComType::ScrollRect); }

    void Swipe(Vector2 from, Vector2 to, int steps) {
        input.Drag(from, to, steps);
        Play();
    }
};

}  // namespace Lightfoot
