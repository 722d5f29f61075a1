/*
 * Exposes RGUI's scene components and the animator's events to scripts. The event functions first
 * try the dispatcher of the animator's node, whose handles are pooled, and then fall back to
 * GetOrAddDispatcher, which serves animators while RGUI is off. Two converters carry handles
 * across the border: one pushes whichever kind of handle a subscription gave, the other reads back
 * a handle that a script may have disposed of already. BindRGUIScene then declares the classes,
 * with the text that describes them.
 */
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
    // Both kinds of handle are declared as the base handle, which RGUISignalHandle derives from,
    // so a script sees one type whether RGUI is on or off.
    static constexpr ScriptType kType = ScriptConvert<Korbelt::SignalHandle*>::kType;

    static void Push(ScriptStack& stack, const AnimatorSubscription& subscription) {
        // The generic lambda is built once for each alternative, so each is pushed as its own
        // type: the pooled handle as a pointer, the other as a value.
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
    // An empty type lets the call through to Read, which does the checking itself. Were the
    // handle's type declared here, a disposed handle could be turned down before Read had a chance
    // to map it to null.
    static constexpr ScriptType kType{};

    static HeldSignalHandle Read(ScriptStack& stack, int index) {
        const ScriptType handleType = ScriptConvert<RGUISignalHandle>::kType;
        // The type is matched first, so the second question is only put to a handle. On a second
        // Dispose of the same handle both hold and the result is null. A number fails the match,
        // goes on to the strict read below and is refused there.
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
    // The node's dispatcher is asked first because its own ListenEvent gives a pooled handle,
    // while the one reached through AnimatorEventTable gives a plain one. The callback is moved in
    // only one of the two branches, since this one returns.
    if (RGUIAnimatorEventDispatcher* dispatcher = RGUIAnimators::GetOrAddNodeDispatcher(animator)) {
        return dispatcher->ListenEvent(eventName, std::move(callback));
    }
    AnimatorEventTable* events = RGUIAnimators::GetOrAddDispatcher(animator);
    // Reached with null when RGUI is on and the object has no node. The null becomes the pointer
    // alternative of the variant, which scripts receive as nil.
    return events ? AnimatorSubscription(events->ListenEvent(eventName, std::move(callback))) : nullptr;
}

/// A routine yields the result.
std::optional<Wait> WaitEvent(Animator& animator, const std::string& eventName) {
    // While RGUI is on this is the node's dispatcher seen as its base table, so waits and
    // listeners on one animator share the same table.
    AnimatorEventTable* events = RGUIAnimators::GetOrAddDispatcher(animator);
    return events ? std::optional(events->WaitEvent(eventName)) : std::nullopt;
}

// Gives the caller no handle, so a script cannot call it off; the listener leaves by itself after
// the first event. Without a dispatcher the function is dropped and is not called.
void CallOnEvent(Animator& animator, const std::string& eventName, AnimatorEventTable::Listener complete) {
    if (RGUIAnimatorEventDispatcher* dispatcher = RGUIAnimators::GetOrAddNodeDispatcher(animator)) {
        dispatcher->ListenEvent(eventName, std::move(complete), /*autoDispose=*/true);
    } else if (AnimatorEventTable* events = RGUIAnimators::GetOrAddDispatcher(animator)) {
        events->ListenEvent(eventName, std::move(complete), /*autoDispose=*/true);
    }
}

}  // namespace

void BindRGUIScene(ScriptRegistry& registry) {
    // WaitEvent is declared twice on purpose. The form without a function is for routines and
    // yields a wait, and the form with one goes to CallOnEvent and returns nothing.
    registry.Extend<Animator>()
        .Method("ListenEvent", ListenEvent)
        .Describe(
            "adds a function called with the event's text and the state's info each time the animator raises the named "
            "event, and returns its handle; nil without a dispatcher.")
        .Method("WaitEvent", WaitEvent)
        .Describe(
            "for a routine: yields until the named event next comes, counting from this call, or nil without a "
            "dispatcher; with a function, calls it once at that coming instead.")
        .Method("WaitEvent", CallOnEvent);
    // Dispose is declared as a static function over HeldSignalHandle and not as the member, so
    // that it can be given a handle that is already back in the pool. The other methods are bound
    // to the members directly and have no such allowance.
    registry.Class<RGUISignalHandle, Korbelt::SignalHandle>("RGUISignalHandle")
        .Describe(
            "One listener of an RGUI node's animator event, taken from a pool; a disposed handle goes back to the "
            "pool, which hands it out again.")
        .Static("GetHandle", &RGUISignalHandle::GetHandle)
        .Describe("a handle from the pool, outside any list.")
        .Method("Init", &RGUISignalHandle::Init)
        .Describe("sets the subscription, the function and whether it leaves after its first call.")
        .Method("TryAutoDispose", &RGUISignalHandle::TryAutoDispose)
        .Describe("disposes of the handle if it leaves after its first call.")
        .Static("Dispose", Dispose)
        .Describe(
            "leaves the list and returns the handle to the pool; a handle already disposed of, or in no list, is left "
            "alone.")
        .Method("Clear", &RGUISignalHandle::Clear)
        .Describe("forgets the subscription and the function, leaving no list.");
    registry.Class<RGUIAnimator, RGUICom>("RGUIAnimator")
        .Describe(
            "Sets the node's animator from its record, and at awake gives it its controller once its bundle is open.")
        .Method("GetAnimator", &RGUIAnimator::GetAnimator)
        .Describe("the node's animator.");

    // Both lookups count from 0, so with three names the valid indices are 0 to 2, and 3 gives
    // nil.
    registry.Class<RGUINameTable, RGUICom>("RGUINameTable")
        .Describe(
            "Names nodes of its template, so that scripts find the parts of a view wherever they lie in its tree.")
        .Method("GetCount", &RGUINameTable::GetCount)
        .Describe("the number of names.")
        .Method("GetLinkNodeName", &RGUINameTable::GetLinkNodeName)
        .Describe("the name at an index from 0, or nil for an index out of range.")
        .Method("GetLinkNodeGo", &RGUINameTable::GetLinkNodeGo)
        .Describe(
            "the object of the node at an index from 0, or nil for an index out of range or a node that is missing or "
            "gone.");

    // Reading goes straight to the wrapped text mesh, while writing goes through the component's
    // SetText, so a change to how text is set belongs there and reaches scripts too.
    registry.Class<RGUITextMesh, RGUICom>("RGUITextMesh")
        .Describe(
            "Sets the node's 3D text from its record; the font is taken at awake, and only if its bundle is open then.")
        .Property(
            "text", [](RGUITextMesh& self) { return self.GetWrapped()->GetText(); }, &RGUITextMesh::SetText)
        .Describe("the text shown.");

    // The target and the parent are bound as plain fields, so a script's assignment runs no code
    // of the component.
    registry.Class<RGUIUIAttachName, RGUICom>("RGUIUIAttachName")
        .Describe(
            "Keeps its node's text at a target, with the scale of another object, and shows it only while the target "
            "is active.")
        .Field("target", &RGUIUIAttachName::target)
        .Describe("the transform that the text stays at.")
        .Field("parent", &RGUIUIAttachName::parent)
        .Describe("the transform whose local scale the text takes.");
    registry.Class<RGUIAttachTransform, RGUICom>("RGUIAttachTransform")
        .Describe("Keeps its node at an offset and a rotation from a target, late in the frame, after what it follows.")
        .Field("target", &RGUIAttachTransform::target)
        .Describe("the transform that it follows.");
}

}  // namespace Lightfoot
