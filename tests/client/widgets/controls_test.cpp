/*
 * Opens small prefabs on a test canvas, drives their controls with scripted touches, clicks and
 * frames, and checks positions, sizes, visibility and what listeners heard. Input is queued first
 * and runs when Play is called, while Step lets frames pass for tweens and delays. Lua listeners
 * collect their calls in globals that Eval reads back. The host functions of WebGLBridge and the
 * safe area are static and outlive a test's screen, so a test that installs the device check has
 * to take it away again. The later fixture for a folding row builds on the first one.
 */
#include <functional>

#include "client/korbelt/animator_events.h"
#include "client/shell/srp_player_prefs.h"
#include "client/shell/webgl_bridge.h"
#include "client/widgets/controls/click_feedback.h"
#include "client/widgets/controls/dropdown_ex.h"
#include "client/widgets/controls/followers.h"
#include "client/widgets/controls/screen_adapters.h"
#include "client/widgets/controls/tween_components.h"
#include "client/widgets/controls/ui_joystick.h"
#include "engine/graphics/view/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/widgets/canvas_scaler.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/text.h"
#include "engine/ui/widgets/toggle.h"
#include "tests/support/widget_test.h"

namespace Lightfoot {
namespace {

// A stick of radius 80 in the lower-left corner, whose thumb rests at (50, 50) on the screen.
constexpr std::string_view kStick = R"({"components": [
    {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
    {"class": "UIJoystick", "visibleRoot": {"$object": "Ring"}, "thumb": {"$object": "Ring/thumb"},
     "mode": "MODE", "isAutoFade": true}],
  "children": [{"name": "Ring", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}],
    "children": [{"name": "thumb", "components": [{"class": "RectTransform", "sizeDelta": [20, 20]}]}]}]})";

class ControlsTest : public WidgetTest {
protected:
    // Puts the mode into the prefab's text, opens it and has four Lua listeners write into one
    // list, so that a test sees their order as well as their values. The touched listener writes
    // its flag and finger without a separator: "true0" is finger 0 taking the stick, and "false-1"
    // is the stick let go.
    void OpenStick(std::string_view mode) {
        std::string stick(kStick);
        // The search is case-sensitive, so it passes over the key "mode" and finds the value.
        stick.replace(stick.find("MODE"), 4, mode);
        Start({{"ui/stick.prefab", stick}});
        Open("stick.prefab");
        Run(R"(
            notes = {}
            local stick = view:GetComponent(UIJoystick)
            local function note(name) return function(x, y) table.insert(notes, name .. "=" .. x .. "," .. y) end end
            stick:AddDragBeginListener(note("begin"))
            stick:AddDragUpdateListener(note("update"))
            stick:AddDragEndListener(note("end"))
            stick:AddIsTouchedListener(function(touched, finger) table.insert(notes, tostring(touched) .. finger) end)
        )");
        Step();
    }

    // Joins the notes and then puts an empty table in their place, so each call returns what came
    // since the last one. The listeners look up the global notes at every call and therefore write
    // into the new table.
    std::string TakeNotes() { return Eval<std::string>("table.concat(notes, ' '), (function() notes = {} end)()"); }

    // Measured from the ring, so zero is the thumb at rest wherever the ring has moved to.
    Vector3 ThumbAt() const { return Find<Transform>("Ring/thumb")->GetLocalPosition(); }
    bool IsRingShown() const { return view->GetTransform()->Find("Ring")->GetGameObject()->IsActiveSelf(); }

    /// Opens a screen whose panel keeps to the safe area, on a host whose screen has a notch on its left.
    void OpenNotchedScreen() {
        Start({{"ui/screen.prefab", R"({"components": [{"class": "RectTransform"},
            {"class": "CanvasScaler", "referenceResolution": [1334, 750]}],
          "children": [{"name": "Panel", "components": [{"class": "RectTransform", "sizeDelta": [0, 0]},
            {"class": "SafeAreaAdpater"}]}]})"}});
        // Installed before the screen opens, so that the adapter already finds a host to ask when
        // it is enabled.
        WebGLBridge::IsWebGLDeviceInitialized = [] { return true; };
        WebGLBridge::GetScreenSafeArea = [](Rect& area, int& width, int& height) {
            area = {132, 63, 2172, 1062};
            width = 2436;
            height = 1125;
        };
        Open("screen.prefab");
        Step();
    }
};

TEST_F(ControlsTest, TheStickClampsItsThumbAndReportsEveryTenthOfASecond) {
    OpenStick("Fixed");
    // The fixture's frames are 20 ms: a hold of 0.34 s reports at 0.1, 0.2 and 0.3.
    input.Add(TouchInput{0, TouchPhase::Began, {50, 50}}).NextFrame();
    // Seventeen frames of 20 ms make the 0.34 s of the hold.
    input.Add(TouchInput{0, TouchPhase::Moved, {250, 50}}).NextFrame(17);
    Play();
    // The finger is 200 to the right of where it began, but the thumb stops at the radius of 80.
    EXPECT_EQ(ThumbAt(), (Vector3{80, 0, 0}));
    EXPECT_EQ(TakeNotes(), "true0 begin=0,0 update=80,0 update=80,0 update=80,0");

    input.Add(TouchInput{0, TouchPhase::Moved, {80, 90}}).NextFrame();
    input.Add(TouchInput{0, TouchPhase::Ended, {80, 90}}).NextFrame();
    Play();
    // From (50, 50) to (80, 90) is (30, 40), a length of 50 and so within the radius. No update
    // comes before the end, because two more frames reach 0.38 s and the next report is due at 0.4
    // s.
    EXPECT_EQ(TakeNotes(), "false-1 end=30,40");
    EXPECT_EQ(ThumbAt(), Vector3::kZero);
}

