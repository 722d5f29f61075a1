/*
 * Gives scripts the event listener, the round image, the accordion's header and the loader of raw
 * images, each under a name that starts with "Korbelt.". A class is bound in one chain of calls,
 * where a Describe belongs to the class or member named just before it, so a member put between
 * the two would take over its neighbour's text. The names are plain strings: renaming a C++ member
 * leaves scripts working, while changing a string breaks the scripts that use it.
 */
#include "client/korbelt/accordion.h"
#include "client/korbelt/bindings.h"
#include "client/korbelt/circle_images.h"
#include "client/korbelt/event_trigger_listener.h"
#include "client/korbelt/load_raw_image_url.h"
#include "script/engine/events_by_kind_bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {

using Korbelt::EventTriggerListener;

namespace {

/// A method with which scripts hand an event that they caught elsewhere on to the listener.
template <class Data, class Owner>
auto Forwarding(void (Owner::*handler)(Data&)) {
    // Data and Owner are deduced from the handler, so one template serves handlers with different
    // event data, and handlers that a base of the listener declares. The event comes in by value
    // because a handler takes a non-const reference, which needs an object to bind to. What a
    // handler sets in the event's own fields therefore stays in this copy and does not reach the
    // event the script holds.
    return [handler](EventTriggerListener& listener, Data data) { (listener.*handler)(data); };
}

}  // namespace

void BindKorbeltInterface(ScriptRegistry& registry) {
    using Listener = EventTriggerListener;
    // Kept in a variable, unlike the other bindings here, because BindKindListeners below needs
    // the same binding after the chain has ended.
    ScriptBinding<Listener> listener = registry.Class<Listener, Behaviour>("Korbelt.EventTriggerListener");
    // Five kinds get both a forwarding method and an event in this chain: the start, move and end
    // of a drag, the drop and the cancel. The pointer, selection and move kinds are bound here as
    // events alone. A forwarding method calls the listener's own handler, so functions subscribed
    // to the event cannot tell a forwarded event from one that reached the object by itself.
    listener
        .Describe(
            "Turns every event that reaches its object into a call of the functions listening for that kind; it takes "
            "every kind, so none goes on to the parents.")
        .Method("OnBeginDrag", Forwarding(&Listener::OnBeginDrag))
        .Describe("hands a drag's start, caught elsewhere, to the listeners of BeginDragEvent.")
        .Method("OnCancel", Forwarding(&Listener::OnCancel))
        .Describe("hands a cancel, caught elsewhere, to the listeners of CancelEvent.")
        .Method("OnDrag", Forwarding(&Listener::OnDrag))
        .Describe("hands a drag's move, caught elsewhere, to the listeners of DragEvent.")
        .Method("OnDrop", Forwarding(&Listener::OnDrop))
        .Describe("hands a drop, caught elsewhere, to the listeners of DropEvent.")
        .Method("OnEndDrag", Forwarding(&Listener::OnEndDrag))
        .Describe("hands a drag's end, caught elsewhere, to the listeners of EndDragEvent.")
        .Event("BeginDragEvent", &Listener::BeginDragEvent)
        .Describe("raised with the pointer's data as a drag starts on the object.")
        .Event("CancelEvent", &Listener::CancelEvent)
        .Describe("raised with the event's data when the cancel key is pressed while the object is selected.")
        .Event("DragEvent", &Listener::DragEvent)
        .Describe("raised with the pointer's data each time a drag on the object moves.")
        .Event("DropEvent", &Listener::DropEvent)
        .Describe("raised with the pointer's data when a drag ends over the object.")
        .Event("EndDragEvent", &Listener::EndDragEvent)
        .Describe("raised with the pointer's data as a drag that started on the object ends.")
        .Event("PointerClickEvent", &Listener::PointerClickEvent)
        .Describe("raised with the pointer's data when the object is pressed and released.")
        .Event("PointerDownEvent", &Listener::PointerDownEvent)
        .Describe("raised with the pointer's data when the object is pressed.")
        .Event("PointerEnterEvent", &Listener::PointerEnterEvent)
        .Describe("raised with the pointer's data when the pointer comes over the object.")
        .Event("PointerExitEvent", &Listener::PointerExitEvent)
        .Describe("raised with the pointer's data when the pointer leaves the object.")
        .Event("PointerUpEvent", &Listener::PointerUpEvent)
        .Describe("raised with the pointer's data when a press on the object is released.")
        .Event("SelectEvent", &Listener::SelectEvent)
        .Describe("raised with the event's data when the object becomes the selected one.")
        .Event("DeselectEvent", &Listener::DeselectEvent)
        .Describe("raised with the event's data when the object stops being the selected one.")
        .Event("UpdateSelectedEvent", &Listener::UpdateSelectedEvent)
        .Describe("raised with the event's data in each frame while the object is selected.")
        .Event("MoveEvent", &Listener::MoveEvent)
        .Describe("raised with the axis data when a move key is pressed while the object is selected.");
    // Works on the binding made above, so it has to follow the registration of the class.
    BindKindListeners(listener);
    // The property is given a getter and no setter, so scripts can read the fill but not change it
    // through this name; URL below is given both.
    registry.Class<Korbelt::CircleImage, Image>("Korbelt.CircleImage")
        .Describe("An image drawn as a disc, or a sector of one, around its pivot: a round avatar or a gauge.")
        .Property("FillPercent", &Korbelt::CircleImage::GetFillPercent)
        .Describe("how much of the full circle is drawn, in percent, as the template sets it.");
    // Toggle is named as the base, so the chain lists only what the header adds to it.
    registry.Class<Korbelt::AccordionElement, Toggle>("Korbelt.AccordionElement")
        .Describe(
            "The header of an accordion's section: a toggle that opens and closes the content after it, and scrolls an "
            "opening section into view.")
        .Method("Refresh", &Korbelt::AccordionElement::Refresh)
        .Describe("shows the section open or closed again as the toggle stands.");
    using Loader = Korbelt::LoadRawImageURL;
    // URL goes through SetURL: assigning the present location again does nothing, and a file that
    // cannot be read throws out of the assignment, while a failed download is only logged later.
    // The three fields are bound straight to the members, so changing one does not touch the
    // picture on show. For example, AutoFitNativeSize set after a picture has arrived takes effect
    // when the next one is shown.
    registry.Class<Loader, Behaviour>("Korbelt.LoadRawImageURL")
        .Describe(
            "Fills the raw image of its object from a location: a file path is read at once, anything with \"://\" is "
            "downloaded over frames.")
        .Property("URL", &Loader::GetURL, &Loader::SetURL)
        .Describe(
            "the location of the picture; a new one loads unless it is empty, and only the picture of the present "
            "location is shown. A file is read from the data folder or the package; one elsewhere, a link leading "
            "there included, or one that cannot be read, is an error.")
        .Field("AutoFitNativeSize", &Loader::autoFitNativeSize)
        .Describe("whether the image takes the picture's own size.")
        .Field("AutoUpdateAspectRatio", &Loader::autoUpdateAspectRatio)
        .Describe("whether the aspect-ratio fitter on the object takes the picture's ratio.")
        .Field("AutoDisable", &Loader::autoDisable)
        .Describe("whether the image stays disabled while it has no picture; true by default.");
}

}  // namespace Lightfoot
