/*
 * Plays scripted input against small scenes and checks which object hears which event, and in what
 * order. EventsTest registers itself as the provider of extra handlers, so Recorder objects
 * outside the component system can write to one shared list of notes. A test calls Record to
 * choose the kinds an object takes, queues input, and compares what PlayAndTakeNotes returns. The
 * remaining tests cover raycast order, destruction during a click and touch gestures.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/events/execute_events.h"
#include "engine/ui/events/touch_gestures.h"
#include "engine/ui/widgets/selectable.h"
#include "tests/engine/ui/ui_test.h"

namespace Vellum {
namespace {

using Kind = EventTriggerType;
using testing::ElementsAre;

/// A plain object that notes what it is sent.
struct Recorder final : IEventHandler {
    // The provider hands over this recorder whatever the kind; the set returned here is what
    // limits the events it is sent.
    EventKinds GetHandledEvents() const override { return kinds; }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("ready"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnMove(AxisEventData&) override { Note("move"); }

    void Note(const std::string& event) { notes->push_back(name + " " + event); }

    std::string name;
    EventKinds kinds;
    std::vector<std::string>* notes = nullptr;
};

class EventsTest : public UITest, private IRGUIExecuteEvent {
protected:
    EventsTest() { ExecuteEvents::SetRGUIExecuteEvent(this); }

    void Record(const Handle<Component>& target, std::string name, EventKinds kinds) {
        // Indexing creates the recorder on first use. Recording the same object again replaces its
        // name and kinds.
        Recorder& recorder = recorders[target->GetGameObject()];
        recorder.name = std::move(name);
        recorder.kinds = kinds;
        recorder.notes = &notes;
    }

    std::vector<std::string> PlayAndTakeNotes() {
        // The queued input hits graphics by their place, so canvases are brought up to date before
        // the first touch is played.
        Canvas::ForceUpdateCanvases();
        Play();
        // Emptying the list as it is returned lets each script in a test be judged without the
        // notes of the one before.
        return std::exchange(notes, {});
    }

    std::vector<std::string> notes;

private:
    void GetEventList(GameObject& target, Kind, std::vector<IEventHandler*>& results) override {
        if (const auto found = recorders.find(&target); found != recorders.end()) {
            // The pointer leads into the map. Elements of an unordered_map keep their address when
            // others are added, so it stays good while the entry exists.
            results.push_back(&found->second);
        }
    }

    std::unordered_map<Handle<GameObject>, Recorder> recorders;
};

TEST_F(EventsTest, AnItemInAListClicksUntilTheListIsDragged) {
    const Handle<Image> list = AddImage(canvas, {0, 0, 64, 64});
    const Handle<Image> item = AddImage(list, {0, 0, 32, 32});
    Record(list, "list",
           {Kind::PointerEnter, Kind::InitializePotentialDrag, Kind::BeginDrag, Kind::Drag, Kind::Drop, Kind::EndDrag});
    Record(item, "item", {Kind::PointerDown, Kind::PointerUp, Kind::PointerClick, Kind::PointerExit});

    // A move of 9 is still a click. The item does not take the potential drag, so that goes up to
    // the list.
    input.Drag({8, 8}, {17, 8}, 1);
    EXPECT_THAT(PlayAndTakeNotes(),
                ElementsAre("list enter", "item down", "list ready", "item up", "item click", "item exit"));

    // A move of 12 passes the drag threshold. The list takes over: the item is released without a
    // click before the first drag arrives, and the list is also the target of the drop.
    input.Drag({8, 8}, {20, 8}, 2);
    EXPECT_THAT(PlayAndTakeNotes(), ElementsAre("list enter", "item down", "list ready", "list begin", "item up",
                                                "list drag", "list drop", "list end", "item exit"));

    // The item ends at x = 32, so the finger leaves it without having started a drag. Leaving
    // comes before the release, and no click follows.
    input.Drag({30, 8}, {34, 8}, 1);
    EXPECT_THAT(PlayAndTakeNotes(), ElementsAre("list enter", "item down", "list ready", "item exit", "item up"));

    input.Add(TouchInput{0, TouchPhase::Began, {8, 8}}).NextFrame();
    // A cancelled touch still releases the item, so that it does not stay pressed, but it does not
    // click.
    input.Add(TouchInput{0, TouchPhase::Canceled, {8, 8}}).NextFrame();
    EXPECT_THAT(PlayAndTakeNotes(), ElementsAre("list enter", "item down", "list ready", "item up", "item exit"));
}

TEST_F(EventsTest, ProvidedHandlersComeAfterTheTrackerAndBeforeComponents) {
    const Handle<Image> image = AddImage(canvas, {0, 0, 32, 32});
    Record(image, "provided", {Kind::PointerClick, Kind::Move});
    image->GetGameObject()->AddComponent<Button>()->onClick.Add([&] { notes.push_back("button"); });
    ExecuteEvents::SetTrackClickActoin([&](const Handle<GameObject>& object) { notes.push_back(object->GetName()); });

    input.Click({8, 8}).PressKey(KeyCode::LeftArrow).NextFrame().PressKey(KeyCode::Return);
    // The tracker notes the object's name before each handler of a click, so one click gives two
    // such notes. Key events pass it by: the arrow reaches the provided handler and Return the
    // button.
    EXPECT_THAT(PlayAndTakeNotes(),
                ElementsAre("Widget", "provided click", "Widget", "button", "provided move", "button"));

    // Clicking empty space takes the selection away, so Return has no button left to press.
    input.Click({50, 50}).PressKey(KeyCode::Return);
    EXPECT_THAT(PlayAndTakeNotes(), ElementsAre());
}

TEST_F(EventsTest, AClickMayDestroyEverything) {
    const Handle<GameObject> object = AddImage(canvas, {0, 0, 32, 32})->GetGameObject();
    object->AddComponent<Button>()->onClick.Add([&] {
        // The canvas takes the clicked object with it while its handlers are still being called.
        // Dispatch must notice that, skip the second button, and let the second tap pass with no
        // event system.
        Object::DestroyImmediate(canvas->GetGameObject());
        Object::DestroyImmediate(EventSystem::GetCurrent()->GetGameObject());
    });
    object->AddComponent<Button>()->onClick.Add([&] { notes.push_back("too late"); });
    input.Tap({8, 8}).Tap({8, 8});
    EXPECT_THAT(PlayAndTakeNotes(), ElementsAre());
    EXPECT_FALSE(object);
}

TEST_F(EventsTest, TheForemostUnblockedGraphicIsHit) {
    const Handle<Image> high = AddImage(AddCanvas(RenderMode::ScreenSpaceCamera, 5), {0, 0, 32, 32});
    const Handle<Image> low = AddImage(canvas, {0, 0, 32, 32});
    const Handle<Image> middle = AddImage(canvas, {0, 0, 32, 32});
    const Handle<Image> overlay = AddImage(AddCanvas(RenderMode::ScreenSpaceOverlay, -5), {0, 0, 32, 32});
    // This image and the next lie in front of low and middle, yet neither may be hit: one is in a
    // group that does not block rays, the other is scaled to nothing.
    AddImage(canvas, {0, 0, 32, 32})->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    AddImage(canvas, {0, 0, 32, 32})->GetTransform()->SetLocalScale(Vector3::kZero);
    Step();

    PointerEventData pointer;
    pointer.position = {8, 8};
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(pointer, hits);
    std::vector<Handle<Image>> images;
    for (const RaycastResult& hit : hits) {
        images.push_back(hit.gameObject->GetComponent<Image>());
    }
    // An overlay canvas comes before a camera canvas in spite of its order of -5. Next counts the
    // canvas order, and within one canvas the later sibling comes first.
    EXPECT_TRUE(images == std::vector({overlay, high, middle, low}));

    EventSystem::SetIsUseRaycastStopOptimize(true);
    EventSystem::UseRaycastStopInSwipe(0);
    // The stop does not bite in the first frame, only from the second. RaycastAll also clears old
    // results, or the list could not become empty.
    for (const bool isStopped : {false, true}) {
        Step();
        EventSystem::RaycastAll(pointer, hits);
        EXPECT_EQ(hits.empty(), isStopped);
    }
    EXPECT_TRUE(EventSystem::IsRaycastHitAny({8, 8}));
    // IsRaycastHitAny goes on finding the graphic while RaycastAll is stopped; this switch makes
    // it obey the stop too.
    EventSystem::SetIsUseRaycastStopDebug(true);
    EXPECT_FALSE(EventSystem::IsRaycastHitAny({8, 8}));
}

TEST_F(EventsTest, GesturesTellTapsSwipesPinchesAndTheInterfaceApart) {
    AddImage(canvas, {0, 0, 16, 16});
    const auto note = [&](TouchGestures::GestureEvent& event, std::string name) {
        // The name is captured by value because the parameter is gone when the event is raised
        // later.
        event.Add([this, name](const Gesture&) { notes.push_back(name); });
    };
    note(TouchGestures::touchStart, "start");
    note(TouchGestures::touchUp, "up");
    note(TouchGestures::simpleTap, "tap");
    note(TouchGestures::swipe, "swipe");
    note(TouchGestures::touchOverInterface, "interface");
    input.Tap({8, 8}).Tap({40, 40}).Drag({20, 40}, {50, 40}, 3);
    // The first tap lands on the image and raises nothing but the interface event. The three-step
    // drag reports two swipes.
    EXPECT_THAT(PlayAndTakeNotes(), ElementsAre("interface", "start", "tap", "up", "start", "swipe", "swipe", "up"));

    float pinched = 0;
    TouchGestures::pinch.Add([&](const Gesture& gesture) { pinched += gesture.deltaPinch; });
    // One finger rests at x = 30 while the other goes from 40 to 60. Their distance grows from 10
    // to 30, so the changes add up to 20.
    input.Add(TouchInput{3, TouchPhase::Began, {30, 40}}).NextFrame().Drag({40, 40}, {60, 40}, 4, 4);
    Play();
    EXPECT_FLOAT_EQ(pinched, 20);
}

}  // namespace
}  // namespace Vellum