TEST_F(ControlsTest, ASecondFingerNeitherTakesNorReleasesTheStick) {
    OpenStick("Fixed");
    input.Add(TouchInput{0, TouchPhase::Began, {50, 50}}).NextFrame();
    input.Add(TouchInput{1, TouchPhase::Began, {60, 60}}).NextFrame();
    // Both fingers move in the same frame, so the stick has to tell them apart by their ids and
    // not by their order: finger 1 is even queued first.
    input.Add(TouchInput{1, TouchPhase::Moved, {60, 10}}).Add(TouchInput{0, TouchPhase::Moved, {60, 50}}).NextFrame();
    input.Add(TouchInput{1, TouchPhase::Ended, {60, 10}}).NextFrame();
    Play();
    // Finger 0 went from 50 to 60, which gives 10. Had finger 1 been followed, the thumb would
    // have gone down.
    EXPECT_EQ(ThumbAt(), (Vector3{10, 0, 0}));
    // The four frames last 0.08 s, too short for an update, and the lift of finger 1 has left no
    // end.
    EXPECT_EQ(TakeNotes(), "true0 begin=0,0");

    input.Add(TouchInput{0, TouchPhase::Ended, {60, 50}}).NextFrame();
    Play();
    EXPECT_EQ(TakeNotes(), "false-1 end=10,0");
}

