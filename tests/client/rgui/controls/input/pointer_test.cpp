/*
 * Plays touches, mouse clicks and drags on hand-placed controls, and compares the notes of their
 * script listeners with what the layout demands. `Tap` covers a whole press and returns its notes,
 * while `Touch` sends one phase, so a finger can stay down between checks and several can overlap.
 * Since notes are emptied when taken, an expected text covers everything heard since the last
 * look, and an empty one means that no listener spoke. The later cases turn to objects in the
 * world, click effects and tweens, which run on over several frames or outlive their view.
 */
#include "client/rgui/controls/input/rgui_click_feedback.h"
#include "client/rgui/controls/input/rgui_event_trigger.h"
#include "client/rgui/controls/selectables/rgui_scrollbar.h"
#include "client/rgui/controls/selectables/rgui_slider.h"
#include "client/rgui/controls/selectables/rgui_toggle.h"
#include "client/rgui/graphics/images/rgui_image.h"
#include "client/shell/webgl_bridge.h"
#include "engine/graphics/view/camera.h"
#include "engine/math/formatters.h"
#include "engine/physics/colliders.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "tests/client/rgui/controls/control_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kImage = R"({"class": "Image"})";
constexpr std::string_view kButton = R"({"class": "Image"}, {"class": "Button"})";

class PointerTest : public ControlTest {
protected:
    // The phase takes a frame of its own, and the finger remains down until a later call ends or
    // cancels it.
    void Touch(int finger, TouchPhase phase, Vector2 point) {
        input.Add(TouchInput{finger, phase, point}).NextFrame();
        Play();
    }
};

