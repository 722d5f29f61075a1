/*
 * Enters the library's interface components in the class registry, in groups of lists, event
 * passing, event binding, images and layout, loading and accordions, and buttons and toggles.
 */
#include "client/korbelt/interface_classes.h"

#include "client/korbelt/accordion.h"
#include "client/korbelt/buttons.h"
#include "client/korbelt/circle_images.h"
#include "client/korbelt/event_trigger_listener.h"
#include "client/korbelt/list_view.h"
#include "client/korbelt/load_raw_image_url.h"
#include "client/korbelt/ui_event_table.h"
#include "client/korbelt/ui_variable_table.h"

namespace Lightfoot::Korbelt {

void RegisterInterfaceClasses() {
    // ListView, the base of these three, is left out: its constructor is protected, so it exists
    // only as part of a concrete list.
    ClassRegistry::Register<GridView, LinearView, PageView>();
    // PassEvent is left out for the same reason; each of the three passing classes catches one
    // kind of event and hands it on.
    ClassRegistry::Register<EventTriggerListener, PassPointerClickEvent, PassPointerDownEvent, PassPointerUpEvent>();
    ClassRegistry::Register<UIEventTable, UIEventBindClick, UIEventBindPressDown, UIEventBindPressUp,
                            UIEventBindTouch>();
    ClassRegistry::Register<UIEventBindDropdown, UIEventBindInputField, UIEventBindSlider, UIEventBindToggle>();
    ClassRegistry::Register<UIEventBindInputFieldKey, UIVariableTable>();
    ClassRegistry::Register<CircleImage, CircleRawImage, UIBlock, UIBlockPolygon, RadialLayoutGroup>();
    ClassRegistry::Register<LoadRawImageURL, Accordion, AccordionElement>();
    ClassRegistry::Register<ButtonEx, ButtonActivator, ToggleActivator, ToggleAnimator, ToggleColor>();
    ClassRegistry::Register<ToggleInteractable, ToggleSprite, UIToggleSprite>();
}

}  // namespace Lightfoot::Korbelt
