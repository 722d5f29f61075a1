#include "client/korbelt/accordion.h"
#include "client/korbelt/bindings.h"
#include "client/korbelt/circle_images.h"
#include "client/korbelt/event_trigger_listener.h"
#include "client/korbelt/load_raw_image_url.h"
#include "script/script_registry.h"

namespace Lightfoot {

using Korbelt::EventTriggerListener;

namespace {

/// A method with which scripts hand an event that they caught elsewhere on to the listener.
template <class Data>
auto Forwarding(void (EventTriggerListener::*handler)(Data&)) {
    return [handler](EventTriggerListener& listener, Data data) { (listener.*handler)(data); };
}

/// One of the listener's subscribing methods, which scripts call with a function.
template <class Data>
auto AddingTo(Event<const Data&> EventTriggerListener::* event) {
    return [event](EventTriggerListener& listener, Delegate<void(const Data&)> callback) {
        (listener.*event).Add(std::move(callback));
    };
}

}  // namespace

void BindKorbeltInterface(ScriptRegistry& registry) {
    using Listener = EventTriggerListener;
    registry.Class<Listener, Behaviour>("Korbelt.EventTriggerListener")
        .Method("OnBeginDrag", Forwarding(&Listener::OnBeginDrag))
        .Method("OnCancel", Forwarding(&Listener::OnCancel))
        .Method("OnDrag", Forwarding(&Listener::OnDrag))
        .Method("OnDrop", Forwarding(&Listener::OnDrop))
        .Method("OnEndDrag", Forwarding(&Listener::OnEndDrag))
        .Event("BeginDragEvent", &Listener::BeginDragEvent)
        .Event("CancelEvent", &Listener::CancelEvent)
        .Event("DragEvent", &Listener::DragEvent)
        .Event("DropEvent", &Listener::DropEvent)
        .Event("EndDragEvent", &Listener::EndDragEvent)
        .Event("PointerClickEvent", &Listener::PointerClickEvent)
        .Event("PointerDownEvent", &Listener::PointerDownEvent)
        .Event("PointerEnterEvent", &Listener::PointerEnterEvent)
        .Event("PointerExitEvent", &Listener::PointerExitEvent)
        .Event("PointerUpEvent", &Listener::PointerUpEvent)
        .Event("SelectEvent", &Listener::SelectEvent)
        .Event("DeselectEvent", &Listener::DeselectEvent)
        .Event("UpdateSelectedEvent", &Listener::UpdateSelectedEvent)
        .Event("MoveEvent", &Listener::MoveEvent)
        .Method("AddBeginDragListener", AddingTo(&Listener::BeginDragEvent))
        .Method("AddDragListener", AddingTo(&Listener::DragEvent))
        .Method("AddDropListener", AddingTo(&Listener::DropEvent))
        .Method("AddEndDragListener", AddingTo(&Listener::EndDragEvent))
        .Method("AddMoveListener", AddingTo(&Listener::MoveEvent))
        .Method("AddPointerClickListener", AddingTo(&Listener::PointerClickEvent))
        .Method("AddPointerDownListener", AddingTo(&Listener::PointerDownEvent))
        .Method("AddPointerEnterListener", AddingTo(&Listener::PointerEnterEvent))
        .Method("AddPointerExitListener", AddingTo(&Listener::PointerExitEvent))
        .Method("AddPointerUpListener", AddingTo(&Listener::PointerUpEvent));
    registry.Class<Korbelt::CircleImage, Image>("Korbelt.CircleImage")
        .Property("FillPercent", &Korbelt::CircleImage::GetFillPercent);
    registry.Class<Korbelt::AccordionElement, Toggle>("Korbelt.AccordionElement")
        .Method("Refresh", &Korbelt::AccordionElement::Refresh);
    using Loader = Korbelt::LoadRawImageURL;
    registry.Class<Loader, Behaviour>("Korbelt.LoadRawImageURL")
        .Property("URL", &Loader::GetURL, &Loader::SetURL)
        .Field("AutoFitNativeSize", &Loader::autoFitNativeSize)
        .Field("AutoUpdateAspectRatio", &Loader::autoUpdateAspectRatio)
        .Field("AutoDisable", &Loader::autoDisable);
}

}  // namespace Lightfoot
