// The panels of the RGUI controls: layout groups and adapters, scrolling views and lists, selectables, fields and
// dropdowns, and the input components.

#include "client/devtools/inspector/entity_panel_rows.h"
#include "client/rgui/controls/fields/rgui_dropdown.h"
#include "client/rgui/controls/fields/rgui_input_field.h"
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
#include "client/rgui/controls/scrolling/rgui_accordion.h"
#include "client/rgui/controls/scrolling/rgui_list_view_page_scroll.h"
#include "client/rgui/controls/scrolling/rgui_list_view_simple_delegate.h"
#include "client/rgui/controls/scrolling/rgui_loop_scroll_view.h"
#include "client/rgui/controls/scrolling/rgui_page_view.h"
#include "client/rgui/controls/scrolling/rgui_page_view_simple_delegate.h"
#include "client/rgui/controls/scrolling/rgui_recycling_scroller.h"
#include "client/rgui/controls/scrolling/rgui_recycling_scroller_cell_view.h"
#include "client/rgui/controls/scrolling/rgui_scroll_rect.h"
#include "client/rgui/controls/selectables/rgui_button.h"
#include "client/rgui/controls/selectables/rgui_scrollbar.h"
#include "client/rgui/controls/selectables/rgui_slider.h"
#include "client/rgui/controls/selectables/rgui_toggle.h"
#include "client/rgui/controls/tweens/rgui_tweener.h"
#include "client/rgui/graphics/canvas/rgui_canvas_scaler.h"
#include "client/rgui/graphics/images/rgui_raw_image.h"