TEST_F(PointerTest, ATapReachesOnlyTheTopButtonThatMayBeHit) {
    // Later nodes lie above earlier ones, and the first fills the view, so "Under" is heard
    // whenever the nodes above let a tap through.
    ShowNodes({Node("Under", {0, 0, 64, 64}, kButton),
               Node("Group", {0, 0, 20, 20}, R"({"class": "CanvasGroup"})", Node("Top", {0, 0, 20, 20}, kButton)),
               Node("Mask", {30, 0, 10, 10}, R"({"class": "RectMask2D"})", Node("Clipped", {0, 0, 30, 30}, kButton)),
               Node("Cover", {0, 50, 10, 10}, kImage), Node("Turned", {30, 50, 30, 4}, kButton)});
    // "Under" gets a second listener in the loop. As "replaced" is not heard below, adding a click
    // listener drops the former one.
    Run(R"(com("Under", Vellum.Button):AddClickListener(note("replaced"))
        for _, path in ipairs({"Under", "Group/Top", "Mask/Clipped", "Turned"}) do
            com(path, Vellum.Button):AddClickListener(note(path))
        end)");
    Find("Turned").transform->SetLocalEulerAngles({0, 0, 90});

    // Both modes must give the same hits, although the second looks through a camera.
    for (const RenderMode mode : {RenderMode::ScreenSpaceOverlay, RenderMode::ScreenSpaceCamera}) {
        SCOPED_TRACE(ToUnderlying(mode));
        canvas->canvas->SetWorldCamera(AddPixelCamera());
        canvas->canvas->SetRenderMode(mode);
        Step(2);
        EXPECT_EQ(Tap({10, 10}), "Group/Top");
        EXPECT_EQ(Tap({35, 5}), "Mask/Clipped");
        // This point is inside the rectangle of "Clipped", which reaches to 60 by 30, but outside
        // its mask.
        EXPECT_EQ(Tap({50, 20}), "Under");
        // An image without a button still stops the tap.
        EXPECT_EQ(Tap({5, 55}), "");
        // Turned about its centre at (45, 52), the strip of 30 by 4 now covers x 43 to 47 and y 37
        // to 67. The next point lies in the rectangle it had before the turn.
        EXPECT_EQ(Tap({45, 62}), "Turned");
        EXPECT_EQ(Tap({33, 52}), "Under");
    }

    Run(R"(com("Group/Top", Vellum.Button).interactable = false)");
    // A button that is not interactable keeps the tap from those below it. Once its group stops
    // blocking raycasts, the tap goes through.
    EXPECT_EQ(Tap({10, 10}), "");
    Find("Group").GetGameObject()->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(Tap({10, 10}), "Under");
    input.Click({10, 10}, MouseButton::Right);
    Play();
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(PointerTest, ATapFollowsAButtonThatMovesOrChangesItsRectangle) {
    ShowNodes({Node("Row", {0, 0, 64, 20}, "", Node("Button", {0, 0, 10, 10}, kButton))});
    Run(R"(com("Row/Button", Vellum.Button):AddClickListener(note("hit")))");
    RectTransform& button = *Find("Row/Button").rectTransform;
    EXPECT_EQ(Tap({5, 5}), "hit");

    // Each change comes after a raycast that has seen the former rectangle.
    button.SetAnchoredPosition({25, 5});
    EXPECT_EQ(Tap({5, 5}), "");
    EXPECT_EQ(Tap({25, 5}), "hit");
    // The width grows around the centre at 25, so the button now spans 10 to 40.
    button.SetSizeDelta({30, 10});
    EXPECT_EQ(Tap({38, 5}), "hit");
    // The position stays at 25 and becomes the left edge, so the button spans 25 to 55.
    button.SetPivot({0, 0.5f});
    EXPECT_EQ(Tap({15, 5}), "");
    EXPECT_EQ(Tap({50, 5}), "hit");
    // The parent rises by 30 and takes the button with it, to heights 30 to 40, while the button's
    // own values do not change.
    Find("Row").rectTransform->SetAnchoredPosition({32, 40});
    EXPECT_EQ(Tap({50, 5}), "");
    EXPECT_EQ(Tap({50, 35}), "hit");
}

TEST_F(PointerTest, AButtonShrinksSoundsAndMayDestroyItsOwnView) {
    // The image declares itself no raycast target, yet the press must reach the button on the same
    // node.
    ShowNodes({Node("Button", {0, 0, 64, 64}, R"({"class": "Image", "raycastTarget": false}, {"class": "Button"},
        {"class": "ButtonClickScale", "clickDownScale": 0.5}, {"class": "ClickSound", "abName": "ui", "assetName": "tick"})")},
              {{"lua/lib/startup.lua", "function PlayAudio(bundle, asset) note(bundle)(asset) end"}});
    Touch(0, TouchPhase::Began, {32, 32});
    Advance(100ms);
    EXPECT_EQ(Find("Button").transform->GetLocalScale().x, 0.5f);
    Touch(0, TouchPhase::Ended, {32, 32});
    Advance(100ms);
    EXPECT_EQ(Find("Button").transform->GetLocalScale().x, 1.0f);
    EXPECT_EQ(TakeNotes(), "ui=tick");

    Run(R"(com("Button", Vellum.Button):SetClickListener(function() note("closed")() Vellum.Object.Destroy(view) end))");
    // "ui=tick" is missing this time: after the listener has destroyed the view, the click sound
    // on the same node no longer plays.
    EXPECT_EQ(Tap({32, 32}), "closed");
    EXPECT_EQ(Tap({32, 32}), "");
}

TEST_F(PointerTest, ATriggerTakesADragThatStartsOnAButton) {
    ShowNodes(
        {Node("Pad", {0, 0, 64, 64}, R"({"class": "EventTriggerListener"})", Node("Button", {0, 0, 64, 64}, kButton))});
    // The same entry is listed twice and its callback empties the list while it is being worked
    // through. The single "entry=5" below shows that the second turn is then left out.
    Run(R"(pad = com("Pad", Korbelt.EventTriggerListener)
        com("Pad/Button", Vellum.Button):AddClickListener(note("click"))
        pad:AddBeginDragListener(note("begin"))
        pad:AddEndDragListener(function(event) note("end")(event.position.x) end)

        local entry = RGUIEventTrigger.Entry.New()
        entry.eventID = Vellum.EventTriggerType.InitializePotentialDrag
        entry.callback:AddListener(function(event) note("entry")(event.position.x) pad.triggers = {} end)
        pad.triggers = {entry, entry})");
    input.Drag({5, 5}, {55, 5}, 3);
    Play();
    // There is no "click", because the drag went to the pad under the button. "begin" stands
    // without a value, since `note` leaves out userdata such as the event.
    EXPECT_EQ(TakeNotes(), "entry=5 begin end=55");

    Run(R"(pad:Release() com("Pad/Button", Vellum.Button):Release())");
    input.Drag({5, 5}, {55, 5}, 3).Tap({5, 5});
    Play();
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(PointerTest, AGroupKeepsExactlyOneToggleOn) {
    // Neither toggle states whether it is on. The checks before the first tap show that A starts
    // on, with its mark visible, and B off.
    ShowNodes(
        {Node("A", {0, 0, 20, 20}, R"({"class": "Image"}, {"class": "Toggle", "group": "Group", "graphic": "Mark"})"),
         Node("B", {30, 0, 20, 20}, R"({"class": "Image"},
                   {"class": "Toggle", "group": "Group", "actives": ["Page"], "deactives": ["Hint"]})"),
         Node("Group", {}, R"({"class": "ToggleGroup"})"), Node("Mark", {0, 40, 20, 20}, kImage), Node("Page", {}, ""),
         Node("Hint", {}, "")});
    Run(R"(com("A", Vellum.Toggle):AddValueChangedListener(note("A"))
        com("B", Vellum.Toggle):AddClickListener(note("B")))");
    Render();
    EXPECT_TRUE(PixelIs(10, 50, Color::kWhite));
    EXPECT_FALSE(Find("Page").IsActive());
    // The group does not let its last toggle go off, so A stays on, but its listener still hears a
    // value.
    EXPECT_EQ(Tap({10, 10}), "A=true");

    // The toggle that goes off reports before the one that goes on.
    EXPECT_EQ(Tap({40, 10}), "A=false B=true");
    Render();
    EXPECT_TRUE(PixelIs(10, 50, Color::kBlack));
    EXPECT_TRUE(Find("Page").IsActive());
    EXPECT_FALSE(Find("Hint").IsActive());

    Find<RGUIToggleGroup>("Group", ComType::ToggleGroup).allowSwitchOff = true;
    // B's listener was added for clicks and is silent when the toggle goes off, so the state has
    // to be asked for separately.
    EXPECT_EQ(Tap({40, 10}), "");
    EXPECT_FALSE(Eval<bool>(R"(com("B", Vellum.Toggle).isOn)"));
}

TEST_F(PointerTest, ASliderFollowsPressesAndTweens) {
    ShowNodes({Node("Slider", {0, 0, 64, 20}, R"({"class": "Image"}, {"class": "Slider", "fillRect": "Slider/Fill",
                        "direction": "RightToLeft", "maxValue": 8, "wholeNumbers": true})",
                    Node("Fill", {}, ""))});
    Run(R"(slider = com("Slider", Vellum.Slider) slider.onValueChanged:AddListener(note("value")))");
    // From the right, 17 is (64 - 17) / 64 = 0.734 of the way, which times 8 gives 5.875 and
    // rounds to 6. The fill then begins at 1 - 6 / 8 = 0.25.
    EXPECT_EQ(Tap({17, 10}), "value=6");
    EXPECT_EQ(Find("Slider/Fill").rectTransform->GetAnchorMin().x, 0.25f);

    Run(R"(slider:DoValueLiner(0, 8, 0.5, note("done"), true))");
    Advance(1s);
    // The first note is 7, so the run continues from the present 6 and not from the 0 it was
    // given.
    EXPECT_EQ(TakeNotes(), "value=7 value=8 done");
}

TEST_F(PointerTest, AScrollbarPagesToThePressAndKeepsTheGrabPoint) {
    ShowNodes({Node("Bar", {0, 0, 64, 20},
                    R"({"class": "Image"}, {"class": "Scrollbar", "handleRect": "Bar/Handle", "size": 0.25})",
                    Node("Handle", {}, kImage))});
    const auto& bar = Find<RGUIScrollbar>("Bar", ComType::Scrollbar);
    Touch(0, TouchPhase::Began, {62, 10});
    // The press is held, so the bar keeps paging until the handle is under the finger at the far
    // end.
    Step(20);
    Touch(0, TouchPhase::Ended, {62, 10});
    EXPECT_EQ(bar.value, 1.0f);
    EXPECT_EQ(Find("Bar/Handle").rectTransform->GetAnchorMin().x, 0.75f);

    // The handle is 16 wide and can travel 64 - 16 = 48. It is held 2 from its left edge and moves
    // by -24, half the travel, so the value falls from 1 to 0.5. Centring it on the finger would
    // give 0.375 instead.
    input.Drag({50, 10}, {26, 10}, 4);
    Play();
    EXPECT_NEAR(bar.value, 0.5f, 1e-4f);
}

TEST_F(PointerTest, TheJoystickIgnoresASecondFinger) {
    ShowNodes({Node("Stick", {0, 0, 64, 64}, R"({"class": "UIJoystick", "visibleRoot": "Stick/Base",
                        "thumb": "Stick/Base/Thumb", "mode": "Dynamic", "isAutoFade": true, "radius": 10})",
                    Node("Base", {0, 0, 20, 20}, "", Node("Thumb", {}, "")))});
    Run(R"(local stick = com("Stick", UIJoystick)
        stick:AddIsTouchedListener(note("touched"))
        stick:AddDragUpdateListener(function(x, y) offset = Vellum.Vector2.New(x, y) end)
        stick:AddDragEndListener(note("end")))");
    // With `isAutoFade` the base is hidden until a finger takes the stick.
    EXPECT_FALSE(Find("Stick/Base").IsActive());

    Touch(0, TouchPhase::Began, {20, 30});
    Touch(0, TouchPhase::Moved, {60, 30});
    Touch(1, TouchPhase::Began, {5, 5});
    Touch(1, TouchPhase::Moved, {5, 60});
    Touch(1, TouchPhase::Ended, {5, 60});
    // The finger moved by 40, but the offset is cut to the radius of 10. The second finger changes
    // nothing.
    EXPECT_EQ(Eval<Vector2>("offset"), (Vector2{10, 0}));
    EXPECT_TRUE(Find("Stick/Base").IsActive());
    EXPECT_EQ(TakeNotes(), "touched=true");

    Touch(0, TouchPhase::Ended, {60, 30});
    // The end listener gets several values and `note` keeps the first, which is x.
    EXPECT_EQ(TakeNotes(), "touched=false end=10");
    EXPECT_FALSE(Find("Stick/Base").IsActive());
}

