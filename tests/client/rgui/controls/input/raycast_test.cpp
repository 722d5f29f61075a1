#include <algorithm>
#include <set>

#include "client/rgui/controls/input/rgui_graphic_raycaster.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/events/event_system.h"
#include "tests/client/rgui/controls/control_test.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kImage = R"({"class": "Image"})";

/// Fine enough that every target of the views below covers several points.
constexpr int kPointStep = 2;

class RaycastTest : public ControlTest {
protected:
    static RGUIGraphicRaycaster& RaycasterOf(const RGUINode& canvasNode) {
        return *ComAs<RGUIGraphicRaycaster>(canvasNode.GetCom(ComType::GraphicRaycaster));
    }

    /// A picture of what each point of a grid across the screen hits, top row first: the names of all hits, or ".".
    static std::string HitsAcrossTheScreen() {
        PointerEventData pointer;
        std::vector<RaycastResult> hits;
        std::string picture;
        for (int y = kScreenSide - kPointStep; y >= 0; y -= kPointStep) {
            for (int x = 0; x < kScreenSide; x += kPointStep) {
                pointer.position = {x + 0.5f, y + 0.5f};
                EventSystem::RaycastAll(pointer, hits);
                // Targets of equal depth come in no defined order.
                std::set<std::string> names;
                for (const RaycastResult& hit : hits) {
                    names.insert(hit.gameObject->GetName());
                }
                std::string cell;
                for (const std::string& name : names) {
                    cell += name;
                }
                picture += Format("{0,-2}", cell.empty() ? "." : cell);
            }
            picture += "\n";
        }
        return picture;
    }

    /// The same, from a raycaster that has forgotten all it kept: each target is registered anew.
    std::string HitsWithoutWhatWasKept() {
        for (RGUINode* target : registered) {
            RaycasterOf(*canvas).RemoveRaycastNoede(target);
            RaycasterOf(*canvas).AddRaycastNode(target);
        }
        return HitsAcrossTheScreen();
    }

    /// The nodes whose graphics have registered with the canvas's raycaster.
    std::vector<RGUINode*> registered;
};

TEST_F(RaycastTest, WhatTheRaycasterKeepsFollowsEveryChangeThatDecidesAHit) {
    ShowNodes(
        {Node("Row", {0, 0, 64, 24}, "", Node("A", {0, 0, 12, 12}, kImage) + ", " + Node("B", {16, 0, 12, 12}, kImage)),
         Node("Mask", {36, 0, 20, 20}, R"({"class": "RectMask2D"})", Node("C", {0, 0, 20, 20}, kImage)),
         Node("Group", {0, 32, 16, 16}, R"({"class": "CanvasGroup"})", Node("D", {0, 0, 16, 16}, kImage)),
         Node("E", {32, 32, 24, 8}, kImage)},
        {{"ui/extra.rgui", Node("F", {20, 48, 12, 12}, kImage)}});
    // The mask grows and shrinks from its lower left corner, where its child is anchored, so that only the clip moves.
    RectTransform& mask = *Find("Mask").rectTransform;
    mask.SetPivot(Vector2::kZero);
    mask.SetAnchoredPosition({36, 0});
    Step();
    for (const char* path : {"Row/A", "Row/B", "Mask/C", "Group/D", "E"}) {
        registered.push_back(&Find(path));
    }
    const auto forget = [&](std::string_view path) { std::erase(registered, &Find(path)); };

    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"move", [&] { Find("Row/A").rectTransform->SetAnchoredPosition({10, 20}); }},
        {"resize", [&] { Find("Row/B").rectTransform->SetSizeDelta({4, 20}); }},
        {"re-pivot", [&] { Find("Row/A").rectTransform->SetPivot({1, 1}); }},
        {"scale of a parent", [&] { Find("Row").transform->SetLocalScale({0.5f, 1, 1}); }},
        {"move of a parent", [&] { Find("Row").rectTransform->SetAnchoredPosition({40, 30}); }},
        {"reparent", [&] { Find("Row/B").transform->SetParent(Find("E").transform, false); }},
        {"turn", [&] { Find("E").transform->SetLocalEulerAngles({0, 0, 90}); }},
        {"turn back", [&] { Find("E").transform->SetLocalEulerAngles({0, 0, 0}); }},
        {"disable",
         [&] {
             Find("Mask/C").GetGameObject()->SetActive(false);
             Step();
         }},
        {"enable",
         [&] {
             Find("Mask/C").GetGameObject()->SetActive(true);
             Step();
         }},
        {"clipping",
         [&] {
             Find("Mask").rectTransform->SetSizeDelta({6, 6});
             Step();
         }},
        {"a group that stops blocking",
         [&] { Find("Group").GetGameObject()->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
        {"raycastTarget",
         [&] {
             Find<RGUIGraphic>("E", ComType::Image).SetRaycastTarget(false);
             forget("E");
             Step();
         }},
        {"add",
         [&] {
             registered.push_back(RGUIGameObjects::InstantiateNode(LoadTemplate("ui/extra.rgui"), view->transform));
             Step(2);
         }},
        {"remove",
         [&] {
             forget("Row/A");
             RGUIGameObjects::Destroy(Find("Row/A").GetGameObject());
             Step();
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        // Each change comes after a raycast that has seen the state before it.
        const std::string before = HitsAcrossTheScreen();
        change();
        const std::string after = HitsAcrossTheScreen();
        EXPECT_NE(after, before);
        EXPECT_EQ(after, HitsWithoutWhatWasKept());
    }
}

TEST_F(RaycastTest, ARaycasterTakenAgainFromThePoolStartsEmpty) {
    ShowNodes({}, {{"ui/lone.rgui", Node("Lone", {0, 0, 16, 16}, kImage)}});
    RGUINode& first = *RGUIGameObjects::CreateCanvasNode("First");
    first.canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    RGUIGraphicRaycaster* const raycaster =
        ComAs<RGUIGraphicRaycaster>(first.comBlock->GetOrAddCom(ComType::GraphicRaycaster));
    RGUINode& lone = *RGUIGameObjects::InstantiateNode(LoadTemplate("ui/lone.rgui"), first.transform);
    Step(2);
    PointerEventData pointer;
    pointer.position = {8, 8};
    std::vector<RaycastResult> hits;
    raycaster->Raycast(pointer, hits);
    ASSERT_EQ(hits.size(), 1u);

    // Hidden, the image does not render, so it stays registered with the first canvas while it moves to another one,
    // and the first canvas goes with the image still in its raycaster.
    lone.GetGameObject()->SetActive(false);
    lone.transform->SetParent(canvas->transform, false);
    RGUIGameObjects::Destroy(first.GetGameObject());
    Step(10);
    RGUINode& again = *RGUIGameObjects::CreateCanvasNode("Again");
    again.canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    ASSERT_EQ(again.comBlock->GetOrAddCom(ComType::GraphicRaycaster), raycaster);
    Step();

    // Shown again, the image registers with its new canvas; it must not reach the raycaster that took the old one's
    // storage.
    lone.GetGameObject()->SetActive(true);
    Step(2);
    hits.clear();
    raycaster->Raycast(pointer, hits);
    EXPECT_TRUE(hits.empty());
    RaycasterOf(*canvas).Raycast(pointer, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, lone.GetGameObject());
}

}  // namespace
}  // namespace Lightfoot