TEST_F(ControlsTest, ALocalDynamicStickJumpsToATouchInItsZoneAndElseWantsItsRing) {
    OpenStick("LocalDynamic");
    EXPECT_TRUE(IsRingShown());

    input.Add(TouchInput{0, TouchPhase::Began, {200, 150}}).NextFrame();
    Play();
    // The ring moves its middle under the finger, so the drag begins at (0, 0) although the touch
    // lies far from the ring's resting place.
    EXPECT_EQ(Find<Transform>("Ring")->GetPosition().XY(), (Vector2{200, 150}));
    EXPECT_EQ(TakeNotes(), "true0 begin=0,0");
    input.Add(TouchInput{0, TouchPhase::Ended, {200, 150}}).NextFrame();
    Play();
    // Letting go brings the ring back to its rest, so the next touch starts from the same state.
    EXPECT_EQ(Find<Transform>("Ring")->GetPosition().XY(), (Vector2{50, 50}));

    // Beyond the zone's right edge at 380 only the ring takes a touch.
    Run("view:GetComponent(UIJoystick):SetDynamicRange(150, 380, 0, 0)");
    // Drops what the release above has noted, so the empty text below speaks for the last touch
    // alone.
    TakeNotes();
    input.Add(TouchInput{0, TouchPhase::Began, {200, 150}}).NextFrame();
    input.Add(TouchInput{0, TouchPhase::Ended, {200, 150}}).NextFrame();
    Play();
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(ControlsTest, ACancelInADynamicFadingStickLeavesItShownWithoutAnEnd) {
    OpenStick("Dynamic");
    // With the same isAutoFade a Dynamic ring starts hidden, where the LocalDynamic one starts
    // shown.
    EXPECT_FALSE(IsRingShown());
    input.Add(TouchInput{0, TouchPhase::Began, {150, 120}}).NextFrame();
    input.Add(TouchInput{0, TouchPhase::Canceled, {150, 120}}).NextFrame();
    Play();
    // A cancel reports the stick as let go but raises no end. A script that pairs its begin with
    // an end needs the touched listener as well to hear of this case.
    EXPECT_EQ(TakeNotes(), "true0 begin=0,0 false-1");
    EXPECT_TRUE(IsRingShown());
    EXPECT_EQ(Find<Transform>("Ring")->GetPosition().XY(), (Vector2{150, 120}));
}

TEST_F(ControlsTest, TheSafeAreaInsetsThePanelAndWidensItsScaler) {
    OpenNotchedScreen();
    // The screen already has its insets, so the host can go before the checks, and a failing check
    // cannot leave it behind for the next test.
    WebGLBridge::IsWebGLDeviceInitialized = nullptr;
    WebGLBridge::GetScreenSafeArea = nullptr;

    const Handle<RectTransform> panel = Find<RectTransform>("Panel");
    // Scaled from 2436 by 1125 to the reference of 1334 by 750, the left inset of 132 becomes 72.3
    // and the lower one of 63 becomes 42. The area's right edge at 132 + 2172 = 2304 scales to
    // 1261.7, whose whole part leaves 73 of 1334. Nothing is cut off at the top, since 63 + 1062 =
    // 1125.
    EXPECT_EQ(panel->GetOffsetMin(), (Vector2{72, 42}));
    EXPECT_EQ(panel->GetOffsetMax(), (Vector2{-73, 0}));
    // The width grows by half of both side insets: 1334 + (72 + 73) / 2 = 1406.5.
    EXPECT_EQ(Find<CanvasScaler>("")->referenceResolution, (Vector2{1406.5f, 750}));
    EXPECT_TRUE(Eval<bool>("SafeAreaAdpater.IsHasSafeArea()"));
    int calls = 0;
    SafeAreaAdpater::SetSafeAreaChangeCallBack([&] { ++calls; });
    // An area is already known, so setting the callback calls it at once; a listener that comes
    // late does not miss it.
    EXPECT_EQ(calls, 1);
}

TEST_F(ControlsTest, TheSafeAreaOutlastsARestartSoThatTheNextRunsPanelsAreInsetAtOnce) {
    OpenNotchedScreen();
    ASSERT_TRUE(RestartClient());

    // Without a host to ask, only what the adapters share can inset the next run's panel.
    WebGLBridge::IsWebGLDeviceInitialized = nullptr;
    const Handle<GameObject> screen = GameObject::CreateWithRect("Screen");
    const Handle<GameObject> panel = GameObject::CreateWithRect("Panel");
    panel->GetTransform()->SetParent(screen->GetTransform(), false);
    // Added after the panel has its parent, and no frame passes before the checks: the insets have
    // to be there as soon as the adapter is. The screen has no CanvasScaler either, so nothing in
    // this run could lead to 72 and 42.
    panel->AddComponent<SafeAreaAdpater>();
    const Handle<RectTransform> insetPanel = panel->GetComponent<RectTransform>();
    EXPECT_EQ(insetPanel->GetOffsetMin(), (Vector2{72, 42}));
    EXPECT_EQ(insetPanel->GetOffsetMax(), (Vector2{-73, 0}));
    EXPECT_TRUE(SafeAreaAdpater::IsHasSafeArea());
}

TEST_F(ControlsTest, AWholeScreenSafeAreaChangesNothing) {
    // The area lasts for the process, so the panel first takes a notch of its own, whatever ran before.
    OpenNotchedScreen();
    int calls = 0;
    SafeAreaAdpater::SetSafeAreaChangeCallBack([&] { ++calls; });
    // Setting the callback has just called it for the notch, so the count starts over.
    calls = 0;

    // A host that gives 0 for the screen's width and height, which must not end up as a divisor
    // for the insets.
    WebGLBridge::GetScreenSafeArea = [](Rect& area, int& width, int& height) {
        area = {0, 0, 320, 240};
        width = 0;
        height = 0;
    };
    const Handle<GameObject> panel = Find<RectTransform>("Panel")->GetGameObject();
    // Enabling the panel again makes its adapter look at the host's new answer.
    panel->SetActive(false);
    panel->SetActive(true);
    Step();
    WebGLBridge::IsWebGLDeviceInitialized = nullptr;
    WebGLBridge::GetScreenSafeArea = nullptr;

    // Neither cleared nor taken as a new area: the notch stays, and nobody hears of a change.
    EXPECT_EQ(Find<RectTransform>("Panel")->GetOffsetMin(), (Vector2{72, 42}));
    EXPECT_EQ(Find<RectTransform>("Panel")->GetOffsetMax(), (Vector2{-73, 0}));
    EXPECT_EQ(Find<CanvasScaler>("")->referenceResolution, (Vector2{1406.5f, 750}));
    EXPECT_TRUE(SafeAreaAdpater::IsHasSafeArea());
    EXPECT_EQ(calls, 0);
}

TEST_F(ControlsTest, AReferenceWithinTheVectorToleranceOfZeroIsTakenForNone) {
    // The first adapter of the process takes the reference of its scaler; one of (0.000001, 0) leaves it to the next.
    Start({{"ui/blank.prefab", R"({"components": [{"class": "RectTransform"}]})"}});
    // Builds a screen with that reference and a panel below it. The scaler has its reference
    // before the adapter is added, since the adapter takes it over from there.
    const auto openPanel = [](Vector2 reference) {
        const Handle<GameObject> screen = GameObject::CreateWithRect("Screen");
        screen->AddComponent<CanvasScaler>()->referenceResolution = reference;
        const Handle<GameObject> panel = GameObject::CreateWithRect("Panel");
        panel->GetTransform()->SetParent(screen->GetTransform(), false);
        panel->GetComponent<RectTransform>()->SetSizeDelta(Vector2::kZero);
        panel->AddComponent<SafeAreaAdpater>();
        return panel->GetComponent<RectTransform>();
    };
    // Opened while there is no host, so this panel can leave behind a reference but no area.
    openPanel({0.000001f, 0});
    WebGLBridge::IsWebGLDeviceInitialized = [] { return true; };
    WebGLBridge::GetScreenSafeArea = [](Rect& area, int& width, int& height) {
        area = {132, 63, 2172, 1062};
        width = 2436;
        height = 1125;
    };
    // The insets below come out as 72 and 42 only with a reference of 1334 by 750. Had the tiny
    // one been kept, the notch would have been scaled to almost nothing.
    const Handle<RectTransform> panel = openPanel({1334, 750});
    WebGLBridge::IsWebGLDeviceInitialized = nullptr;
    WebGLBridge::GetScreenSafeArea = nullptr;

    EXPECT_EQ(panel->GetOffsetMin(), (Vector2{72, 42}));
    EXPECT_EQ(panel->GetOffsetMax(), (Vector2{-73, 0}));
}

TEST_F(ControlsTest, ClickEffectsTakeTurnsAndEachLeavesAtItsExit) {
    addsProjectContent = true;
    Start({{"ui/panel.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 100]},
        {"class": "Image"}]})"}});
    Open("panel.prefab");
    canvas->AddComponent<UIMouseClick>();
    // Lists the active children of the canvas apart from the panel. Effects that have left are
    // inactive and do not count, even if they are still children.
    const auto shown = [&] {
        std::vector<std::string> names;
        for (const Handle<Transform>& child : canvas->GetTransform()->GetChildren()) {
            if (child->GetGameObject()->IsActiveSelf() && child->GetGameObject() != view) {
                names.push_back(child->GetGameObject()->GetName());
            }
        }
        return testing::PrintToString(names);
    };

    // Beside the panel the press lands on no interface.
    input.Tap({10, 10});
    Play();
    EXPECT_EQ(shown(), "{}");
    // Three effects take turns, so the fourth click is back at the first.
    for (const std::string_view name : {"clickeffect1", "clickeffect2", "clickeffect3", "clickeffect1"}) {
        input.Tap({150, 130});
        Play();
        StepUntil([&] { return shown().find(name) != std::string::npos; });
        // The list holds one name: by the time an effect is seen, the one before it is no longer
        // shown.
        EXPECT_EQ(shown(), testing::PrintToString(std::vector<std::string>{Format("{0}(Clone)", name)}));
        // The canvas is 320 by 240 with its middle at (160, 120), so a tap at (150, 130) lies at
        // (-10, 10) from there.
        EXPECT_EQ(canvas->GetTransform()->Find(Format("{0}(Clone)", name))->GetLocalPosition(), (Vector3{-10, 10, 0}));
    }

    Step(30);
    EXPECT_EQ(shown(), "{}");
}

TEST_F(ControlsTest, AnEffectShownAgainAndAgainHearsOnlyItsOwnLastExit) {
    addsProjectContent = true;
    Start({{"ui/panel.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 100]},
        {"class": "Image"}]})"}});
    Open("panel.prefab");
    canvas->AddComponent<UIMouseClick>();
    // Asks for the active state too, because an effect that has left can still be found by its
    // name.
    const auto findShown = [&](const std::string& name) {
        const Handle<Transform> found = canvas->GetTransform()->Find(name);
        return found && found->GetGameObject()->IsActiveSelf() ? found->GetGameObject() : nullptr;
    };
    std::map<std::string, Handle<GameObject>> effects;
    // The count starts at 0, so the last click gives 99 % 3 + 1 = 1. By then the first effect has
    // been shown 34 times and the others 33 times, which would pile up any listener that is added
    // at a showing and not taken away.
    for (int click = 0; click < 100; ++click) {
        const std::string name = Format("clickeffect{0}(Clone)", click % 3 + 1);
        input.Tap({150, 130});
        Play();
        StepUntil([&] { return static_cast<bool>(findShown(name)); });
        effects[name] = findShown(name);
    }
    // Raises the exit by hand, so that the test decides which effect leaves and when.
    const auto raiseExit = [](const Handle<GameObject>& effect) {
        effect->GetComponent<Korbelt::AnimatorEventDispatcher>()->DispatchEvent("exit", "", {});
    };

    // The hundredth click shows the first effect. The second, back in the pool, has nobody left to tell.
    const Handle<GameObject> last = effects.at("clickeffect1(Clone)");
    // A listener left over from an earlier showing would be heard here and could hide the effect
    // that is on show now.
    raiseExit(effects.at("clickeffect2(Clone)"));
    EXPECT_TRUE(findShown("clickeffect1(Clone)"));
    raiseExit(last);
    EXPECT_FALSE(findShown("clickeffect1(Clone)"));
}

TEST_F(ControlsTest, APressShrinksOnlyAnInteractableButtonWhileTheReleaseAlwaysRestoresIt) {
    Start({{"ui/button.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 100]},
        {"class": "Image"}, {"class": "Button"}, {"class": "ButtonClickScale"}]})"}});
    Open("button.prefab");
    const Handle<Transform> button = view->GetTransform();
    input.Add(TouchInput{0, TouchPhase::Began, {160, 120}}).NextFrame(5);
    Play();
    EXPECT_EQ(button->GetLocalScale(), Vector3::kOne * 0.9f);
    input.Add(TouchInput{0, TouchPhase::Ended, {160, 120}}).NextFrame(5);
    Play();
    EXPECT_EQ(button->GetLocalScale(), Vector3::kOne);

    Find<Selectable>("")->SetInteractable(false);
    // A scale of 0.5 is neither the pressed nor the resting one. An ignored press leaves it as it
    // is, while the release visibly sets it to 1.
    button->SetLocalScale(Vector3::kOne * 0.5f);
    input.Add(TouchInput{0, TouchPhase::Began, {160, 120}}).NextFrame(5);
    Play();
    EXPECT_EQ(button->GetLocalScale(), Vector3::kOne * 0.5f);
    input.Add(TouchInput{0, TouchPhase::Ended, {160, 120}}).NextFrame(5);
    Play();
    EXPECT_EQ(button->GetLocalScale(), Vector3::kOne);
}

TEST_F(ControlsTest, AnEntranceSlidesAndFadesAtEveryEnablingAndAQuickOneStillEndsInPlace) {
    Start({{"ui/entrance.prefab", R"({"components": [{"class": "RectTransform"},
        {"class": "UITweener", "itemList": [{"targetRect": {"$object": "Panel"}, "moveType": "LeftToRight",
            "distance": 100, "isAlpha": true, "moveTime": 1},
          {"targetRect": {"$object": "Badge"}, "moveType": 7, "distance": 100, "moveTime": 1}]}],
      "children": [{"name": "Panel", "components": [{"class": "RectTransform", "anchoredPosition": [50, 0]}]},
        {"name": "Badge", "components": [{"class": "RectTransform", "anchoredPosition": [30, 40]}]}]})"}});
    Open("entrance.prefab");
    const Handle<RectTransform> panel = Find<RectTransform>("Panel");
    const Handle<RectTransform> badge = Find<RectTransform>("Badge");
    Step();
    // The panel rests at 50 and starts 100 to the left of it, at -50. One frame is 0.02 s of a
    // move of 1 s, so it has hardly left its start.
    EXPECT_NEAR(panel->GetAnchoredPosition().x, -50.0f, 3.0f);
    // The prefab gives the panel no CanvasGroup; the entrance adds one to fade it.
    EXPECT_LT(Find<CanvasGroup>("Panel")->GetAlpha(), 0.05f);
    // With the moveType 7 the badge starts near (0, 0) and not at a distance of 100 from its place
    // at (30, 40).
    EXPECT_LT(badge->GetAnchoredPosition().Magnitude(), 3.0f);

    Step(20);
    // Switched off and on in the middle of the move. If the new entrance took the place reached so
    // far for the resting place, the panel would end short of 50. The 60 frames that follow last
    // 1.2 s, longer than the move.
    view->SetActive(false);
    view->SetActive(true);
    Step(60);
    EXPECT_EQ(panel->GetAnchoredPosition(), (Vector2{50, 0}));
    EXPECT_EQ(badge->GetAnchoredPosition(), (Vector2{30, 40}));
    EXPECT_EQ(Find<CanvasGroup>("Panel")->GetAlpha(), 1.0f);
}

TEST_F(ControlsTest, EachMarqueeSweepsOnItsOwnTimeInTheLanguagesItNames) {
    const auto marquee = [](std::string_view name, std::string_view settings) {
        return Format(R"({{"name": "{0}", "components": [{{"class": "RectTransform"}},
            {{"class": "FloatTween", {1}}}]}})",
                      name, settings);
    };
    Start({{"ui/marquees.prefab",
            Format(R"({{"components": [{{"class": "RectTransform"}}], "children": [{0}, {1}, {2}]}})",
                   marquee("Quick", R"("zh": true, "move_time": 1)"), marquee("Slow", R"("zh": true, "move_time": 4)"),
                   marquee("Other", R"("vn": true, "move_time": 1)"))}});
    // Set before the prefab opens. The language 0 goes with "zh", so the marquee that names just
    // "vn" stays where it stands.
    SRPPlayerPrefs::SetInt("UseLanguage", 0);
    Open("marquees.prefab");
    // Each starts at -1 and sweeps to 1 in its own time, 10 either way of where it stood.
    Step(50);
    // Fifty frames are 1 s: the quick one has finished at 1, which is 10 up. The slow one has done
    // a quarter of its 4 s, so it is at -1 + 2 * 0.25 = -0.5, which is 5 down. A shared clock
    // would put both at the same height.
    EXPECT_NEAR(Find<Transform>("Quick")->GetLocalPosition().y, 10.0f, 1.0f);
    EXPECT_NEAR(Find<Transform>("Slow")->GetLocalPosition().y, -5.0f, 1.0f);
    EXPECT_EQ(Find<Transform>("Other")->GetLocalPosition().y, 0.0f);
}

