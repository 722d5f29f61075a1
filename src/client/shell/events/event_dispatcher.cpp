/*
 * Gathers the attach components that were enabled, disabled or destroyed in three lists, and
 * Update hands each list to its script function in one call. Hit and click effects bypass the
 * lists and call their functions directly. A list whose function is unset is kept for a later
 * frame.
 */
#include "client/shell/events/event_dispatcher.h"

#include "script/script_convert.h"

namespace Lightfoot {
namespace {

Handle<EventDispatcher> instance;

template <class Entry>
void Deliver(std::vector<Entry>& batch, ScriptFunction function) {
    // A destroyed component would reach the script as a hole in the array.
    std::erase_if(batch, [](const Entry& entry) { return !entry; });
    // An empty batch makes no call, so the script function never sees an empty array.
    if (function && !batch.empty()) {
        // Taken out first, so that what the script causes goes into the next batch.
        function.Call(std::exchange(batch, {}));
    }
}

}  // namespace

Handle<EventDispatcher> EventDispatcher::Instance() {
    return instance;
}

void EventDispatcher::OnGameObjAttachEnable(Component& attach) {
    enabledGameObjAttach.emplace_back(&attach);
}

void EventDispatcher::OnGameObjAttachDisable(Component& attach) {
    disabledGameObjAttach.emplace_back(&attach);
}

void EventDispatcher::OnGameObjAttachDestroyed(const Component& attach) {
    // Only the id is kept, since the component itself will be gone when the batch goes out.
    destroyedGameObjAttach.push_back(attach.GetInstanceId());
}

void EventDispatcher::OnProjectileSingleEffect(const Handle<Component>& hitEffect, const Vector3& position,
                                               const Quaternion& rotation, bool hitEffectWithRotation,
                                               const Vector3& sourceScale, int layer) const {
    ProjectileSingleEffectFunc.Call(hitEffect, position, rotation, hitEffectWithRotation, sourceScale, layer);
}

void EventDispatcher::OnUIMouseClickEffect(const Handle<GameObject>& effectInstance,
                                           const std::vector<Handle<GameObject>>& effects,
                                           const Handle<Component>& canvas,
                                           const Handle<Transform>& clickTransform) const {
    UIMouseClickEffectFunc.Call(effectInstance, effects, canvas, clickTransform);
}

void EventDispatcher::Awake() {
    // The dispatcher that awakes last replaces any earlier one.
    instance = this;
}

void EventDispatcher::Update() {
    // Disabled components go out before enabled ones, whatever their order within the frame.
    Deliver(disabledGameObjAttach, DisableGameObjAttachFunc);
    Deliver(enabledGameObjAttach, EnableGameObjAttachFunc);
    Deliver(destroyedGameObjAttach, DestroyGameObjAttachFunc);
}

}  // namespace Lightfoot