TEST_F(PointerTest, AFingerDownBeforeACancelLiftsWithoutFreeingTheStickThatAnotherHolds) {
    ShowNodes({Node("Stick", {0, 0, 64, 64}, R"({"class": "UIJoystick", "visibleRoot": "Stick/Base",
                        "thumb": "Stick/Base/Thumb", "mode": "Dynamic", "radius": 10})",
                    Node("Base", {0, 0, 20, 20}, "", Node("Thumb", {}, "")))});
    Run(R"(local stick = com("Stick", UIJoystick)
        stick:AddIsTouchedListener(note("touched"))
        stick:AddDragEndListener(note("end")))");
    Touch(0, TouchPhase::Began, {20, 30});
    Touch(1, TouchPhase::Began, {5, 5});
    // Cancelling the second finger also releases the stick held by the first, which is why
    // "touched=false" comes before the third finger takes it.
    Touch(1, TouchPhase::Canceled, {5, 5});
    Touch(2, TouchPhase::Began, {40, 30});
    Touch(2, TouchPhase::Moved, {50, 30});
    EXPECT_EQ(TakeNotes(), "touched=true touched=false touched=true");

    // The first finger no longer holds the stick, so its late lift must be silent and leave the
    // third in control.
    Touch(0, TouchPhase::Ended, {20, 30});
    EXPECT_EQ(TakeNotes(), "");
    Touch(2, TouchPhase::Ended, {50, 30});
    EXPECT_EQ(TakeNotes(), "touched=false end=10");
}

