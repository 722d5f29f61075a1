#pragma once

#include "engine/ui/events/event_data.h"

// The life of one pointer, as the events that it sends. Each step expects the pointer's position and current hit to be
// up to date. Any handler may destroy any object.

namespace Vellum {

class EventSystem;

/// Sends exit to the objects that the pointer has left and enter to those that it has come over, nearest first.
void HoverPointer(PointerEventData& pointer, const Handle<GameObject>& target);

/// Drops a selection that is elsewhere, sends down, and readies a drag.
void PressPointer(PointerEventData& pointer, EventSystem& system);

/// Begins the drag once the pointer is that many pixels from its press, and sends each movement from then on.
void DragPointer(PointerEventData& pointer, int threshold);

/// Sends up, click, drop and end drag, as far as they apply.
void ReleasePointer(PointerEventData& pointer);

/// Like a release, but with no click and no drop.
void CancelPointer(PointerEventData& pointer);

}  // namespace Vellum
