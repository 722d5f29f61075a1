/*
 * Feeds touches from one of two sources into the inherited stick logic. Awake picks the source and
 * subscribes to it, the handlers pass on finger and position, and the frame methods let the logic
 * update and centre the thumb. The overrides give that logic what it needs from the scene: the
 * canvas camera, the raycast test and the switch for the visible root.
 */
#include "client/widgets/controls/ui_joystick.h"

#include "client/host/page/webgl_touch.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/input_module.h"
#include "engine/ui/events/touch_gestures.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kEventSystemPath = "GameRoot/EventSystem";

}  // namespace

UIJoystick::UIJoystick() {
    // Starting values for a stick whose archive does not set them; Fields hands these same
    // settings to the archive.
    settings.radius = 80.0f;
    settings.eventInterval = 0.1f;
    settings.dynamicRange = 380.0f;
    settings.dynamicRangeY = 380.0f;
}

bool UIJoystick::IsUseWebGLTouch() {
    return WebGLTouch::IsUseWebGLTouch();
}

bool UIJoystick::IsRaycastHitAny(float x, float y) const {
    // The input module only decides whether to ask; the test itself is the event system's.
    return standaloneInputModule && EventSystem::IsRaycastHitAny({x, y});
}

void UIJoystick::Fields(FieldArchive& archive) {
    archive.Value("radius", settings.radius);
    archive.Value("visibleRoot", visibleRoot);
    archive.Value("thumb", thumb);
    archive.Value("bg", bg);
    archive.Value("mode", settings.mode);
    archive.Value("eventInterval", settings.eventInterval);
    // The archive's name differs from the member's. The stored data goes by the archive's name, so
    // renaming the member must leave the string alone.
    archive.Value("rotateBG", settings.isRotateBg);
    archive.Value("isAutoFade", settings.isAutoFade);
    archive.Value("dynamicRange", settings.dynamicRange);
    archive.Value("dynamicRangeY", settings.dynamicRangeY);
    archive.Value("leftBorder", settings.leftBorder);
    archive.Value("downBorder", settings.downBorder);
}

void UIJoystick::Awake() {
    canvas = GetGameObject()->GetComponentInParent<Canvas>();
    const Handle<Transform> self = GetTransform();
    // Parts that the archive has already set are kept; only missing ones are looked up among the
    // children by name.
    if (!thumb) {
        thumb = self->Find("thumb");
    }
    if (!bg) {
        bg = self->Find("bg");
    }
    HideIfFading();
    // Must be settled before Subscribe, which chooses its events by it. It is stored so that
    // OnDestroy removes the handlers from the same events that Awake added them to.
    isWebGLTouch = IsUseWebGLTouch();
    if (isWebGLTouch) {
        const Handle<GameObject> eventSystem = GameObject::Find(kEventSystemPath);
        // If the object or its module is not found, the handle stays null and IsRaycastHitAny
        // answers false.
        standaloneInputModule = eventSystem ? eventSystem->GetComponent<StandaloneInputModule>() : nullptr;
    }
    Subscribe(true);
}

void UIJoystick::OnDestroy() {
    standaloneInputModule = nullptr;
    Subscribe(false);
}

void UIJoystick::Subscribe(bool isAdding) {
    // A repeated call changes nothing, so no handler is added twice, and a stick that never woke
    // has nothing to remove.
    if (isSubscribed == isAdding) {
        return;
    }
    isSubscribed = isAdding;
    // Adding and removing share one list of events, so an event added below is also removed.
    const auto connect = [isAdding, this](auto& event, auto method) {
        if (isAdding) {
            event.Add(this, method);
        } else {
            event.Remove(this, method);
        }
    };
    if (isWebGLTouch) {
        // The page's events already carry finger and position, so they go straight to the
        // inherited handlers. Gestures need the small adapters below to unpack them.
        connect(WebGLTouch::On_TouchStart, &UIJoystick::OnTouchStart);
        connect(WebGLTouch::On_TouchDown, &UIJoystick::OnTouchHeld);
        connect(WebGLTouch::On_TouchUp, &UIJoystick::OnTouchEnd);
        connect(WebGLTouch::On_TouchCancel, &UIJoystick::OnTouchCancel);
    } else {
        connect(TouchGestures::touchStart, &UIJoystick::OnGestureStart);
        connect(TouchGestures::touchDown, &UIJoystick::OnGestureHeld);
        connect(TouchGestures::touchUp, &UIJoystick::OnGestureEnd);
        connect(TouchGestures::cancel, &UIJoystick::OnGestureCancel);
    }
    // Needed with either source, so it stands outside the choice.
    connect(SceneManager::ActiveSceneChanged(), &UIJoystick::OnChangeScene);
}

void UIJoystick::OnGestureStart(const Gesture& gesture) {
    OnTouchStart(gesture.fingerIndex, gesture.position);
}

void UIJoystick::OnGestureHeld(const Gesture& gesture) {
    OnTouchHeld(gesture.fingerIndex, gesture.position);
}

void UIJoystick::OnGestureEnd(const Gesture& gesture) {
    OnTouchEnd(gesture.fingerIndex, gesture.position);
}

void UIJoystick::OnGestureCancel(const Gesture& gesture) {
    OnTouchCancel(gesture.fingerIndex, gesture.position);
}

void UIJoystick::Update() {
    // The gesture recognizer knows the fingers on either source, so it alone tells a finger whose end was lost.
    UpdateStick(TouchGestures::GetTouchCount() > 0);
}

Handle<Camera> UIJoystick::GetCanvasCamera() const {
    // Without a canvas above the stick there is no camera either.
    return canvas ? canvas->GetEventCamera() : nullptr;
}

void UIJoystick::ShowVisibleRoot(bool isShown) {
    if (visibleRoot) {
        visibleRoot->GetGameObject()->SetActive(isShown);
    }
}

void UIJoystick::OnChangeScene(Handle<Scene> /*oldScene*/, Handle<Scene> /*newScene*/) {
    EventSystem::ClearAllRaycastStopInSwipe();
    // Any change of the active scene lets go of the stick, whichever scenes are involved and even
    // with a finger still down.
    ResetJoystick();
}

}  // namespace Lightfoot