TEST_F(PointerTest, ATapOnTheWorldFindsTheClickableBeforeTheGround) {
    ShowNodes({R"({"name": "Eye", "components": [{"class": "Camera"}, {"class": "ClickManager"}]})",
               R"({"name": "Ground", "layer": "Walkable", "components": [{"class": "BoxCollider"}]})",
               R"({"name": "Chest", "components": [{"class": "ClickableObject"}], "children": [{"name": "Lid",
                   "layer": "Clickable", "components": [{"class": "BoxCollider"}, {"class": "Clickable", "owner": "Chest"}]}]})"});
    // The camera looks from -10, so the ground at 0 lies in front of the lid at 5. The tap still
    // finds the chest, because clickable things are looked for before the ground.
    Find("Eye").transform->SetPosition({0, 0, -10});
    Find("Ground").transform->SetPosition({0, 0, 0});
    Find("Chest/Lid").transform->SetPosition({0, 0, 5});
    Run(R"(com("Chest", ClickableObject):SetClickListener(note("chest"))
        listener = RGUIClickManager.Instance:ListenClickGround(note("ground")))");
    EXPECT_EQ(Tap({32, 32}), "chest");
    Run(R"(com("Chest", ClickableObject):SetClickable(false))");
    EXPECT_EQ(Tap({32, 32}), "ground");
    Run("RGUIClickManager.Instance:UnlistenClickGround(listener)");
    EXPECT_EQ(Tap({32, 32}), "");

    RGUIGameObjects::Destroy(view->GetGameObject());
    Step(2);
    // The click manager listens to the bridge, which outlives the view, and has to sign off when
    // the view goes.
    EXPECT_TRUE(WebGLBridge::On_SimpleTap.IsEmpty());
}

