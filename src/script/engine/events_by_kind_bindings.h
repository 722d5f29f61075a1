/*
 * Registers script methods that add a script function to one of a host's UI events: drags, drops,
 * moves and pointer actions. The host's own binding code calls the template with its
 * ScriptBinding, and AddingTo turns the address of each event member into the function that the
 * script calls. Nothing is returned, so the caller goes on with its own binding afterwards.
 */
#pragma once

#include "engine/ui/events/events_by_kind.h"
#include "script/script_registry.h"

// The script members that all handlers of events by kind have.

namespace Lightfoot {

/// `Host` derives from EventsByKind. Each host adds its own description and whatever members are its alone.
template <class Host>
void BindKindListeners(ScriptBinding<Host> binding) {
    // Each Describe belongs to the Method just before it, so a new listener goes in as a pair. The
    // address of an inherited member has the base's type, not Host's, which is why AddingTo is
    // told Host outright.
    binding.Method("AddBeginDragListener", AddingTo<Host>(&Host::BeginDragEvent))
        .Describe("adds a function called with the pointer data when a drag begins on it.")
        .Method("AddDragListener", AddingTo<Host>(&Host::DragEvent))
        .Describe("adds a function called with the pointer data as a drag moves.")
        .Method("AddDropListener", AddingTo<Host>(&Host::DropEvent))
        .Describe("adds a function called with the pointer data when something is dropped on it.")
        .Method("AddEndDragListener", AddingTo<Host>(&Host::EndDragEvent))
        .Describe("adds a function called with the pointer data when a drag ends.")
        .Method("AddMoveListener", AddingTo<Host>(&Host::MoveEvent))
        .Describe("adds a function called with the axis data of a move while it is selected.")
        .Method("AddPointerClickListener", AddingTo<Host>(&Host::PointerClickEvent))
        .Describe("adds a function called with the pointer data of a click.")
        .Method("AddPointerDownListener", AddingTo<Host>(&Host::PointerDownEvent))
        .Describe("adds a function called with the pointer data of a press.")
        .Method("AddPointerEnterListener", AddingTo<Host>(&Host::PointerEnterEvent))
        .Describe("adds a function called with the pointer data when the pointer enters it.")
        .Method("AddPointerExitListener", AddingTo<Host>(&Host::PointerExitEvent))
        .Describe("adds a function called with the pointer data when the pointer leaves it.")
        .Method("AddPointerUpListener", AddingTo<Host>(&Host::PointerUpEvent))
        .Describe("adds a function called with the pointer data when a press ends.");
}

}  // namespace Lightfoot