TEST_F(ControlsTest, ADelayedSwitchOffStartsOverAtEachEnabling) {
    Start({{"ui/notice.prefab", R"({"components": [{"class": "RectTransform"},
        {"class": "DelaySetDisactive", "delayTime": 1}]})"}});
    Open("notice.prefab");
    Step(40);
    // Enabling again restarts the delay of 1 s. After 40 more frames 1.6 s have gone by in all,
    // but just 0.8 s since the last enabling, so the notice is still there. Twelve more make it
    // 1.04 s.
    view->SetActive(false);
    view->SetActive(true);
    Step(40);
    EXPECT_TRUE(view->IsActiveSelf());
    Step(12);
    EXPECT_FALSE(view->IsActiveSelf());
}

TEST_F(ControlsTest, AFollowingLabelStaysOverAMovingObjectAndANameLabelOnlyOverAnActiveOne) {
    Start({{"ui/label.prefab", R"({"components": [{"class": "RectTransform"}],
      "children": [{"name": "Follower", "components": [{"class": "RectTransform", "sizeDelta": [40, 20]},
          {"class": "UIFollowTarget"}]},
        {"name": "Name", "components": [{"class": "RectTransform"}, {"class": "Text"}, {"class": "UIAttachName"}]}]})"}});
    Open("label.prefab");
    const Handle<GameObject> eye = GameObject::Create("Eye");
    eye->AddComponent<Camera>();
    eye->GetTransform()->SetPosition({0, 0, -10});
    const Handle<GameObject> thing = GameObject::Create("Thing");
    // The objects are made here and not in the prefab, so the script reaches them as globals.
    GetLua().SetGlobal("eye", eye);
    GetLua().SetGlobal("thing", thing);
    GetLua().SetGlobal("canvas", canvas);
    Run(R"(
        local label = view.transform:Find("Follower"):GetComponent(UIFollowTarget)
        label.Target = thing.transform
        label.Camera = eye:GetComponent(Vellum.Camera)
        label.Canvas = canvas:GetComponent(Vellum.Canvas)
        label:SetIsFixVisible(true)
        view.transform:Find("Name"):GetComponent(UIAttachName).target = thing.transform
    )");
    Step();
    const Handle<Transform> follower = Find<Transform>("Follower");
    // The object lies on the camera's axis, which puts the follower in the middle of the 320 by
    // 240 screen.
    EXPECT_EQ(follower->GetPosition().XY(), (Vector2{160, 120}));

    thing->GetTransform()->SetPosition({1, 0, 0});
    Step();
    const Vector3 moved = follower->GetPosition();
    EXPECT_GT(moved.x, 160.0f);
    EXPECT_EQ(moved.y, 120.0f);
    // The name label takes over the object's world position as it is, while the follower above
    // gets the projected one.
    EXPECT_EQ(Find<Transform>("Name")->GetPosition(), (Vector3{1, 0, 0}));

    // Hidden before it moves, so the label must not take the new place: it switches its text off
    // and stays at (1, 0, 0).
    thing->SetActive(false);
    thing->GetTransform()->SetPosition({2, 0, 0});
    Step();
    EXPECT_FALSE(Find<Text>("Name")->IsEnabled());
    EXPECT_EQ(Find<Transform>("Name")->GetPosition(), (Vector3{1, 0, 0}));
}

TEST_F(ControlsTest, FollowersTakeAMoveOfAHundredThousandthOfAUnitForNone) {
    Start({{"ui/none.prefab", R"({"components": [{"class": "Transform"}]})"}});
    Transform& label = *GameObject::Create("Label")->GetTransform();
    const Handle<Transform> target = GameObject::Create("Target")->GetTransform();
    Korbelt::NameLabelFollow name;
    // Gives the label a first place at zero, from which the steps below are measured. The two
    // placements need no such call, as a new one already counts from zero.
    name.Place(label, target, nullptr);
    Korbelt::FollowPlacement byTarget;
    Korbelt::FollowPlacement byCamera;
    const struct {
        std::string_view what;
        std::function<bool(float)> movesFor;
    } rows[] = {
        {"target", [&](float step) { return byTarget.TryMove({step, 0, 0}, Vector3::kZero); }},
        {"camera", [&](float step) { return byCamera.TryMove(Vector3::kZero, {0, step, 0}); }},
        {"name label",
         [&](float step) {
             target->SetPosition({0, 0, step});
             name.Place(label, target, nullptr);
             return !label.GetPosition().Equals(Vector3::kZero);
         }},
    };
    for (const auto& row : rows) {
        // The refused step must not be remembered. If it were, the next one, 0.00002, would lie
        // just 0.00001 further on and be refused too, and a target that drifts slowly would never
        // be followed.
        EXPECT_FALSE(row.movesFor(1e-5f)) << row.what;
        EXPECT_TRUE(row.movesFor(2e-5f)) << row.what;
    }
}

TEST_F(ControlsTest, ADistanceScaleFollowsItsCurveAndFadesOnlyFromAShownSize) {
    Start({{"ui/none.prefab", R"({"components": [{"class": "Transform"}]})"}});
    Korbelt::FollowDistanceScale scale;
    scale.SetDistances(10, 30);
    const Korbelt::FollowEye eye{Vector3::kZero, {0, 0, 1}};
    Transform& label = *GameObject::Create("Label")->GetTransform();
    // Returns the size after the call together with whether the call reported a change, so that a
    // size set at once can be told from one left to fade.
    const auto scaleAt = [&](float distance, bool imminently) {
        const bool changed = scale.UpdateScale(label, {0, 0, distance}, eye, imminently);
        return std::pair(label.GetLocalScale().x, changed);
    };
    // Nearer than the span the size is 1, which the label has already, so no change is reported.
    EXPECT_EQ(scaleAt(5, false), std::pair(1.0f, false));
    EXPECT_EQ(scaleAt(40, false), std::pair(0.0f, true));
    // From nothing the middle of the span shows at once, at the middle of the default curve.
    EXPECT_EQ(scaleAt(20, false), std::pair(0.5f, true));
    // The distance counts along the eye's view, so a place behind it hides the element although it
    // is just 20 away.
    EXPECT_EQ(scaleAt(-20, false), std::pair(0.0f, true));
    scaleAt(20, true);

    // From a shown size the change fades.
    EXPECT_EQ(scaleAt(10, false), std::pair(1.0f, true));
    // The distance 25 lies at (25 - 10) / (30 - 10) = 0.75 of the span. The call itself leaves the
    // size at 1 and reports no change; the two calls of Fade bring it to the curve's value at
    // 0.75.
    EXPECT_EQ(scaleAt(25, false), std::pair(1.0f, false));
    scale.Fade(label, 0.25f);
    EXPECT_LT(label.GetLocalScale().x, 1.0f);
    scale.Fade(label, 0.25f);
    EXPECT_NEAR(label.GetLocalScale().x, AnimationCurve::EaseInOut(0, 1, 1, 0).Evaluate(0.75f), 1e-5f);

    // Without a camera the element shows whole; once the camera is back where it was, the distance counts again.
    const Handle<Transform> target = GameObject::Create("Target")->GetTransform();
    target->SetPosition({0, 0, 40});
    scale.Check(label, target, eye);
    ASSERT_EQ(label.GetLocalScale().x, 0.0f);
    scale.Check(label, target, std::nullopt);
    EXPECT_EQ(label.GetLocalScale().x, 1.0f);
    // Neither the eye nor the target has moved since the first Check. If those places alone were
    // compared, no move would be seen and the size would stay at 1.
    scale.Check(label, target, eye);
    EXPECT_EQ(label.GetLocalScale().x, 0.0f) << "beyond the span after the pause too";
}

TEST_F(ControlsTest, AToggleClickListenerHearsOnlyTurningOnAndNotItsOwnChanges) {
    Start({{"ui/toggles.prefab", R"({"components": [{"class": "RectTransform"}],
      "children": [{"name": "A", "components": [{"class": "Toggle", "isOn": false}]},
        {"name": "B", "components": [{"class": "Toggle", "isOn": false}]}]})"}});
    Open("toggles.prefab");
    Run(R"(
        calls = 0
        local a = view.transform:Find("A"):GetComponent(Vellum.Toggle)
        ToggleExtensions.AddValueChangedListener(a, function() calls = calls + 100 end)
        ToggleExtensions.AddClickListener(a, function(isOn)
            calls = calls + 1
            a.isOn = false
            a.isOn = true
        end)
        a.isOn = true
        a.isOn = false
    )");
    // The 1 leaves out the 100 of the value listener, which is not called any more once the click
    // listener is added. It also leaves out the two switches made inside the listener, which would
    // otherwise call it again and again, and the last switch off.
    EXPECT_EQ(Eval<int>("calls"), 1);
}

TEST_F(ControlsTest, APressedElementDrawsAboveItsSiblingsUntilLetGo) {
    Start({{"ui/row.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [300, 100]}],
      "children": [{"name": "A", "components": [{"class": "RectTransform", "sizeDelta": [100, 100]}, {"class": "Image"},
          {"class": "PressActivator"}]},
        {"name": "B", "components": [{"class": "RectTransform"}]}, {"name": "C", "components": [{"class": "RectTransform"}]},
        {"name": "D", "components": [{"class": "RectTransform"}]}, {"name": "E", "components": [{"class": "RectTransform"}]}]})"}});
    Open("row.prefab");
    Step();
    const Handle<Transform> pressed = Find<Transform>("A");
    input.Add(TouchInput{0, TouchPhase::Began, {160, 120}}).NextFrame(2);
    Play();
    // Later siblings draw over earlier ones, so the pressed element goes to the last of the
    // indices 0 to 4. Letting go puts it back at its old index, which keeps the row's order.
    EXPECT_EQ(pressed->GetSiblingIndex(), 4);
    input.Add(TouchInput{0, TouchPhase::Ended, {160, 120}}).NextFrame(2);
    Play();
    EXPECT_EQ(pressed->GetSiblingIndex(), 0);
}

TEST_F(ControlsTest, ADropdownTellsOnceOfItsListOpeningAndClosingAndSwitchesItsObjects) {
    Start({{"ui/choice.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [40, 10]},
        {"class": "Image"}, {"class": "DropdownEx", "template": {"$object": "List"},
         "activeGameObject": [{"$object": "Open"}], "inactiveGameObject": [{"$object": "Closed"}]}],
      "children": [{"name": "List", "active": false, "components": [{"class": "RectTransform"}, {"class": "Image"}],
          "children": [{"name": "Item", "components": [{"class": "RectTransform"}, {"class": "Toggle"}]}]},
        {"name": "Open", "active": false, "components": [{"class": "RectTransform"}]},
        {"name": "Closed", "components": [{"class": "RectTransform"}]}]})"}});
    Open("choice.prefab");
    Run(R"(
        shows = {}
        view:GetComponent(DropdownEx):AddListChangeListener(function(isShown) table.insert(shows, tostring(isShown)) end)
    )");
    const Handle<DropdownEx> dropdown = Find<DropdownEx>("");
    dropdown->Show();
    // The list is already open, so the second call must not be told: the notes below hold a single
    // "true".
    dropdown->Show();
    Step();
    EXPECT_TRUE(Find<Transform>("Open")->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(Find<Transform>("Closed")->GetGameObject()->IsActiveSelf());
    dropdown->Hide();
    // Thirty frames, 0.6 s, leave the closing list time to go before its notes and objects are
    // checked.
    Step(30);
    EXPECT_EQ(Eval<std::string>("table.concat(shows, ' ')"), "true false");
    EXPECT_FALSE(Find<Transform>("Open")->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(Find<Transform>("Closed")->GetGameObject()->IsActiveSelf());
}

TEST_F(ControlsTest, AScriptsClickListenerReplacesItsLastAndASliderRisesLinearlyFromItsValue) {
    Start({{"ui/form.prefab", R"({"components": [{"class": "RectTransform"}],
      "children": [{"name": "Ok", "components": [{"class": "RectTransform", "sizeDelta": [100, 100]}, {"class": "Image"},
          {"class": "Button"}]},
        {"name": "Volume", "components": [{"class": "RectTransform"}, {"class": "Slider", "value": 0.3}]}]})"}});
    Open("form.prefab");
    // The slider's last argument makes it start from its value of 0.3 instead of the 0 given
    // first. The 2 s then cover the remaining 0.7.
    Run(R"(
        clicks = ""
        local ok = view.transform:Find("Ok"):GetComponent(Vellum.Button)
        ok:AddClickListener(function() clicks = clicks .. "first " end)
        ok:AddClickListener(function() clicks = clicks .. "second " end)
        local volume = view.transform:Find("Volume"):GetComponent(Vellum.Slider)
        volume:DoValueLiner(0, 1, 2, function() clicks = clicks .. "full" end, true)
    )");
    input.Tap({160, 120});
    Play();
    Step(47);
    // The tap's frames and 47 more come to about 1 s of 2, so half of the remaining 0.7 is done
    // and the value is near 0.65. A frame adds 0.007, so the tolerance of 0.02 allows for nearly
    // three frames.
    EXPECT_NEAR(Find<Slider>("Volume")->GetValue(), 0.3f + 0.7f * 0.5f, 0.02f);
    Step(60);
    EXPECT_EQ(Find<Slider>("Volume")->GetValue(), 1.0f);
    EXPECT_EQ(Eval<std::string>("clicks"), "second full");
}

TEST_F(ControlsTest, ScriptTweensEndExactlyAndStillCompleteOnAControlDestroyedMidway) {
    Start({{"ui/list.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 100]},
        {"class": "Image"}, {"class": "ScrollRect", "content": {"$object": "Content"}, "viewport": {"$object": ""}}],
      "children": [{"name": "Content", "components": [{"class": "RectTransform", "sizeDelta": [400, 400]}]},
        {"name": "Label", "components": [{"class": "RectTransform"}, {"class": "Text"}, {"class": "Shadow"}]},
        {"name": "Other", "components": [{"class": "RectTransform", "sizeDelta": [100, 100]}, {"class": "Image"},
          {"class": "ScrollRect", "content": {"$object": "Other/Content"}, "viewport": {"$object": "Other"}}],
         "children": [{"name": "Content", "components": [{"class": "RectTransform", "sizeDelta": [400, 400]}]}]}]})"}});
    Open("list.prefab");
    // The horizontal place is set first, to show that the vertical tween leaves it alone. The
    // assertion demands that the shadow's tween is registered on the shadow itself, where a script
    // can find and play it.
    Run(R"(
        ends = ""
        local list = view:GetComponent(Vellum.ScrollRect)
        list.horizontalNormalizedPosition = 0.25
        list:DoVerticalPosition(1, 0, 0.2, function() ends = ends .. "list " end)
        local label = view.transform:Find("Label")
        label:GetComponent(Vellum.Shadow):DoEffectColor(Vellum.Color.New(0, 0, 0, 1), Vellum.Color.New(1, 0, 0, 1),
                                                        0.2, function() ends = ends .. "shadow " end)
        assert(Vellum.Tweens.PlayForward(label:GetComponent(Vellum.Shadow)) == 1, "the shadow's tween is not its own")
        local other = view.transform:Find("Other")
        other:GetComponent(Vellum.ScrollRect):DoHorizontalPosition(0, 1, 0.2, function() ends = ends .. "other" end)
    )");
    // Four frames are 0.08 s of 0.2 s, so the controls are destroyed while their tweens still run.
    Step(4);
    Run(R"(
        Vellum.Object.Destroy(view.transform:Find("Label").gameObject)
        Vellum.Object.Destroy(view.transform:Find("Other").gameObject)
    )");
    Step(20);
    const Handle<ScrollRect> list = Find<ScrollRect>("");
    EXPECT_EQ(list->GetVerticalNormalizedPosition(), 0.0f);
    EXPECT_NEAR(list->GetHorizontalNormalizedPosition(), 0.25f, 1e-6f);
    // All three ends arrive, in the order in which the tweens began. A script that waits for a
    // tween's end goes on even if the control is gone.
    EXPECT_EQ(Eval<std::string>("ends"), "list shadow other");
}

TEST_F(ControlsTest, ObjectExtensionsFindBeforeTheyAddAndReachInactiveChildren) {
    Start({{"ui/tree.prefab", R"({"components": [{"class": "RectTransform"}, {"class": "CanvasGroup"}],
      "children": [{"name": "Hidden", "active": false, "components": [{"class": "RectTransform"}],
        "children": [{"name": "Leaf", "components": [{"class": "RectTransform"}]}]}]})"}});
    Open("tree.prefab");
    Run(R"(
        same = view:GetOrAddComponent(Vellum.CanvasGroup) == view:GetComponent(Vellum.CanvasGroup)
        view.transform:Find("Hidden"):GetOrAddComponent(Vellum.CanvasGroup)
        view:SetLayerRecursively(5)
        view:GetComponent(Vellum.CanvasGroup):DoAlpha(0, 0.5, 0.2)
    )");
    EXPECT_TRUE(Eval<bool>("same"));
    // The component was found and not added a second time, which the comparison in the script
    // alone would not show if the call added one and returned the first.
    EXPECT_EQ(view->GetComponents<CanvasGroup>().size(), 1);
    EXPECT_TRUE(Find<CanvasGroup>("Hidden"));
    EXPECT_EQ(Find<Transform>("Hidden/Leaf")->GetGameObject()->GetLayer(), 5);
    Step(20);
    EXPECT_EQ(Find<CanvasGroup>("")->GetAlpha(), 0.5f);
    // Lua reaches the path on the right just if the report returns nil or false.
    EXPECT_EQ(Eval<std::string>("PCPlatform.QuorvanEventReport(1, 'x') or PCPlatform.GetDesktopPath()"), "");
}

}  // namespace
}  // namespace Lightfoot

namespace Lightfoot {
namespace {

// A toggle whose row holds one entry; the fixture's frames are 20 ms, so the half-second tweens end in 25.
constexpr std::string_view kShrinkRow = R"({"components": [{"class": "RectTransform"}, {"class": "Toggle"},
    {"class": "ShrinkButton", "normalWidth": WIDTH, "spaceing": 4, "redPoint": {"$object": "Dot"},
     "transList": [{"gameObj": {"$object": "Entry"}, "move": {"$object": "Entry/Move"},
                    "redPoint": {"$object": "Entry/Dot"}}]}],
  "children": [{"name": "Dot", "active": false, "components": [{"class": "RectTransform"}]},
    {"name": "Entry", "components": [{"class": "RectTransform", "sizeDelta": [0, 30]}, {"class": "CanvasGroup"}],
     "children": [{"name": "Move", "active": false, "components": [{"class": "RectTransform"}]},
                  {"name": "Dot", "components": [{"class": "RectTransform"}]}]}]})";

// Reads the three values that the row's tweens change: the width of the entry, the place of its
// inner element and its alpha. The toggle is the prefab's root, so a switch goes through the
// toggle's own notification, as a player's click would.
class ShrinkButtonTest : public ControlsTest {
protected:
    void OpenRow(int normalWidth) {
        std::string row(kShrinkRow);
        // The text has to hold WIDTH in capitals exactly where the number belongs; "normalWidth"
        // does not match it.
        row.replace(row.find("WIDTH"), 5, std::to_string(normalWidth));
        Start({{"ui/row.prefab", row}});
        Open("row.prefab");
        Step();
    }

    void Switch(bool isOn, int frames) {
        Find<Toggle>("")->SetIsOn(isOn);
        Step(frames);
    }

    float EntryWidth() const { return Find<RectTransform>("Entry")->GetSizeDelta().x; }
    float MoveX() const { return Find<RectTransform>("Entry/Move")->GetAnchoredPosition().x; }
    float Alpha() const { return Find<CanvasGroup>("Entry")->GetAlpha(); }
    bool IsShown(std::string_view path) const {
        return view->GetTransform()->Find(path)->GetGameObject()->IsActiveSelf();
    }
};

TEST_F(ShrinkButtonTest, TheRowOpensAndFoldsWithItsToggleAndShowsTheDotOfAShownEntry) {
    OpenRow(101);
    Step(30);
    // A folded entry has the width -4, which takes back the spacing of 4 set on the row, so the
    // two add up to 0.
    EXPECT_EQ(EntryWidth(), -4.0f);
    Switch(true, 1);
    // One frame is enough: the element is switched on when the row starts to open, not when it is
    // open.
    EXPECT_TRUE(IsShown("Entry/Move"));
    Step(30);
    EXPECT_EQ(EntryWidth(), 101.0f);
    // The element moves by half the width in whole numbers: 101 / 2 is 50.
    EXPECT_EQ(MoveX(), -50.0f);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(IsShown("Dot"));

    // Halfway back the entry is half faded; at the end it is folded and its element hidden.
    Switch(false, 12);
    // The alpha is the distance from the folded place over the half width, so at -25 it would be
    // 25 / 50 = 0.5. Twelve of the 25 frames put it somewhere in the middle, and the element stays
    // on until the fold is complete.
    EXPECT_NEAR(Alpha(), std::abs(MoveX()) / 50.0f, 1e-6f);
    EXPECT_GT(Alpha(), 0.1f);
    EXPECT_LT(Alpha(), 0.9f);
    EXPECT_TRUE(IsShown("Entry/Move"));
    Step(20);
    EXPECT_EQ(EntryWidth(), -4.0f);
    EXPECT_EQ(MoveX(), 0.0f);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(IsShown("Entry/Move"));

    // The row's dot depends on the dots of its entries. With the entry's own one switched off,
    // opening the row shows none.
    view->GetTransform()->Find("Entry/Dot")->GetGameObject()->SetActive(false);
    Switch(true, 30);
    EXPECT_FALSE(IsShown("Dot"));
}

TEST_F(ShrinkButtonTest, AWidthWithoutAHalfShowsOrHidesTheEntryWhole) {
    // In whole numbers both 0 / 2 and 1 / 2 are 0, so there is no distance to divide by and the
    // alpha has to be set to 1 or 0 directly.
    for (const int width : {0, 1}) {
        OpenRow(width);
        Switch(true, 30);
        EXPECT_EQ(Alpha(), 1.0f) << width;
        Switch(false, 30);
        EXPECT_EQ(Alpha(), 0.0f) << width;
        // Each width is baked into the prefab, so the client stops before the next one starts it
        // again.
        StopClient();
    }
}

TEST_F(ControlsTest, AMouseClickOnTheInterfaceShowsAClickEffect) {
    addsProjectContent = true;
    Start({{"ui/panel.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 100]},
        {"class": "Image"}]})"}});
    Open("panel.prefab");
    canvas->AddComponent<UIMouseClick>();
    // The pointer arrives in a frame of its own, so the click that follows already lies over the
    // panel.
    input.Add(MouseMoveInput{{150, 130}}).NextFrame();
    input.Click({150, 130});
    Play();
    StepUntil([&] { return static_cast<bool>(canvas->GetTransform()->Find("clickeffect1(Clone)")); });
    // A mouse click is placed like a touch: (150, 130) less the middle (160, 120) is (-10, 10).
    EXPECT_EQ(canvas->GetTransform()->Find("clickeffect1(Clone)")->GetLocalPosition(), (Vector3{-10, 10, 0}));
}

}  // namespace
}  // namespace Lightfoot