namespace Lightfoot {
namespace {

using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;

// Gives both dropdown panels the same two rows, so a change here shows in DropDownGUI and
// DropDownExGUI alike. The index and the texts are passed on as they come: an empty list, or an
// index outside the list, reaches Popup without being adjusted here.
void DropdownRows(const std::vector<std::string>& optionTexts, int selected) {
    Layout::IntField("selected", selected);
    // Popup gets no label, so the "selected" row above it is what names the pair. That row also
    // keeps the plain number visible beside the option text.
    Layout::Popup(selected, optionTexts);
}

// Writes a count row and then one row per handle. A list of three gives four rows; an empty list
// gives just the count row with 0, so the label still appears.
void ObjectListRows(std::string_view label, const std::vector<Handle<GameObject>>& objects) {
    // IntField is given an int, so the unsigned size is cast explicitly instead of being narrowed
    // silently.
    Layout::IntField(label, static_cast<int>(objects.size()));
    for (const Handle<GameObject>& object : objects) {
        // The empty label leaves the name on the count row alone, so the rows below read as its
        // entries. Entries are not filtered, so a handle that yields null still takes a row and
        // the number of rows agrees with the count.
        Layout::ObjectField({}, object.Get());
    }
}

}  // namespace

// Shows the pattern the other panel methods follow: Panel receives the component type, its ComType
// tag, the flag that holds the open or closed state, a title, and a callback that draws the rows.
// The type and the tag are given separately, so a copied panel needs both changed, along with the
// flag and the title.
void RGUIRuntimeEntityEdtior::GridLayoutGroupGUI() {
    Panel<RGUIGridLayoutGroup>(
        ComType::GridLayoutGroup, gridLayoutGroupIsFoldout, "GridLayoutGroup", [](RGUIGridLayoutGroup& component) {
            // The lambda captures nothing, so it can't reach the window's own members. What it
            // shows must come from the component it is handed, or from helpers that need no window
            // object, such as EnabledRow and InfoOf.
            EnabledRow(component);
            // The names are bound by position, not by matching the members' own names. Their
            // number must equal the number of members, so adding or removing one stops the build
            // here, but swapping two members of the same type compiles and puts values under the
            // wrong labels.
            auto [padding, cellSize, spacing, startCorner, startAxis, childAlignment, constraint] =
                InfoOf(component, &RGUIGridLayoutGroup::GetInspectorInfo);
            // Vector4Field takes a vector, so PaddingVector converts the padding first. Which side
            // lands in which component is decided in that helper, which the direction group and
            // the recycling scroller use too, so the three panels agree.
            Layout::Vector4Field("padding", PaddingVector(padding));
            // The rows only display: the results of the calls are dropped and nothing is passed
            // back to the component. SliderGUI shows what a row needs when it is meant to write.
            Layout::Vector2Field("cellSize", cellSize);
            Layout::Vector2Field("spacing", spacing);
            Layout::EnumPopup("startCorner", startCorner);
            Layout::EnumPopup("startAxis", startAxis);
            Layout::EnumPopup("childAlignment", childAlignment);
            Layout::EnumPopup("constraint", constraint);
        });
}

void RGUIRuntimeEntityEdtior::DirectionLayoutGroupGUI() {
    // Shares the grid's state, so the two open and close together.
    Panel<RGUIDirectionLayoutGroup>(ComType::DirectionLayoutGroup, gridLayoutGroupIsFoldout, "DirectionLayoutGroup",
                                    [](RGUIDirectionLayoutGroup& component) {
                                        EnabledRow(component);
                                        // Seven of these eleven names are on/off values in a row,
                                        // from reverseArrangement to childForceExpandHeight. The
                                        // compiler can't catch a mix-up among them, so check this
                                        // order against GetInspectorInfo whenever either side
                                        // changes.
                                        auto [isVertical, padding, spacing, childAlignment, reverseArrangement,
                                              childControlWidth, childControlHeight, childScaleWidth, childScaleHeight,
                                              childForceExpandWidth, childForceExpandHeight] =
                                            InfoOf(component, &RGUIDirectionLayoutGroup::GetInspectorInfo);
                                        // The label is a separate string and need not follow the
                                        // bound name: isVertical appears as "vertical". Renaming
                                        // the variable leaves the panel's text as it was.
                                        Layout::ToggleLeft("vertical", isVertical);
                                        Layout::Vector4Field("padding", PaddingVector(padding));
                                        // Spacing is a single number here, while the grid shows a
                                        // Vector2, so this row can't simply be copied between the
                                        // two panels.
                                        Layout::FloatField("spacing", spacing);
                                        Layout::EnumPopup("childAlignment", childAlignment);
                                        Layout::ToggleLeft("reverseArrangement", reverseArrangement);
                                        Layout::ToggleLeft("childControlWidth", childControlWidth);
                                        Layout::ToggleLeft("childControlHeight", childControlHeight);
                                        Layout::ToggleLeft("childScaleWidth", childScaleWidth);
                                        Layout::ToggleLeft("childScaleHeight", childScaleHeight);
                                        Layout::ToggleLeft("childForceExpandWidth", childForceExpandWidth);
                                        Layout::ToggleLeft("childForceExpandHeight", childForceExpandHeight);
                                    });
}

void RGUIRuntimeEntityEdtior::LayoutElementGUI() {
    Panel<RGUILayoutElement>(
        ComType::LayoutElement, layoutElementIsFoldout, "LayoutElement", [](RGUILayoutElement& component) {
            EnabledRow(component);
            // After the flag come three width and height pairs, each with the width first. All six
            // go to FloatField, so a swapped pair would still compile and show a height as a
            // width.
            auto [ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight] =
                InfoOf(component, &RGUILayoutElement::GetInspectorInfo);
            Layout::Toggle("ignoreLayout", ignoreLayout);
            Layout::FloatField("minWidth", minWidth);
            Layout::FloatField("minHeight", minHeight);
            Layout::FloatField("preferredWidth", preferredWidth);
            Layout::FloatField("preferredHeight", preferredHeight);
            Layout::FloatField("flexibleWidth", flexibleWidth);
            Layout::FloatField("flexibleHeight", flexibleHeight);
        });
}

// Reads the settings through GetInspectorInfo and draws them in the same order. Elasticity and
// decelerationRate get their rows whatever movementType and inertia hold, so a value stays visible
// even while the setting beside it is off.
void RGUIRuntimeEntityEdtior::ScrollRectGUI() {
    Panel<RGUIScrollRect>(ComType::ScrollRect, scrollRectIsFoldout, "ScrollRect", [](RGUIScrollRect& component) {
        EnabledRow(component);
        auto [contentNode, horizontal, vertical, movementType, elasticity, inertia, decelerationRate,
              scrollSensitivity] = InfoOf(component, &RGUIScrollRect::GetInspectorInfo);
        // This handle is passed to ObjectField directly through Get, unlike the nodes in ToggleGUI
        // or the contentNode in AccordionElementGUI, which go through ObjectOfNode first. The same
        // word in a label does not mean the same type behind it.
        Layout::ObjectField("content", contentNode.Get());
        Layout::ToggleLeft("horizontal", horizontal);
        Layout::ToggleLeft("vertical", vertical);
        Layout::EnumPopup("movementType", movementType);
        Layout::FloatField("elasticity", elasticity);
        Layout::ToggleLeft("inertia", inertia);
        Layout::FloatField("decelerationRate", decelerationRate);
        Layout::FloatField("scrollSensitivity", scrollSensitivity);
    });
}

// EnabledRow can be called with the component alone, so it serves as the whole callback and no
// lambda is needed. To add rows later, replace it with a lambda that calls EnabledRow first, as
// the larger panels do.
void RGUIRuntimeEntityEdtior::GraphicRaycasterGUI() {
    Panel<RGUIGraphicRaycaster>(ComType::GraphicRaycaster, graphicRaycasterIsFoldout, "GraphicRaycaster", EnabledRow);
}

void RGUIRuntimeEntityEdtior::ButtonGUI() {
    Panel<RGUIButton>(ComType::Button, buttonIsFoldout, "Button", [](RGUIButton& component) {
        EnabledRow(component);
        // The brackets are needed even for one value, because GetInspectorInfo hands back a
        // structure and not the bare flag. If a second member is added to it, this line stops
        // compiling until the member is named here.
        const auto [interactable] = InfoOf(component, &RGUIButton::GetInspectorInfo);
        Layout::ToggleLeft("interactable", interactable);
    });
}

// Draws the settings of the group itself and does not list its toggles. The link is shown from the
// other side, in the "groupNode" row of ToggleGUI.
void RGUIRuntimeEntityEdtior::ToggleGroupGUI() {
    Panel<RGUIToggleGroup>(ComType::ToggleGroup, toggleGroupIsFoldout, "ToggleGroup", [](RGUIToggleGroup& component) {
        EnabledRow(component);
        auto [needDefaultSelectNotify, allowSwitchOff] = InfoOf(component, &RGUIToggleGroup::GetInspectorInfo);
        Layout::ToggleLeft("needDefaultSelectNotify", needDefaultSelectNotify);
        Layout::ToggleLeft("allowSwitchOff", allowSwitchOff);
    });
}

// Shows the toggle's state, the objects it refers to and its two node lists. AccordionElementGUI
// repeats these rows by hand and adds one more, so a row changed here usually has to be changed
// there as well.
void RGUIRuntimeEntityEdtior::ToggleGUI() {
    Panel<RGUIToggle>(ComType::Toggle, toggleIsFoldout, "Toggle", [](RGUIToggle& component) {
        EnabledRow(component);
        // The animator comes after the two lists in this structure, though its row is drawn before
        // them. Rows pick values by name, so they can be moved freely; the order of this list
        // can't.
        auto [interactable, isOn, graphicNode, groupNode, actives, deactives, animator, stateName] =
            InfoOf(component, &RGUIToggle::GetInspectorInfo);
        Layout::ToggleLeft("interactable", interactable);
        Layout::ToggleLeft("isOn", isOn);
        // Graphic and group are held as nodes, so ObjectOfNode turns each into the object that
        // ObjectField can show. The animator below needs only Get.
        Layout::ObjectField("graphicNode", ObjectOfNode(graphicNode));
        Layout::ObjectField("groupNode", ObjectOfNode(groupNode));
        Layout::ObjectField("animator", animator.Get());
        Layout::TextField("stateName", stateName);
        // The lists are drawn last because their length varies; the fixed rows above keep their
        // places however many nodes there are.
        NodeListRows("activeNodes", actives);
        NodeListRows("deactiveNodes", deactives);
    });
}

// Unlike the other panels, this one hands a row's result back to the component, so drawing it can
// change the slider. That is why the callback needs a component it may modify.
void RGUIRuntimeEntityEdtior::SliderGUI() {
    Panel<RGUISlider>(ComType::Slider, sliderIsFoldout, "Slider", [](RGUISlider& component) {
        EnabledRow(component);
        // These values are read once, before the SetValue call at the end. When that call corrects
        // the value, the row has already been drawn with the earlier one, and the corrected number
        // appears in the next pass.
        auto [interactable, direction, fillRectNode, handleRectNode, minValue, maxValue, wholeNumbers, value] =
            InfoOf(component, &RGUISlider::GetInspectorInfo);
        Layout::ToggleLeft("interactable", interactable);
        Layout::EnumPopup("direction", direction);
        Layout::ObjectField("fillRectNode", ObjectOfNode(fillRectNode));
        Layout::ObjectField("handleRectNode", ObjectOfNode(handleRectNode));
        // The limits are drawn but not written back. In this panel, then, only the value can be
        // edited, and the range it is held to has to be changed elsewhere.
        Layout::FloatField("minValue", minValue);
        Layout::FloatField("maxValue", maxValue);
        Layout::ToggleLeft("wholeNumbers", wholeNumbers);
        // Re-applied in every pass: a value outside the range, or fractional under whole numbers, is corrected and
        // the listeners told once.
        component.SetValue(Layout::FloatField("value", value), true);
    });
}

void RGUIRuntimeEntityEdtior::InputFieldGUI() {
    Panel<RGUIInputField>(ComType::InputField, inputFieldIsFoldout, "InputField", [](RGUIInputField& component) {
        EnabledRow(component);
        // The two nodes come first and the text after them. The text is the field's own string,
        // read from the component and not from the object shown as textNode.
        auto [textNode, placeholderNode, text, characterLimit] = InfoOf(component, &RGUIInputField::GetInspectorInfo);
        Layout::ObjectField("textNode", ObjectOfNode(textNode));
        Layout::ObjectField("placeholderNode", ObjectOfNode(placeholderNode));
        // The result is not passed on, so typing in this row does not change the input field's
        // text. Writing it back would need a call on the component, as the slider does with
        // SetValue.
        Layout::TextField("text", text);
        Layout::IntField("characterLimit", characterLimit);
    });
}

// The longest panel, with twenty values bound and twenty rows drawn in the same order. Keeping the
// two in step lets a maintainer compare them from top to bottom.
void RGUIRuntimeEntityEdtior::RecyclingScrollerGUI() {
    Panel<RGUIRecyclingScroller>(
        ComType::RecyclingScroller, recyclingScrollerIsFoldout, "RecyclingScroller",
        [](RGUIRecyclingScroller& component) {
            EnabledRow(component);
            // Numbers, flags and enums alternate here, so a member inserted in the middle shifts
            // the meaning of every name after it. Add the new name at the matching position and
            // not at the end, unless the member itself was added last.
            auto [scrollDirection, spacing, padding, loop, scrollbarVisibility, snapping, snapVelocityThreshold,
                  snapWatchOffset, snapJumpToOffset, snapCellCenterOffset, snapUseCellSpacing, snapTweenType,
                  snapTweenTime, pivot, textAnchor, snapJumpToCenter, isNeedCallSnap, isValueChanging, calcSnapTime,
                  limitCallSanpTime] = InfoOf(component, &RGUIRecyclingScroller::GetInspectorInfo);
            Layout::EnumPopup("scrollDirection", scrollDirection);
            Layout::FloatField("spacing", spacing);
            Layout::Vector4Field("padding", PaddingVector(padding));
            Layout::ToggleLeft("loop", loop);
            Layout::EnumPopup("scrollbarVisibility", scrollbarVisibility);
            // The snap rows are drawn whether or not snapping is on, so thresholds and offsets can
            // be read without turning it on first.
            Layout::ToggleLeft("snapping", snapping);
            Layout::FloatField("snapVelocityThreshold", snapVelocityThreshold);
            Layout::FloatField("snapWatchOffset", snapWatchOffset);
            Layout::FloatField("snapJumpToOffset", snapJumpToOffset);
            Layout::FloatField("snapCellCenterOffset", snapCellCenterOffset);
            Layout::ToggleLeft("snapUseCellSpacing", snapUseCellSpacing);
            Layout::EnumPopup("snapTweenType", snapTweenType);
            Layout::FloatField("snapTweenTime", snapTweenTime);
            Layout::FloatField("pivot", pivot);
            Layout::EnumPopup("textAnchor", textAnchor);
            Layout::ToggleLeft("snapJumpToCenter", snapJumpToCenter);
            Layout::ToggleLeft("isNeedCallSnap", isNeedCallSnap);
            Layout::ToggleLeft("isValueChanging", isValueChanging);
            Layout::FloatField("calcSnapTime", calcSnapTime);
            Layout::FloatField("limitCallSanpTime", limitCallSanpTime);
        });
}

void RGUIRuntimeEntityEdtior::ListViewSimpleDelegateGUI() {
    Panel<RGUIListViewSimpleDelegate>(ComType::ListViewSimpleDelegate, listViewSimpleDelegateIsFoldout,
                                      "ListViewSimpleDelegate", [](RGUIListViewSimpleDelegate& component) {
                                          EnabledRow(component);
                                          // The two names come before the prefab here, whereas
                                          // PageViewSimpleDelegateGUI has the prefab first. A
                                          // binding line copied from one panel to the other would
                                          // attach the names to the wrong members.
                                          auto [cellAbName, cellAssetName, cellPrefab] =
                                              InfoOf(component, &RGUIListViewSimpleDelegate::GetInspectorInfo);
                                          // The bundle and asset names are drawn as labels and not
                                          // as text fields, so these rows don't look editable.
                                          // LoopScrollViewGUI treats its two cell names in the
                                          // same way.
                                          Layout::LabelField("cellAbName", cellAbName);
                                          Layout::LabelField("cellAssetName", cellAssetName);
                                          Layout::ObjectField("cellPrefab", cellPrefab.Get());
                                      });
}

void RGUIRuntimeEntityEdtior::ListViewCellGUI() {
    Panel<RGUIListViewCell>(ComType::ListViewCell, listViewCellIsFoldout, "ListViewCell",
                            [](RGUIListViewCell& component) {
                                EnabledRow(component);
                                // Both indices are plain integers and sit side by side, so
                                // exchanging the two names would compile and merely swap the
                                // numbers on screen.
                                auto [cellIdentifier, cellIndex, dataIndex, active] =
                                    InfoOf(component, &RGUIListViewCell::GetInspectorInfo);
                                Layout::LabelField("cellIdentifier", cellIdentifier);
                                Layout::IntField("cellIndex", cellIndex);
                                Layout::IntField("dataIndex", dataIndex);
                                Layout::ToggleLeft("active", active);
                            });
}

void RGUIRuntimeEntityEdtior::ButtonClickScaleGUI() {
    Panel<RGUIButtonClickScale>(
        ComType::ButtonClickScale, buttonClickScaleFoldout, "ButtonClickScale", [](RGUIButtonClickScale& component) {
            EnabledRow(component);
            auto [clickUpScale, clickDownScale] = InfoOf(component, &RGUIButtonClickScale::GetInspectorInfo);
            Layout::FloatField("clickUpScale", clickUpScale);
            Layout::FloatField("clickDownScale", clickDownScale);
        });
}

void RGUIRuntimeEntityEdtior::ButtonClickSoundGUI() {
    Panel<RGUIButtonClickSound>(ComType::ButtonClickSound, buttonClickSoundFoldout, "ButtonClickSound",
                                [](RGUIButtonClickSound& component) {
                                    EnabledRow(component);
                                    // One audioPath holds the whole location here, while
                                    // ClickSoundGUI shows a separate abName and assetName. The two
                                    // sound panels belong to different component types and can't
                                    // share a row helper as they stand.
                                    const auto [audioPath] = InfoOf(component, &RGUIButtonClickSound::GetInspectorInfo);
                                    Layout::TextField("audioPath", audioPath);
                                });
}

void RGUIRuntimeEntityEdtior::ListViewPageScrollGUI() {
    Panel<RGUIListViewPageScroll>(ComType::ListViewPageScroll, listViewPageScrollFoldout, "ListViewPageScroll",
                                  [](RGUIListViewPageScroll& component) {
                                      EnabledRow(component);
                                      const auto [pageCellNumber] =
                                          InfoOf(component, &RGUIListViewPageScroll::GetInspectorInfo);
                                      Layout::IntField("PageCellNumber", pageCellNumber);
                                  });
}

void RGUIRuntimeEntityEdtior::PageViewGUI() {
    Panel<RGUIPageView>(ComType::PageView, pageViewFoldout, "PageView", [](RGUIPageView& component) {
        EnabledRow(component);
        const auto [pageDirection] = InfoOf(component, &RGUIPageView::GetInspectorInfo);
        // The direction is turned into its name and shown as text, where other panels give an enum
        // to EnumPopup. The row therefore offers no list of choices.
        Layout::TextField("PageDirection", EnumName(pageDirection));
    });
}

void RGUIRuntimeEntityEdtior::PageViewSimpleDelegateGUI() {
    Panel<RGUIPageViewSimpleDelegate>(ComType::PageViewSimpleDelegate, pageViewSimpleDelegateFoldout,
                                      "PageViewSimpleDelegate", [](RGUIPageViewSimpleDelegate& component) {
                                          EnabledRow(component);
                                          // The prefab is first in the structure but last on
                                          // screen, so the rows read as bundle, asset and then the
                                          // prefab.
                                          auto [cellPrefab, bundleName, assetName] =
                                              InfoOf(component, &RGUIPageViewSimpleDelegate::GetInspectorInfo);
                                          Layout::TextField("bundleName", bundleName);
                                          Layout::TextField("assetName", assetName);
                                          Layout::ObjectField("cellPrefab", cellPrefab.Get());
                                      });
}

void RGUIRuntimeEntityEdtior::EventTriggerListenerGUI() {
    Panel<RGUIEventTriggerListener>(ComType::EventTriggerListener, eventTriggerListenerFoldout, "EventTriggerListener",
                                    EnabledRow);
}

void RGUIRuntimeEntityEdtior::UITweenerGUI() {
    // The component type is RGUITweener while the tag and title say UITweener. Most panels here
    // add RGUI to the tag to form the type, so searching for a type built that way would miss this
    // one.
    Panel<RGUITweener>(ComType::UITweener, tweenerFoldout, "UITweener", EnabledRow);
}

void RGUIRuntimeEntityEdtior::LoopScrollViewGUI() {
    Panel<RGUILoopScrollView>(
        ComType::LoopScrollView, loopScrollViewIsFoldout, "LoopScrollView", [](RGUILoopScrollView& component) {
            EnabledRow(component);
            // The same kind of cell source as in the list view delegate, two names and a prefab,
            // follows four scrolling values. The prefab must stay last in this list, since it is
            // the one read through Get.
            auto [isVertical, isPage, snapTweenTime, startSnapSpeed, cellAbName, cellAssetName, cellPrefab] =
                InfoOf(component, &RGUILoopScrollView::GetInspectorInfo);
            Layout::ToggleLeft("isVertical", isVertical);
            Layout::ToggleLeft("isPage", isPage);
            Layout::FloatField("snapTweenTime", snapTweenTime);
            Layout::FloatField("startSnapSpeed", startSnapSpeed);
            Layout::LabelField("cellAbName", cellAbName);
            Layout::LabelField("cellAssetName", cellAssetName);
            Layout::ObjectField("cellPrefab", cellPrefab.Get());
        });
}

void RGUIRuntimeEntityEdtior::UIJoystickGUI() {
    Panel<RGUIUIJoystick>(ComType::UIJoystick, uiJoystickIsFoldout, "UIJoystick", [](RGUIUIJoystick& component) {
        EnabledRow(component);
        // Nine values in the order the component supplies them, which is not the order of the
        // rows: mode is bound first but drawn second, after radius. Compare this list with
        // GetInspectorInfo and not with the rows below.
        auto [mode, isRotateBg, isAutoFade, radius, eventInterval, dynamicRange, dynamicRangeY, leftBorder,
              downBorder] = InfoOf(component, &RGUIUIJoystick::GetInspectorInfo);
        Layout::FloatField("radius", radius);
        Layout::EnumPopup("mode", mode);
        Layout::FloatField("eventInterval", eventInterval);
        Layout::ToggleLeft("rotateBg", isRotateBg);
        Layout::ToggleLeft("isAutoFade", isAutoFade);
        // Both range values are shown whichever mode is selected; no row in this panel depends on
        // another row's value.
        Layout::FloatField("dynamicRange", dynamicRange);
        Layout::FloatField("dynamicRangeY", dynamicRangeY);
        Layout::FloatField("leftBorder", leftBorder);
        Layout::FloatField("downBorder", downBorder);
    });
}

void RGUIRuntimeEntityEdtior::ClickManagerGUI() {
    Panel<RGUIClickManager>(ComType::ClickManager, clickManagerIsFoldout, "ClickManager", EnabledRow);
}

void RGUIRuntimeEntityEdtior::TextInputLimitCharGUI() {
    Panel<RGUITextInputLimitChar>(ComType::TextInputLimitChar, textInputLimitCharIsFoldout, "TextInputLimitChar",
                                  [](RGUITextInputLimitChar& component) {
                                      EnabledRow(component);
                                      const auto [maxCharacters] =
                                          InfoOf(component, &RGUITextInputLimitChar::GetInspectorInfo);
                                      Layout::IntField("maxCharacters", maxCharacters);
                                  });
}

void RGUIRuntimeEntityEdtior::ContentSizeFitterGUI() {
    Panel<RGUIContentSizeFitter>(ComType::ContentSizeFitter, contentSizeFitterIsFoldout, "ContentSizeFitter",
                                 [](RGUIContentSizeFitter& component) {
                                     EnabledRow(component);
                                     // The fits are two separate settings, one for each direction,
                                     // so each has its own popup and they may differ.
                                     auto [horizontalFit, verticalFit] =
                                         InfoOf(component, &RGUIContentSizeFitter::GetInspectorInfo);
                                     Layout::EnumPopup("horizontalFit", horizontalFit);
                                     Layout::EnumPopup("verticalFit", verticalFit);
                                 });
}

void RGUIRuntimeEntityEdtior::SafeAreaAdpaterGUI() {
    Panel<RGUISafeAreaAdpater>(ComType::SafeAreaAdpater, safeAreaAdpaterIsFoldout, "SafeAreaAdpater", EnabledRow);
}

void RGUIRuntimeEntityEdtior::AccordionGUI() {
    Panel<RGUIAccordion>(ComType::Accordion, accordionFoldout, "Accordion", [](RGUIAccordion& component) {
        EnabledRow(component);
        // Type is bound first and duration second, and the rows show them the other way round.
        // This is harmless, as each row uses the name and not the position.
        auto [transitionType, transitionDuration] = InfoOf(component, &RGUIAccordion::GetInspectorInfo);
        Layout::FloatField("transitionDuration", transitionDuration);
        Layout::EnumPopup("transitionType", transitionType);
    });
}

void RGUIRuntimeEntityEdtior::AccordionElementGUI() {
    Panel<RGUIAccordionElement>(
        ComType::AccordionElement, accordionElementFoldout, "AccordionElement", [](RGUIAccordionElement& component) {
            EnabledRow(component);
            // Matches the list in ToggleGUI except for contentNode, which sits between the two
            // node lists and the animator. Copying the toggle's eight names here would fail to
            // compile, because this structure has nine members.
            auto [interactable, isOn, graphicNode, groupNode, actives, deactives, contentNode, animator, stateName] =
                InfoOf(component, &RGUIAccordionElement::GetInspectorInfo);
            Layout::ToggleLeft("interactable", interactable);
            Layout::ToggleLeft("isOn", isOn);
            Layout::ObjectField("graphicNode", ObjectOfNode(graphicNode));
            Layout::ObjectField("groupNode", ObjectOfNode(groupNode));
            // The one row the toggle panel lacks. It goes through ObjectOfNode like the graphic
            // and group nodes above it.
            Layout::ObjectField("contentNode", ObjectOfNode(contentNode));
            Layout::ObjectField("animator", animator.Get());
            Layout::TextField("stateName", stateName);
            NodeListRows("activeNodes", actives);
            NodeListRows("deactiveNodes", deactives);
        });
}

void RGUIRuntimeEntityEdtior::FlowLayoutGroup2GUI() {
    Panel<RGUIFlowLayoutGroup2>(
        ComType::FlowLayoutGroup2, flowLayoutGroup2IsFoldout, "FlowLayoutGroup2", [](RGUIFlowLayoutGroup2& component) {
            EnabledRow(component);
            auto [spacing, rowAlignment, childAlignment, workingRowWidth, minRowWidth, rowPadding, padding] =
                InfoOf(component, &RGUIFlowLayoutGroup2::GetInspectorInfo);
            // Spacing is a vector here, as in the grid, with one part for each direction.
            Layout::Vector2Field("spacing", spacing);
            Layout::EnumPopup("rowAlignment", rowAlignment);
            Layout::EnumPopup("childAlignment", childAlignment);
            Layout::FloatField("workingRowWidth", workingRowWidth);
            Layout::FloatField("minRowWidth", minRowWidth);
        });
}

void RGUIRuntimeEntityEdtior::RadialLayoutGroupGUI() {
    Panel<RGUIRadialLayoutGroup>(ComType::RadialLayoutGroup, radialLayoutGroupIsFoldout, "RadialLayoutGroup",
                                 [](RGUIRadialLayoutGroup& component) {
                                     EnabledRow(component);
                                     // All four values go to FloatField, so the compiler can't
                                     // tell the three angles apart. Starting angle comes last,
                                     // after both limits.
                                     auto [distance, minAngle, maxAngle, startAngle] =
                                         InfoOf(component, &RGUIRadialLayoutGroup::GetInspectorInfo);
                                     Layout::FloatField("distance", distance);
                                     Layout::FloatField("minAngle", minAngle);
                                     Layout::FloatField("maxAngle", maxAngle);
                                     Layout::FloatField("startAngle", startAngle);
                                 });
}

void RGUIRuntimeEntityEdtior::DropDownGUI() {
    Panel<RGUIDropdown>(ComType::DropDown, dropdownIsFoldout, "DropDown", [](RGUIDropdown& component) {
        EnabledRow(component);
        auto [optionTexts, selected] = InfoOf(component, &RGUIDropdown::GetInspectorInfo);
        // The rows come from the shared helper, so this panel and the DropDownEx panel can't drift
        // apart in how they show the options.
        DropdownRows(optionTexts, selected);
    });
}

void RGUIRuntimeEntityEdtior::DropDownExGUI() {
    Panel<RGUIDropdownEx>(ComType::DropDownEx, dropdownExIsFoldout, "DropDownEx", [](RGUIDropdownEx& component) {
        EnabledRow(component);
        // The first two members match the plain dropdown's, which lets DropdownRows take them
        // unchanged. The two object lists follow, and each is drawn as a count with its entries
        // below it.
        auto [optionTexts, selected, activeGameObjects, inactiveGameObjects] =
            InfoOf(component, &RGUIDropdownEx::GetInspectorInfo);
        DropdownRows(optionTexts, selected);
        ObjectListRows("activeGameObjects", activeGameObjects);
        ObjectListRows("inactiveGameObjects", inactiveGameObjects);
    });
}

void RGUIRuntimeEntityEdtior::ScrollbarGUI() {
    Panel<RGUIScrollbar>(ComType::Scrollbar, scrollbarIsFoldout, "Scrollbar", [](RGUIScrollbar& component) {
        EnabledRow(component);
        auto [interactable, dir, handleRect, value, size, numOfSteps] =
            InfoOf(component, &RGUIScrollbar::GetInspectorInfo);
        Layout::ToggleLeft("interactable", interactable);
        Layout::EnumPopup("Direction", dir);
        // The scrollbar holds its handle in a form that Get can turn into something ObjectField
        // accepts, while the slider's handleRectNode needs ObjectOfNode.
        Layout::ObjectField("handleRect", handleRect.Get());
        // Only displayed, in contrast to the slider's value row: drawing this panel neither
        // corrects the scrollbar's value nor notifies its listeners.
        Layout::FloatField("value", value);
        Layout::FloatField("size", size);
        // The step count is converted because the row is a FloatField, so 5 steps are passed as
        // 5.0. A float holds whole numbers exactly up to 16,777,216, far beyond a usable number of
        // steps.
        Layout::FloatField("numOfSteps", static_cast<float>(numOfSteps));
    });
}

// The adapter's own information is just a reference to a canvas scaler, so the useful rows are
// read from that second component in a nested InfoOf call.
void RGUIRuntimeEntityEdtior::ResolutionAdapterGUI() {
    Panel<RGUIResolutionAdapter>(ComType::ResolutionAdapter, resolutionAdapterIsFoldout, "ResolutionAdapter",
                                 [](RGUIResolutionAdapter& component) {
                                     EnabledRow(component);
                                     const auto [scaler] = InfoOf(component, &RGUIResolutionAdapter::GetInspectorInfo);
                                     // Without a scaler the panel ends after the enabled row. The
                                     // test must come before the next line, which dereferences the
                                     // scaler.
                                     if (scaler) {
                                         // InfoOf takes the component by itself, hence the
                                         // dereference, and the getter must be the one of
                                         // RGUICanvasScaler and not of the adapter.
                                         auto [referenceResolution, matchWidthOrHeight] =
                                             InfoOf(*scaler, &RGUICanvasScaler::GetInspectorInfo);
                                         Layout::Vector2Field("referenceResolution", referenceResolution);
                                         Layout::FloatField("matchWidthOrHeight", matchWidthOrHeight);
                                     }
                                 });
}

void RGUIRuntimeEntityEdtior::ResolutionImageAdapterGUI() {
    Panel<RGUIResolutionImageAdapter>(ComType::ResolutionImageAdapter, resolutionImageAdapterIsFoldout,
                                      "ResolutionImageAdapter", [](RGUIResolutionImageAdapter& component) {
                                          EnabledRow(component);
                                          auto [rawimage, limit_scale] =
                                              InfoOf(component, &RGUIResolutionImageAdapter::GetInspectorInfo);
                                          Layout::ToggleLeft("limit_scale", limit_scale);
                                          // The label says "rawimage", but the row shows the
                                          // texture assigned to that image and not the image
                                          // component. The test comes first because reading the
                                          // texture needs an image; with none, the row is still
                                          // drawn and receives null.
                                          Layout::ObjectField("rawimage", rawimage ? rawimage->texture.Get() : nullptr);
                                      });
}

void RGUIRuntimeEntityEdtior::UIMouseClickGUI() {
    Panel<RGUIUIMouseClick>(ComType::UIMouseClick, uiMouseClickIsFoldout, "UIMouseClick", EnabledRow);
}

void RGUIRuntimeEntityEdtior::ClickSoundGUI() {
    Panel<RGUIClickSound>(ComType::ClickSound, clickSoundIsFoldout, "ClickSound", [](RGUIClickSound& component) {
        EnabledRow(component);
        // Both parts are strings, so swapping these names would compile and show the bundle under
        // the asset's label.
        auto [abName, assetName] = InfoOf(component, &RGUIClickSound::GetInspectorInfo);
        Layout::TextField("abName", abName);
        Layout::TextField("assetName", assetName);
    });
}

void RGUIRuntimeEntityEdtior::ClickableGUI() {
    Panel<RGUIClickable>(ComType::Clickable, clickableFoldout, "Clickable", [](RGUIClickable& component) {
        EnabledRow(component);
        // The single member is the owner's handle. It is shown under the label "Owner", so a
        // search for ownerTrans finds this code but not the text on screen.
        const auto [ownerTrans] = InfoOf(component, &RGUIClickable::GetInspectorInfo);
        Layout::ObjectField("Owner", ownerTrans.Get());
    });
}

void RGUIRuntimeEntityEdtior::ClickableObjectGUI() {
    Panel<RGUIClickableObject>(ComType::ClickableObject, clickableObjectFoldout, "ClickableObject", EnabledRow);
}

void RGUIRuntimeEntityEdtior::CircleLayoutGroupGUI() {
    Panel<RGUICircleLayoutGroup>(ComType::CircleLayoutGroup, circleLayoutGroupFoldout, "CircleLayoutGroup",
                                 [](RGUICircleLayoutGroup& component) {
                                     EnabledRow(component);
                                     // The flag keepRadLen and its number keepRadLenVal are
                                     // neighbours with similar names. Keep the flag first: a bool
                                     // and a number convert to each other silently, so a swap
                                     // might compile and show 1 or 0 in the number's row.
                                     auto [mode, radius, initAngle, keepRadLen, keepRadLenVal, sectorAngle,
                                           sectorAlignCenter, sectorClockwise] =
                                         InfoOf(component, &RGUICircleLayoutGroup::GetInspectorInfo);
                                     Layout::EnumPopup("mode", mode);
                                     Layout::FloatField("radius", radius);
                                     Layout::FloatField("initAngle", initAngle);
                                     Layout::Toggle("keepRadLen", keepRadLen);
                                     Layout::FloatField("keepRadLenVal", keepRadLenVal);
                                     // The sector rows are drawn whatever mode is selected, and
                                     // keepRadLenVal is drawn even when keepRadLen is off. A
                                     // number in this panel therefore doesn't show by itself that
                                     // the setting is in effect.
                                     Layout::FloatField("sectorAngle", sectorAngle);
                                     Layout::Toggle("sectorAlignCenter", sectorAlignCenter);
                                     Layout::Toggle("sectorClockwise", sectorClockwise);
                                 });
}

}  // namespace Lightfoot
