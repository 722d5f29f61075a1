#include "client/rgui/scene/bindings.h"

#include <variant>

#include "client/rgui/scene/animation/rgui_animator.h"
#include "client/rgui/scene/animation/rgui_animators.h"
#include "client/rgui/scene/utility/rgui_followers.h"
#include "client/rgui/scene/utility/rgui_name_table.h"
#include "client/rgui/scene/wrappers/rgui_text_mesh.h"
#include "script/script_lifetime.h"
#include "script/script_registry.h"

namespace Lightfoot {

using Korbelt::AnimatorEventTable;

/// What ListenEvent gives: the handle of the node's dispatcher while RGUI is on, or null for an object without a node,
/// and the handle of the object's own dispatcher otherwise.
using AnimatorSubscription = std::variant<RGUISignalHandle*, Korbelt::SignalHandle>;

template <>
struct ScriptConvert<AnimatorSubscription> {
    static constexpr ScriptType kType = ScriptConvert<Korbelt::SignalHandle*>::kType;

    static void Push(ScriptStack& stack, const AnimatorSubscription& subscription) {
        std::visit([&stack](const auto& handle) { stack.Push(handle); }, subscription);
    }
};

/// A handle as a script may still hold it after disposing of it: null once it went back to the pool.
struct HeldSignalHandle {
    RGUISignalHandle* handle = nullptr;
};

/// Declared as any value, since a handle that died in the pool is still accepted; anything but a handle is refused.
template <>
struct ScriptConvert<HeldSignalHandle> {
    static constexpr ScriptType kType{};

    static HeldSignalHandle Read(ScriptStack& stack, int index) {
        const ScriptType handleType = ScriptConvert<RGUISignalHandle>::kType;
        const bool isDisposed = stack.Matches(index, handleType) && IsDestroyedObject(stack, index);
        return {isDisposed ? nullptr : &stack.Read<RGUISignalHandle>(index)};
    }
};

namespace {

/// Scripts may dispose of a handle twice. The pool may have handed it to another listener since, so the second time
/// does nothing.
void Dispose(HeldSignalHandle held) {
    if (held.handle) {
        held.handle->Dispose();
    }
}

AnimatorSubscription ListenEvent(Animator& animator, const std::string& eventName,
                                 AnimatorEventTable::Listener callback) {
    if (RGUIAnimatorEventDispatcher* dispatcher = RGUIAnimators::GetOrAddNodeDispatcher(animator)) {
        return dispatcher->ListenEvent(eventName, std::move(callback));
    }
    AnimatorEventTable* events = RGUIAnimators::GetOrAddDispatcher(animator);
    return events ? AnimatorSubscription(events->ListenEvent(eventName, std::move(callback))) : nullptr;
}

/// A routine yields the result.
std::optional<Wait> WaitEvent(Animator& animator, const std::string& eventName) {
    AnimatorEventTable* events = RGUIAnimators::GetOrAddDispatcher(animator);
    return events ? std::optional(events->WaitEvent(eventName)) : std::nullopt;
}

void CallOnEvent(Animator& animator, const std::string& eventName, AnimatorEventTable::Listener complete) {
    if (RGUIAnimatorEventDispatcher* dispatcher = RGUIAnimators::GetOrAddNodeDispatcher(animator)) {
        dispatcher->ListenEvent(eventName, std::move(complete), /*autoDispose=*/true);
    } else if (AnimatorEventTable* events = RGUIAnimators::GetOrAddDispatcher(animator)) {
        events->ListenEvent(eventName, std::move(complete), /*autoDispose=*/true);
    }
}

}  // namespace

void BindRGUIScene(ScriptRegistry& registry) {
    registry.Extend<Animator>()
        .Method("ListenEvent", ListenEvent)
        .Method("WaitEvent", WaitEvent)
        .Method("WaitEvent", CallOnEvent);
    registry.Class<RGUISignalHandle, Korbelt::SignalHandle>("RGUISignalHandle")
        .Static("GetHandle", &RGUISignalHandle::GetHandle)
        .Method("Init", &RGUISignalHandle::Init)
        .Method("TryAutoDispose", &RGUISignalHandle::TryAutoDispose)
        .Static("Dispose", Dispose)
        .Method("Clear", &RGUISignalHandle::Clear);
    registry.Class<RGUIAnimator, RGUICom>("RGUIAnimator").Method("GetAnimator", &RGUIAnimator::GetAnimator);

    registry.Class<RGUINameTable, RGUICom>("RGUINameTable")
        .Method("GetCount", &RGUINameTable::GetCount)
        .Method("GetLinkNodeName", &RGUINameTable::GetLinkNodeName)
        .Method("GetLinkNodeGo", &RGUINameTable::GetLinkNodeGo);

    registry.Class<RGUITextMesh, RGUICom>("RGUITextMesh")
        .Property("text", [](RGUITextMesh& self) { return self.GetWrapped()->GetText(); }, &RGUITextMesh::SetText);

    registry.Class<RGUIUIAttachName, RGUICom>("RGUIUIAttachName")
        .Field("target", &RGUIUIAttachName::target)
        .Field("parent", &RGUIUIAttachName::parent);
    registry.Class<RGUIAttachTransform, RGUICom>("RGUIAttachTransform").Field("target", &RGUIAttachTransform::target);
}

}  // namespace Lightfoot