TEST_F(PointerTest, ClickEffectsTakeTurnsAndShowOnlyOnTheInterface) {
    const std::string effect = Node("Effect", {}, "");
    ShowNodes({Node("Panel", {0, 0, 32, 64}, kImage), Node("Effects", {0, 0, 64, 64}, R"({"class": "UIMouseClick"})")},
              {{"misc/clickeffect/clickeffect1.rgui", effect}, {"misc/clickeffect/clickeffect2.rgui", effect}});
    const RGUINode& effects = Find("Effects");
    // `firstChild` is empty until the effect has loaded, so it is tested before use. Being the
    // last child as well means that the former effect has gone.
    const auto isShowing = [&](std::string_view name) {
        return effects.firstChild && effects.firstChild == effects.lastChild &&
               effects.firstChild->entity->assetName == name;
    };
    // This tap misses the panel and must not use up a turn, otherwise the next one would show the
    // second effect.
    Tap({50, 10});
    Tap({10, 20});
    StepUntil([&] { return isShowing("clickeffect1.prefab"); });
    EXPECT_EQ(effects.firstChild->transform->GetPosition().XY(), (Vector2{10, 20}));
    Tap({10, 20});
    StepUntil([&] { return isShowing("clickeffect2.prefab"); });
}

TEST_F(PointerTest, AMouseClickShowsAClickEffectAsATapDoes) {
    const std::string effect = Node("Effect", {}, "");
    ShowNodes({Node("Panel", {0, 0, 32, 64}, kImage), Node("Effects", {0, 0, 64, 64}, R"({"class": "UIMouseClick"})")},
              {{"misc/clickeffect/clickeffect1.rgui", effect}});
    const RGUINode& effects = Find("Effects");
    input.Click({10, 20});
    Play();
    StepUntil([&] { return effects.firstChild && effects.firstChild->entity->assetName == "clickeffect1.prefab"; });
    EXPECT_EQ(effects.firstChild->transform->GetPosition().XY(), (Vector2{10, 20}));
}

TEST_F(PointerTest, ATweenOnAReusedNodeDiesWithoutMovingIt) {
    ShowNodes({Node("Lamp", {0, 0, 20, 20}, kImage)});
    Run(R"(local lamp = com("Lamp", Vellum.Image)
        moving = lamp.transform:TweenLocalMove(Vellum.Vector3.New(500, 0, 0), 10):OnComplete(note("moved"))
        fading = lamp:TweenColor(Vellum.Color.red, 10):OnComplete(note("faded")))");
    // Both tweens last 10 seconds, so after these frames they are well under way when the view is
    // destroyed.
    Step(3);
    RGUIGameObjects::Destroy(view->GetGameObject());
    Step(2);
    // Opening the same view again may hand out the same nodes, and a tween that lived on would
    // then move or colour the new lamp.
    Open("views/view.rgui");
    Step(3);
    EXPECT_FALSE(Eval<bool>("moving:IsActive() or fading:IsActive()"));
    // The centre of a square of 20 placed at the corner, so the old tween has left no trace.
    EXPECT_EQ(Find("Lamp").rectTransform->GetAnchoredPosition(), (Vector2{10, 10}));
    EXPECT_EQ(Find<RGUIImage>("Lamp", ComType::Image).GetColor(), Color::kWhite);
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(PointerTest, AnEntranceThatIsInterruptedStillEndsInPlace) {
    // The first item names no target and must not prevent the second. The node declares no
    // `CanvasGroup` either, yet one is there below for the fading.
    ShowNodes({Node("Panel", {0, 0, 20, 20}, R"({"class": "UITweener", "items": [{"distance": 5},
        {"target": "Panel", "moveType": "Right", "distance": 200, "isAlpha": true, "moveTime": 1}]})")});
    RGUINode& panel = Find("Panel");
    const Handle<CanvasGroup> group = panel.GetGameObject()->GetComponent<CanvasGroup>();
    // The panel starts 200 right of its place at 10, so it is still far out after the few frames
    // since it was shown.
    EXPECT_GT(panel.rectTransform->GetAnchoredPosition().x, 150.0f);
    EXPECT_LT(group->GetAlpha(), 0.5f);

    // Switched off in the middle of the way, the panel must not take the place and alpha it has
    // just then as its goal.
    panel.SetGoActive(false);
    panel.SetGoActive(true);
    Advance(2s);
    EXPECT_EQ(panel.rectTransform->GetAnchoredPosition(), (Vector2{10, 10}));
    EXPECT_EQ(group->GetAlpha(), 1.0f);
}

}  // namespace
}  // namespace Lightfoot
