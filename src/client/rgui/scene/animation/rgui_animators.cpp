/*
 * Routes the engine's animator events to listeners that live on RGUI nodes. Initialize installs
 * OnDispatchEvent, which finds the node of the event's object and passes the event to that node's
 * dispatcher, if it has one. A listener is a pooled handle: ListenEvent takes one, subscribes a
 * closure that refers to it and then fills it in, and Dispose takes it out of its list and gives
 * it back.
 */
#include "client/rgui/scene/animation/rgui_animators.h"

#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/shell/pools/object_pool.h"
#include "engine/animation/animator/animator.h"

namespace Lightfoot {
namespace {

void OnDispatchEvent(const Handle<GameObject>& object, const std::string& eventName, const std::string& param,
                     const AnimatorStateInfo& stateInfo) {
    const RGUINode* node = RGUINodeTree::GetNodeInGo(object);
    // Looks the dispatcher up without adding one, so an event that nobody has asked for creates
    // nothing on the node.
    RGUICom* com = node ? node->GetCom(ComType::AnimatorEventDispatcher) : nullptr;
    if (auto* dispatcher = ComAs<RGUIAnimatorEventDispatcher>(com)) {
        dispatcher->DispatchEvent(eventName, param, stateInfo);
    }
}

ObjectPool<RGUISignalHandle>& GetHandlerPool() {
    static ObjectPool<RGUISignalHandle> handlerPool(&RGUISignalHandle::Clear);
    return handlerPool;
}

}  // namespace

RGUISignalHandle* RGUISignalHandle::GetHandle() {
    return GetHandlerPool().Get();
}

void RGUISignalHandle::Init(const Korbelt::SignalHandle* subscription, Callback callback, bool autoDispose) {
    // Assigns the base part alone, which leaves the bookkeeping in Pooled as it is.
    static_cast<Korbelt::SignalHandle&>(*this) = subscription ? *subscription : Korbelt::SignalHandle();
    this->callback = std::move(callback);
    this->autoDispose = autoDispose;
}

void RGUISignalHandle::Invoke(const std::string& param, const AnimatorStateInfo& stateInfo) const {
    // A copy, because the listener may clear or reuse this handle.
    if (const Callback call = callback) {
        call(param, stateInfo);
    }
}

void RGUISignalHandle::TryAutoDispose() {
    if (autoDispose) {
        Dispose();
    }
}

void RGUISignalHandle::Dispose() {
    // A handle whose dispatcher was released is still in its list, which is gone.
    if (signalNode == ListenerId::None) {
        return;
    }
    // Must come before the release: Clear, which the pool was given, overwrites the subscription,
    // and with it the only record here of which list to leave.
    Korbelt::SignalHandle::Dispose();
    GetHandlerPool().Release(this);
}

void RGUISignalHandle::Clear() {
    Init(nullptr, nullptr, false);
}

RGUISignalHandle* RGUIAnimatorEventDispatcher::ListenEvent(const std::string& eventName, Listener callback,
                                                           bool autoDispose) {
    // The closure needs the handle and the handle needs the subscription, so the handle is taken
    // first and filled in last. The closure refers to the handle and does not hold the callback,
    // so it does nothing once the handle has gone back to the pool.
    RGUISignalHandle* handle = RGUISignalHandle::GetHandle();
    const Korbelt::SignalHandle subscription =
        Subscribe(eventName, [listener = Ref(handle)](const std::string& param, const AnimatorStateInfo& stateInfo) {
            if (listener) {
                listener->Invoke(param, stateInfo);
            }
            // The call may have disposed of the handle, and the pool may have handed it out again.
            if (listener) {
                listener->TryAutoDispose();
            }
        });
    handle->Init(&subscription, std::move(callback), autoDispose);
    return handle;
}

void RGUIAnimators::Initialize() {
    Korbelt::AnimatorEventDispatcher::SetDispatchEventCallback(OnDispatchEvent);
}

void RGUIAnimators::OnGameStop() {
    Korbelt::AnimatorEventDispatcher::SetDispatchEventCallback(nullptr);
}

Korbelt::AnimatorEventTable* RGUIAnimators::GetOrAddDispatcher(const Animator& animator) {
    if (RGUIEngine::IsOpen()) {
        return GetOrAddNodeDispatcher(animator);
    }
    const Handle<GameObject> object = animator.GetGameObject();
    // Looked up before it is added, so that repeated calls share one component and its listeners.
    const auto dispatcher = object->GetComponent<Korbelt::AnimatorEventDispatcher>();
    return (dispatcher ? dispatcher : object->AddComponent<Korbelt::AnimatorEventDispatcher>()).Get();
}

RGUIAnimatorEventDispatcher* RGUIAnimators::GetOrAddNodeDispatcher(const Animator& animator) {
    // Null has two causes here, RGUI being off or the object having no node. GetOrAddDispatcher
    // tells them apart, since it is null only for the second.
    const RGUINode* node = RGUIEngine::IsOpen() ? RGUINodeTree::GetNodeInGo(animator.GetGameObject()) : nullptr;
    return node ? ComAs<RGUIAnimatorEventDispatcher>(node->entity->GetOrAddCom(ComType::AnimatorEventDispatcher))
                : nullptr;
}

}  // namespace Lightfoot
