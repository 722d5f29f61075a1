/*
 * Gives a script type the members of the joystick's logic: listeners for drags and touches, a hit
 * test and the zone's edges. A host's binding code calls the template once with its ScriptBinding
 * and then adds its own members.
 */
#pragma once

#include <concepts>

#include "engine/ui/controls/joystick_logic.h"
#include "script/script_registry.h"

// The script members that all hosts of the joystick's logic have.

namespace Lightfoot {

/// Each host adds its own description and whatever members are its alone.
template <std::derived_from<JoystickLogic> Host>
void BindJoystickMembers(ScriptBinding<Host> binding) {
    // The listeners are named through JoystickLogic, but the last two methods through Host, so a
    // host that redeclares one of those has its own version bound. SetDynamicRange takes right and
    // top first: a zone from (0, 0) to (800, 600) is 800, 600, 0, 0.
    binding.Method("AddDragBeginListener", AddingTo<Host>(&JoystickLogic::OnDragBegin))
        .Describe("adds a function called with the offset's x and y when a drag begins.")
        .Method("AddDragUpdateListener", AddingTo<Host>(&JoystickLogic::OnDragUpdate))
        .Describe(
            "adds a function called with the offset's x and y as the drag moves, at most once per report interval.")
        .Method("AddDragEndListener", AddingTo<Host>(&JoystickLogic::OnDragEnd))
        .Describe("adds a function called with the last offset's x and y when the drag ends.")
        .Method("AddIsTouchedListener", AddingTo<Host>(&JoystickLogic::OnIsTouched))
        .Describe("adds a function called with whether the stick is touched now and by which finger.")
        .Method("IsRaycastHitAny", &Host::IsRaycastHitAny)
        .Describe(
            "whether the host page's input module has interface under a screen point; false wherever the host page "
            "does not feed the touches.")
        .Method("SetDynamicRange", &Host::SetDynamicRange)
        .Describe("sets the right, top, left and bottom edges of the dynamic zone, in screen pixels.");
}

}  // namespace Lightfoot
