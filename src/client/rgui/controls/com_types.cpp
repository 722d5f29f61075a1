/*
 * Fills the table of component types with the rows for RGUI's controls. A row joins a value of
 * ComType to the class that implements it and, where a second type is given, to the type of its
 * data; names and tags are then chained onto the row that Add returns. RegisterRGUIControlsComs is
 * the way in, and leaves the text fields and the scrolling controls to functions of their own. A
 * row makes no class for scripts: a control that they are to use needs its binding as well.
 */
#include "client/rgui/controls/com_types.h"

#include "client/rgui/controls/fields/registration.h"
#include "client/rgui/controls/input/rgui_click_feedback.h"
#include "client/rgui/controls/input/rgui_clickables.h"
#include "client/rgui/controls/input/rgui_event_trigger.h"
#include "client/rgui/controls/input/rgui_graphic_raycaster.h"
#include "client/rgui/controls/input/rgui_joystick.h"
#include "client/rgui/controls/layout/rgui_adapters.h"
#include "client/rgui/controls/layout/rgui_circle_layout_groups.h"
#include "client/rgui/controls/layout/rgui_flow_layout_group.h"
#include "client/rgui/controls/layout/rgui_layout_element.h"
#include "client/rgui/controls/layout/rgui_layout_group.h"
#include "client/rgui/controls/scrolling/com_types.h"
#include "client/rgui/controls/selectables/rgui_button.h"
#include "client/rgui/controls/selectables/rgui_scrollbar.h"
#include "client/rgui/controls/selectables/rgui_slider.h"
#include "client/rgui/controls/selectables/rgui_toggle.h"
#include "client/rgui/controls/tweens/rgui_tweener.h"
#include "client/rgui/core/components/rgui_com_table.h"

namespace Lightfoot {
namespace {

using Table = RGUIComTable;

void RegisterInput() {
    Table::Add<RGUIGraphicRaycaster, NoFields>(ComType::GraphicRaycaster).Key("Vellum.GraphicRaycaster");
    // The row names the listener and not its base RGUIEventTrigger, so a trigger from a template
    // has an event for each kind besides its entries.
    Table::Add<RGUIEventTriggerListener>(ComType::EventTriggerListener).Key("Korbelt.EventTriggerListener");
    Table::Add<RGUIButtonClickScale, ButtonClickScaleItem>(ComType::ButtonClickScale);
    Table::Add<RGUIButtonClickSound, ButtonClickSoundItem>(ComType::ButtonClickSound);
    Table::Add<RGUIClickSound, ClickSoundItem>(ComType::ClickSound);
    Table::Add<RGUIUIMouseClick>(ComType::UIMouseClick);
    Table::Add<RGUIClickManager>(ComType::ClickManager).Key("ClickManager");
    Table::Add<RGUIClickableObject>(ComType::ClickableObject).Key("ClickableObject");
    // A clickable part has a row and data of its own, apart from the object that owns it.
    Table::Add<RGUIClickable, ClickableItem>(ComType::Clickable);
    Table::Add<RGUIUIJoystick, UIJoystickItem>(ComType::UIJoystick).Key("UIJoystick");
}

void RegisterSelectables() {
    Table::Add<RGUIButton, ButtonItem>(ComType::Button).Key("Vellum.Button");
    Table::Add<RGUIToggle, ToggleItem>(ComType::Toggle).Key("Vellum.Toggle");
    // Tag and Key both apply to this row alone, and the tag is no substitute for the key: they are
    // set separately.
    Table::Add<RGUIToggleGroup, ToggleGroupItem>(ComType::ToggleGroup)
        .Tag("RGUIToggleGroupDatas")
        .Key("Vellum.ToggleGroup");
    Table::Add<RGUISlider, SliderItem>(ComType::Slider).Key("Vellum.Slider");
    Table::Add<RGUIScrollbar, ScrollbarItem>(ComType::Scrollbar);
}

void RegisterLayout() {
    Table::Add<RGUILayoutElement, LayoutElementItem>(ComType::LayoutElement).Key("Vellum.LayoutElement");
    Table::Add<RGUIContentSizeFitter, ContentSizeFitterItem>(ComType::ContentSizeFitter);
    // Two names lead to one row, so the class does not tell a row of children from a column. Code
    // that needs the direction cannot get it from the component type.
    Table::Add<RGUIDirectionLayoutGroup, DirectionLayoutGroupItem>(ComType::DirectionLayoutGroup)
        .Key("Vellum.HorizontalLayoutGroup")
        .Key("Vellum.VerticalLayoutGroup");
    Table::Add<RGUIGridLayoutGroup, GridLayoutGroupItem>(ComType::GridLayoutGroup).Key("Vellum.GridLayoutGroup");
    // This row and the three after it have no key, so ComType is all that identifies them here.
    Table::Add<RGUIFlowLayoutGroup2, FlowLayoutGroup2Item>(ComType::FlowLayoutGroup2);
    Table::Add<RGUICircleLayoutGroup, CircleLayoutGroupItem>(ComType::CircleLayoutGroup);
    Table::Add<RGUIRadialLayoutGroup, RadialLayoutGroupItem>(ComType::RadialLayoutGroup);
    Table::Add<RGUIResolutionAdapter, ResolutionAdapterItem>(ComType::ResolutionAdapter);
    Table::Add<RGUIResolutionImageAdapter, ResolutionImageAdapterItem>(ComType::ResolutionImageAdapter);
    Table::Add<RGUISafeAreaAdpater>(ComType::SafeAreaAdpater).Key("SafeAreaAdpater");
}

}  // namespace

// No ComType value is added twice among the rows in this unit; a new control needs a value of its
// own.
void RegisterRGUIControlsComs() {
    RegisterInput();
    RegisterSelectables();
    RegisterRGUIFieldComs();
    RegisterLayout();
    RegisterRGUIScrollingComs();
    Table::Add<RGUITweener, RGUITweenerData>(ComType::UITweener).Tag("RGUITweenerComDataPool");
}

}  // namespace Lightfoot
