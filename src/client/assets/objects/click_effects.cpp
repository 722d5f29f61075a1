#include "client/assets/objects/click_effects.h"

#include "client/shell/webgl_bridge.h"
#include "engine/animation/animator/animator.h"
#include "engine/platform/input.h"
#include "engine/ui/events/event_system.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kEffectBundle = "misc/clickeffect";
constexpr std::string_view kEffectNames[] = {"clickeffect1.prefab", "clickeffect2.prefab", "clickeffect3.prefab"};

int CountPageTouches() {
    return WebGLBridge::GetWebGLTouchCount ? WebGLBridge::GetWebGLTouchCount() : 0;
}

bool IsTouchBegan() {
    if (WebGLBridge::isUseWebGLTouch) {
        return CountPageTouches() > 0 && WebGLBridge::GetWebGLGetTouchPhase(0) == TouchPhase::Began;
    }
    return Input::GetTouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
}

bool IsPointerOverInterface() {
    const Handle<EventSystem> events = EventSystem::GetCurrent();
    if (!events || (WebGLBridge::isUseWebGLTouch && CountPageTouches() == 0)) {
        return false;
    }
    // The left mouse button also stands as finger 0, but the input module follows it as the mouse.
    if (Input::GetTouchCount() > 0 && !Input::GetTouch(0).fromMouse) {
        return events->IsPointerOverGameObject(Input::GetTouch(0).fingerId);
    }
    return events->IsPointerOverGameObject(WebGLBridge::isUseWebGLTouch ? 0 : PointerEventData::kMouseLeftId);
}

}  // namespace

bool ClickEffectCycle::IsPressOverInterface() {
    return (Input::GetMouseButtonDown(MouseButton::Left) || IsTouchBegan()) && IsPointerOverInterface();
}

void ClickEffectCycle::RequestNext(const Handle<Transform>& parent, GameObjects::Completion complete) {
    Release();
    const std::string_view name = kEffectNames[std::exchange(index, (index + 1) % std::size(kEffectNames))];
    GameObjects::Create(kEffectBundle, name, true, std::move(complete), LoadPriority::Normal, parent);
}

void ClickEffectCycle::Adopt(const Handle<GameObject>& effect, const ExitListening& listenExit) {
    // That of an earlier press may have arrived in the meantime.
    Release();
    effectObj = effect;
    if (const Handle<Animator> animator = effect->GetComponent<Animator>()) {
        exitListener = listenExit(*animator);
    }
}

void ClickEffectCycle::Release() {
    // A pooled effect comes back with the same dispatcher, which must not call this subscription again.
    exitListener.Dispose();
    if (const Handle<GameObject> effect = std::exchange(effectObj, nullptr)) {
        GameObjects::ReleaseInObj(effect);
    }
}

}  // namespace Lightfoot
