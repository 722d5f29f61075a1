/*
 * Turns the page's touch texts into a list of fingers that the input module can poll, and into
 * events for listeners. Deliver parses a whole text first, then updates the override's list and
 * raises the event for each finger in turn. The list lives in the override component, whose
 * LateUpdate ages the phases and drops lifted fingers. Without an override the events are still
 * raised, but the polling getters report no touches.
 */
#include "client/host/page/webgl_touch.h"

#include <stdexcept>

#include "base/format.h"
#include "base/strings.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "engine/scene/game_object.h"
#include "engine/ui/events/event_system.h"

namespace Lightfoot {
namespace {

constexpr size_t kPiecesPerTouch = 3;

struct WebTouchItem {
    int identifier = 0;
    Vector2 position;
};

int ReadNumber(std::string_view piece) {
    if (const std::optional<int32_t> number = ParseInt(piece)) {
        return *number;
    }
    throw std::invalid_argument(Format("[WebGLTouch] \"{0}\" is not a number", piece));
}

/// Pieces that are left over are ignored.
std::vector<WebTouchItem> ReadTouches(std::string_view info) {
    // One trailing comma is dropped before the split, so "3,120,455," gives the same three pieces
    // as "3,120,455".
    const std::vector<std::string_view> pieces =
        Split(info.ends_with(',') ? info.substr(0, info.size() - 1) : info, ',');
    std::vector<WebTouchItem> touches;
    // Runs only while a full group of three remains. Seven pieces give groups at 0 and 3, and the
    // seventh is never parsed, so it cannot throw.
    for (size_t first = 0; first + kPiecesPerTouch <= pieces.size(); first += kPiecesPerTouch) {
        const auto x = static_cast<float>(ReadNumber(pieces[first + 1]));
        const auto y = static_cast<float>(ReadNumber(pieces[first + 2]));
        touches.push_back({ReadNumber(pieces[first]), {x, y}});
    }
    return touches;
}

bool IsLifting(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

int WebGLTouchInputOverride::GetTouchCount() const {
    return CountOf(touches);
}

Touch WebGLTouchInputOverride::GetTouch(int index) const {
    return index >= 0 && index < GetTouchCount() ? touches[index] : Touch();
}

void WebGLTouchInputOverride::Record(int identifier, TouchPhase phase, Vector2 position) {
    // Looked up by finger, so that the list holds one entry per identifier however many reports
    // come.
    auto touch = std::ranges::find(touches, identifier, &Touch::fingerId);
    if (touch == touches.end()) {
        if (IsLifting(phase)) {
            return;
        }
        touch = touches.emplace(touches.end());
        touch->fingerId = identifier;
    }
    // Taken before the position is overwritten below: a move from (100, 50) to (110, 45) gives
    // (10, -5).
    if (phase != TouchPhase::Began) {
        touch->deltaPosition = position - touch->position;
    }
    touch->phase = phase;
    touch->position = position;
}

void WebGLTouchInputOverride::Awake() {
    standaloneInputModule = GetGameObject()->GetComponent<StandaloneInputModule>();
}

void WebGLTouchInputOverride::LateUpdate() {
    for (Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            touch.phase = TouchPhase::Stationary;
        }
    }
    // Lifted fingers go here and not in Record, so that whoever polls in between can still see the
    // lift.
    std::erase_if(touches, [](const Touch& touch) { return touch.IsLifted(); });
}

void WebGLTouchInputOverride::SetModuleInput(Handle<BaseInput> input) const {
    // Null when the object has no StandaloneInputModule; the override is then not attached to
    // anything.
    if (standaloneInputModule) {
        standaloneInputModule->inputOverride = input;
    }
}

bool WebGLTouch::IsUseWebGLTouch() {
    using Agent = WebGLChannelAgent;
    return Agent::IsWeixin() || WebGLDevice::IsMobileWeb() || Agent::IsByteGame() || Agent::IsMgc() ||
           Agent::IsAlipay();
}

void WebGLTouch::Initialize() {
    // On other hosts, or when the scene has no such object, the override is left unset and
    // GetTouchCount answers 0.
    const Handle<GameObject> eventSystem = IsUseWebGLTouch() ? GameObject::Find("GameRoot/EventSystem") : nullptr;
    if (eventSystem) {
        wXTouchInputOverride = eventSystem->GetOrAddComponent<WebGLTouchInputOverride>();
    }
}

int WebGLTouch::GetTouchCount() {
    return wXTouchInputOverride ? wXTouchInputOverride->GetTouchCount() : 0;
}

TouchPhase WebGLTouch::GetTouchPhase(int index) {
    // The count is 0 without an override, so the range check also keeps the null handle from being
    // used.
    return index >= 0 && index < GetTouchCount() ? wXTouchInputOverride->GetTouch(index).phase : TouchPhase::Stationary;
}

void WebGLTouch::Deliver(std::string_view info, TouchPhase phase, const TouchEvent& event) {
    for (const auto& [identifier, position] : ReadTouches(info)) {
        if (IsLifting(phase)) {
            EventSystem::UnUseRaycastStopInSwipe(identifier);
        }
        // Recorded before the event, so that a listener that polls GetTouchPhase already sees this
        // report.
        if (wXTouchInputOverride) {
            wXTouchInputOverride->Record(identifier, phase, position);
        }
        event.Invoke(identifier, position);
    }
}

}  // namespace Lightfoot
