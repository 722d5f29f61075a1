// The panels of the component types that come last in the drawing order: skeletons, follow and attach components,
// camera shake and snapshot, layouts, dropdowns and scrollbar, asset attachments, effects, particles and click
// components.

#include "client/actors/animation/rgui_actor_anim_controller.h"
#include "client/actors/attach/rgui_actor_attachment.h"
#include "client/actors/attach/rgui_game_objec_attach.h"
#include "client/actors/cameras/rgui_camera_follow.h"
#include "client/actors/cameras/rgui_camera_shake.h"
#include "client/actors/cameras/rgui_ui_camera_snapshot_f4.h"
#include "client/actors/cameras/rgui_ui_scene_camera_follow.h"
#include "client/actors/cutscenes/rgui_cg_controller.h"
#include "client/actors/ghosts/rgui_skeleton_ghost_renderer.h"
#include "client/actors/interface/rgui_ui_3d_model.h"
#include "client/actors/interface/rgui_ui_followers.h"
#include "client/actors/motion/rgui_tweens.h"
#include "client/actors/movement/rgui_movers.h"
#include "client/actors/projectiles/rgui_projectiles.h"
#include "client/actors/render/rgui_actor_render.h"
#include "client/actors/render/rgui_effect_control.h"
#include "client/actors/render/rgui_shadow_projector.h"
#include "client/actors/skin/rgui_change_skin.h"
#include "client/devtools/inspector/entity_panel_rows.h"
#include "client/devtools/inspector/rgui_runtime_particle_renderer_gui.h"
#include "client/particles/mesh/rgui_mesh_particle_renderer.h"
#include "client/particles/multi/rgui_mul_particle_renderer_cpu.h"
#include "client/rgui/controls/fields/rgui_dropdown.h"
#include "client/rgui/controls/fields/rgui_input_field.h"
#include "client/rgui/controls/input/rgui_click_feedback.h"
#include "client/rgui/controls/input/rgui_clickables.h"
#include "client/rgui/controls/input/rgui_joystick.h"
#include "client/rgui/controls/layout/rgui_adapters.h"
#include "client/rgui/controls/layout/rgui_circle_layout_groups.h"
#include "client/rgui/controls/layout/rgui_flow_layout_group.h"
#include "client/rgui/controls/layout/rgui_layout_element.h"
#include "client/rgui/controls/scrolling/rgui_accordion.h"
#include "client/rgui/controls/scrolling/rgui_loop_scroll_view.h"
#include "client/rgui/controls/selectables/rgui_button.h"
#include "client/rgui/controls/selectables/rgui_scrollbar.h"
#include "client/rgui/graphics/attach/rgui_material_attach.h"
#include "client/rgui/graphics/attach/rgui_mesh_attach.h"
#include "client/rgui/graphics/attach/rgui_sprite_attach.h"
#include "client/rgui/graphics/canvas/rgui_canvas_scaler.h"
#include "client/rgui/graphics/effects/rgui_effect.h"
#include "client/rgui/graphics/effects/rgui_skeleton_graphic.h"
#include "client/rgui/graphics/effects/rgui_srp_effect.h"
#include "client/rgui/graphics/graphic/rgui_block_polygon.h"
#include "client/rgui/graphics/graphic/rgui_srp_graphic.h"
#include "client/rgui/graphics/images/rgui_raw_image.h"
#include "client/rgui/graphics/text/modifiers/rgui_text_placement.h"
#include "client/rgui/scene/animation/rgui_actor_anim_controller_settings.h"
#include "client/rgui/scene/animation/rgui_animation.h"
#include "client/rgui/scene/animation/rgui_animator.h"
#include "client/rgui/scene/animation/rgui_animators.h"
#include "client/rgui/scene/animation/rgui_timeline.h"
#include "client/rgui/scene/utility/rgui_async_create_policy.h"
#include "client/rgui/scene/utility/rgui_followers.h"
#include "client/rgui/scene/utility/rgui_overlays.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/ui/canvas/canvas.h"

namespace Lightfoot {
namespace {

using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;
using Indent = RGUIRuntimeDebugWindow::EditorGUI;

/// The bits of a renderer's flag word in an effect that have a row, in this order.
constexpr std::array<std::pair<int, std::string_view>, 5> kRenderingFlagNames{
    {{1, "Quality"}, {2, "ScreenSize"}, {4, "QualityLod"}, {8, "ForceRenderingOff"}, {16, "ParticleSize"}}};

/// The rows of one renderer of an effect; the state and flag lists may be shorter than the renderer list.
void EffectRendererRows(const EffectLogic::RenderCullingItem& item, size_t index,
                        const std::vector<EffectLogic::MaterialActiveState>& states,
                        const std::vector<int>& renderingFlags) {
    // The renderer and its size come straight from the culling item, so these two rows need no
    // index check, unlike the state and flag rows below.
    Layout::ObjectField("Renderer", item.renderer.Get());
    Layout::FloatField("Renderer Size", item.size);
    // The state is found by the renderer's position in the list. With three renderers and two
    // states, index 2 shows the text null, so the row stays in place and a missing state can be
    // told from a real one.
    Layout::LabelField("MaterialActiveState", index < states.size() ? EnumName(states[index]) : std::string("null"));
    // Without a flag word there are no bits to name, so one null row replaces the number and all
    // name rows. The early return also keeps the element access below within range.
    if (index >= renderingFlags.size()) {
        Layout::LabelField("renderingFlags", "null");
        return;
    }
    const int flags = renderingFlags[index];
    // The whole number is shown before the names, so a bit that has no entry in the table is still
    // visible. A value of 33 gives the number 33 and then just Quality, because 32 has no name.
    Layout::IntField("renderingFlag", flags);
    // The bits are tested independently, so several names can follow one number. A value of 5 is 4
    // + 1 and gives Quality and then QualityLod, in table order; a value of 0 gives no name row.
    for (const auto& [bit, name] : kRenderingFlagNames) {
        if ((flags & bit) != 0) {
            Layout::LabelField("renderingFlag", name);
        }
    }
}

// Maps a load state to the text that the probe rows of SecondHalfGUI show. There is no default
// case, so compilers that check enum switches can report a newly added state. A value outside the
// three cases falls through to the empty text at the end.
std::string_view LoadStateName(AssetSlot::LoadState state) {
    switch (state) {
        case AssetSlot::LoadState::None:
            return "None";
        case AssetSlot::LoadState::Loading:
            return "Loading";
        case AssetSlot::LoadState::Loaded:
            return "Loaded";
    }
    return {};
}

// Shared by the DropDown and DropDownEx panels, so both show a selection in the same way. The
// index is drawn as a plain number as well as through the popup, and it is passed on without a
// range check; the number therefore shows exactly what the component holds.
void DropdownRows(const std::vector<std::string>& optionTexts, int selected) {
    Layout::IntField("selected", selected);
    Layout::Popup(selected, optionTexts);
}

// Draws the length under the label and then one unlabelled row per object. A list of three gives
// four rows, and an empty list gives just the label with 0. Entries are not filtered, so the
// number of object rows matches the count.
void ObjectListRows(std::string_view label, const std::vector<Handle<GameObject>>& objects) {
    Layout::IntField(label, static_cast<int>(objects.size()));
    for (const Handle<GameObject>& object : objects) {
        Layout::ObjectField({}, object.Get());
    }
}

}  // namespace

// Goes through the component types in a fixed sequence, so moving a call moves its panel. Each
// Panel call is independent of the others and has its own foldout field. The two particle
// renderers use Find and FoldoutPanel directly, because they draw module rows after the panel.
// Several panels repeat methods of the scene and particle panel files and use the same foldout
// fields, so their open state is shared with those methods.
void RGUIRuntimeEntityEdtior::SecondHalfGUI() {
    Panel<RGUISkeletonGraphic>(ComType::SkeletonGraphic, skeletonGraphicIsFoldout, "SkeletonGraphic",
                               [](RGUISkeletonGraphic& component) {
                                   EnabledRow(component);
                                   // Four names come in a row, the asset pair before the atlas
                                   // pair. They bind by position, so exchanging two of them would
                                   // still compile and show a bundle under an asset label.
                                   auto [bundleName, assetName, atlasBundleName, atlasAssetName, isSync] =
                                       InfoOf(component, &RGUISkeletonGraphic::GetInspectorInfo);
                                   Layout::TextField("bundleName", bundleName);
                                   Layout::TextField("assetName", assetName);
                                   Layout::TextField("atlasBundleName", atlasBundleName);
                                   Layout::TextField("atlasAssetName", atlasAssetName);
                                   Layout::ToggleLeft("isSync", isSync);
                               });

    Panel<RGUISkeletonGhostRenderer>(ComType::SkeletonGhostRenderer, skeletonGhostRendererIsFoldout,
                                     "SkeletonGhostRenderer", [](RGUISkeletonGhostRenderer& component) {
                                         EnabledRow(component);
                                         // A single value still needs the brackets, because InfoOf
                                         // returns a group of values even when it has one member.
                                         const auto [fadeSpeed] =
                                             InfoOf(component, &RGUISkeletonGhostRenderer::GetInspectorInfo);
                                         Layout::FloatField("fadeSpeed", fadeSpeed);
                                     });

    Panel<RGUIUIFollowDistance>(ComType::UIFollowDistance, uiFollowDistanceIsFoldout, "UIFollowDistance",
                                [](RGUIUIFollowDistance& component) {
                                    EnabledRow(component);
                                    // All three values are shown as floats, the two distances
                                    // first and the fade time last. Their labels are the only
                                    // thing that tells them apart, so binding order and row order
                                    // should be changed together.
                                    const auto [minDistance, maxDistance, fadeTime] =
                                        InfoOf(component, &RGUIUIFollowDistance::GetInspectorInfo);
                                    Layout::FloatField("minDistance", minDistance);
                                    Layout::FloatField("maxDistance", maxDistance);
                                    Layout::FloatField("fadeTime", fadeTime);
                                });

    Panel<RGUILoopScrollView>(
        ComType::LoopScrollView, loopScrollViewIsFoldout, "LoopScrollView", [](RGUILoopScrollView& component) {
            EnabledRow(component);
            // The seven values cover the scroll direction, paging, snapping and the source of the
            // cells. The two flags stand side by side and so do the two snap numbers, which makes
            // these pairs the easiest to exchange by mistake when the list is edited.
            auto [isVertical, isPage, snapTweenTime, startSnapSpeed, cellAbName, cellAssetName, cellPrefab] =
                InfoOf(component, &RGUILoopScrollView::GetInspectorInfo);
            Layout::ToggleLeft("isVertical", isVertical);
            Layout::ToggleLeft("isPage", isPage);
            Layout::FloatField("snapTweenTime", snapTweenTime);
            Layout::FloatField("startSnapSpeed", startSnapSpeed);
            // The bundle and asset names of the cell are drawn as labels, unlike the skeleton
            // panel, which uses text fields for such names.
            Layout::LabelField("cellAbName", cellAbName);
            Layout::LabelField("cellAssetName", cellAssetName);
            // The cell can be described by names and by a prefab object; all three rows are drawn
            // whichever of them is set, so an unset source shows up as an empty row instead of a
            // missing one.
            Layout::ObjectField("cellPrefab", cellPrefab.Get());
        });

    Panel<RGUIBlockPolygon>(ComType::UIBlockPolygon, blockPolygonIsFoldout, "BlockPolygon",
                            [](RGUIBlockPolygon& component) {
                                EnabledRow(component);
                                const auto [polygon] = InfoOf(component, &RGUIBlockPolygon::GetInspectorInfo);
                                // The label here is the name of the collider type, not of the
                                // bound variable.
                                Layout::ObjectField("PolygonCollider2D", polygon.Get());
                            });

    Panel<RGUILetterSpacing>(ComType::LetterSpacing, LetterSpacingIsFoldout, "LetterSpacing",
                             [](RGUILetterSpacing& component) {
                                 EnabledRow(component);
                                 // The spacing is read from the component on every run of this
                                 // callback; nothing is kept between two passes.
                                 const auto [spacing] = InfoOf(component, &RGUILetterSpacing::GetInspectorInfo);
                                 Layout::FloatField("spacing", spacing);
                             });

    Panel<RGUIUIFollowTarget>(
        ComType::UIFollowTarget, uiFollowTargetIsFoldout, "UIFollowTarget", [](RGUIUIFollowTarget& component) {
            EnabledRow(component);
            // The second value is shown under the label gameCamera. The UIFightSceneFollow panel
            // further down uses the same three labels in the same order, so the two kinds of
            // follower can be compared row by row.
            auto [target, camera, canvas] = InfoOf(component, &RGUIUIFollowTarget::GetInspectorInfo);
            Layout::ObjectField("target", target.Get());
            Layout::ObjectField("gameCamera", camera.Get());
            Layout::ObjectField("canvas", canvas.Get());
        });

    // Repeats the rows of UIAttachNameGUI and shares its foldout field, so opening the panel in
    // one place opens it in the other.
    Panel<RGUIUIAttachName>(ComType::UIAttachName, uiAttachNameIsFoldout, "UIAttachName",
                            [](RGUIUIAttachName& component) {
                                EnabledRow(component);
                                auto [target, parent] = InfoOf(component, &RGUIUIAttachName::GetInspectorInfo);
                                Layout::ObjectField("target", target.Get());
                                Layout::ObjectField("parent", parent.Get());
                            });

    Panel<RGUIAttachTransform>(
        ComType::AttachTransform, uiAttachTransformIsFoldout, "UIAttachTransform", [](RGUIAttachTransform& component) {
            EnabledRow(component);
            // The target is a handle and goes through Get(), while offset and rotation are plain
            // vectors that are passed on directly. UIAttachTransformGUI draws the same three rows.
            auto [target, offset, rotation] = InfoOf(component, &RGUIAttachTransform::GetInspectorInfo);
            Layout::ObjectField("target", target.Get());
            Layout::Vector3Field("offset", offset);
            Layout::Vector3Field("rotation", rotation);
        });

    Panel<RGUIUIJoystick>(ComType::UIJoystick, uiJoystickIsFoldout, "UIJoystick", [](RGUIUIJoystick& component) {
        EnabledRow(component);
        // The binding follows the order of GetInspectorInfo, while the rows below follow their
        // own: radius is fourth here but drawn first, and mode is first here but drawn second.
        // Reordering rows is harmless; reordering these names is not.
        auto [mode, isRotateBg, isAutoFade, radius, eventInterval, dynamicRange, dynamicRangeY, leftBorder,
              downBorder] = InfoOf(component, &RGUIUIJoystick::GetInspectorInfo);
        Layout::FloatField("radius", radius);
        Layout::EnumPopup("mode", mode);
        Layout::FloatField("eventInterval", eventInterval);
        Layout::ToggleLeft("rotateBg", isRotateBg);
        Layout::ToggleLeft("isAutoFade", isAutoFade);
        Layout::FloatField("dynamicRange", dynamicRange);
        Layout::FloatField("dynamicRangeY", dynamicRangeY);
        Layout::FloatField("leftBorder", leftBorder);
        Layout::FloatField("downBorder", downBorder);
    });

    // This panel has no rows of its own beyond the shared enabled row, so that function is passed
    // directly in place of a lambda.
    Panel<RGUIClickManager>(ComType::ClickManager, clickManagerIsFoldout, "ClickManager", EnabledRow);

    Panel<RGUITextInputLimitChar>(ComType::TextInputLimitChar, textInputLimitCharIsFoldout, "TextInputLimitChar",
                                  [](RGUITextInputLimitChar& component) {
                                      EnabledRow(component);
                                      // A single limit is unpacked and shown as it is; the current
                                      // length of the text is not part of this panel.
                                      const auto [maxCharacters] =
                                          InfoOf(component, &RGUITextInputLimitChar::GetInspectorInfo);
                                      Layout::IntField("maxCharacters", maxCharacters);
                                  });

    Panel<RGUICameraShake>(ComType::CameraShake, cameraShakeIsFoldout, "CameraShake", [](RGUICameraShake& component) {
        EnabledRow(component);
        // The result has two parts of different kinds: a list of cameras, which needs a loop, and
        // one structure with the shake settings, whose fields are read by name.
        const auto [cameras, values] = InfoOf(component, &RGUICameraShake::GetInspectorInfo);
        // The labels are numbered from zero, so two cameras appear as Camera0 and Camera1. The
        // number is the position in the component's list, and an empty list leaves just the
        // settings below.
        for (size_t index = 0; index < cameras.size(); ++index) {
            Layout::ObjectField(Format("Camera{0}", index), cameras[index].Get());
        }
        // The settings belong to the component and not to a single camera, so they are drawn once,
        // after the loop.
        Layout::IntField("numberOfShakes", values.numberOfShakes);
        Layout::Vector3Field("shakeAmount", values.shakeAmount);
        Layout::Vector3Field("rotationAmount", values.rotationAmount);
        Layout::FloatField("distance", values.distance);
        Layout::FloatField("speed", values.speed);
        Layout::FloatField("decay", values.decay);
        Layout::FloatField("guiShakeModifier", values.guiShakeModifier);
        Layout::ToggleLeft("multiplyByTimeScale", values.multiplyByTimeScale);
    });

    Panel<RGUIUICameraSnapshotF4>(ComType::UICameraSnapshotF4, cameraSnapshotF4IsFoldout, "UICameraSnapshotF4",
                                  [](RGUIUICameraSnapshotF4& component) {
                                      EnabledRow(component);
                                      // The short names gain their meaning from the labels: radius
                                      // is shown as gaussianMaxRadius and size as an enum, not as
                                      // a number of pixels.
                                      const auto [radius, iteration, size] =
                                          InfoOf(component, &RGUIUICameraSnapshotF4::GetInspectorInfo);
                                      Layout::FloatField("gaussianMaxRadius", radius);
                                      Layout::IntField("iteration", iteration);
                                      Layout::EnumPopup("rtSise", size);
                                  });

    Panel<RGUIReflectionProbeAttach>(ComType::ReflectionProbeAttach, reflectionProbeAttachIsFoldout,
                                     "ReflectionProbeAttach", [](RGUIReflectionProbeAttach& component) {
                                         EnabledRow(component);
                                         // GetInspectorInfo is named through the base class, as
                                         // are the item and state types below. InfoOf therefore
                                         // has to accept a member of a base together with the
                                         // derived component.
                                         auto [probeList] =
                                             InfoOf(component, &ReflectionProbeAttachBase::GetInspectorInfo);
                                         // Two levels are used: probe headings sit one level in
                                         // and their details two. The inner pair is opened and
                                         // closed within each pass of the loop, so the heading of
                                         // Probe1 lines up with that of Probe0.
                                         ++Indent::indentLevel;
                                         for (size_t index = 0; index < probeList.size(); ++index) {
                                             const ReflectionProbeAttachBase::LoadItem& item = probeList[index];
                                             // A heading without a value; its number is the
                                             // position in the list, which tells apart probes that
                                             // have the same bundle and asset names.
                                             Layout::LabelField(Format("Probe{0}", index));
                                             ++Indent::indentLevel;
                                             Layout::TextField("abName", item.abName);
                                             Layout::TextField("assetName", item.assetName);
                                             Layout::ObjectField("reflectionProbe", item.reflectionProbe.Get());
                                             // The state goes through LoadStateName, so it reads
                                             // as a word. It stands between the probe and the
                                             // texture, which helps to see whether a missing
                                             // texture is still being loaded.
                                             Layout::TextField("loadState", LoadStateName(item.loadState));
                                             // The texture row is drawn in every load state, so a
                                             // probe whose texture is not there yet still keeps
                                             // all five detail rows.
                                             Layout::ObjectField("texture", item.texture.Get());
                                             --Indent::indentLevel;
                                         }
                                         --Indent::indentLevel;
                                     });

    Panel<RGUIContentSizeFitter>(ComType::ContentSizeFitter, contentSizeFitterIsFoldout, "ContentSizeFitter",
                                 [](RGUIContentSizeFitter& component) {
                                     EnabledRow(component);
                                     // Horizontal comes before vertical in the binding and in the
                                     // rows. Both are drawn through the same kind of enum row, so
                                     // an exchange would be visible only as wrong values.
                                     auto [horizontalFit, verticalFit] =
                                         InfoOf(component, &RGUIContentSizeFitter::GetInspectorInfo);
                                     Layout::EnumPopup("horizontalFit", horizontalFit);
                                     Layout::EnumPopup("verticalFit", verticalFit);
                                 });

    // Just the enabled row is shown; the measures that the adapter works with do not appear in the
    // panel.
    Panel<RGUISafeAreaAdpater>(ComType::SafeAreaAdpater, safeAreaAdpaterIsFoldout, "SafeAreaAdpater", EnabledRow);

    Panel<RGUIAccordion>(ComType::Accordion, accordionFoldout, "Accordion", [](RGUIAccordion& component) {
        EnabledRow(component);
        // The rows are drawn in the reverse of the binding order: the duration comes first and the
        // type second.
        auto [transitionType, transitionDuration] = InfoOf(component, &RGUIAccordion::GetInspectorInfo);
        Layout::FloatField("transitionDuration", transitionDuration);
        Layout::EnumPopup("transitionType", transitionType);
    });

    Panel<RGUIAccordionElement>(
        ComType::AccordionElement, accordionElementFoldout, "AccordionElement", [](RGUIAccordionElement& component) {
            EnabledRow(component);
            // Nine values are unpacked by position. Three of them are single nodes and two are
            // node lists, and contentNode comes after the lists, so the nodes are not next to each
            // other here although their rows are.
            auto [interactable, isOn, graphicNode, groupNode, actives, deactives, contentNode, animator, stateName] =
                InfoOf(component, &RGUIAccordionElement::GetInspectorInfo);
            Layout::ToggleLeft("interactable", interactable);
            Layout::ToggleLeft("isOn", isOn);
            // The nodes are not engine objects themselves, so ObjectOfNode turns each one into the
            // object that the row can show.
            Layout::ObjectField("graphicNode", ObjectOfNode(graphicNode));
            Layout::ObjectField("groupNode", ObjectOfNode(groupNode));
            Layout::ObjectField("contentNode", ObjectOfNode(contentNode));
            Layout::ObjectField("animator", animator.Get());
            Layout::TextField("stateName", stateName);
            // The two lists are passed whole to NodeListRows, once for each label. The activeNodes
            // label takes the list bound as actives and the deactiveNodes label the one bound as
            // deactives.
            NodeListRows("activeNodes", actives);
            NodeListRows("deactiveNodes", deactives);
        });

    // PassPointerClickEventGUI draws the same panel with the same foldout field.
    Panel<RGUIPassPointerClickEvent>(ComType::PassPointerClickEvent, passPointerClickEventIsFoldout,
                                     "PassPointerClickEvent", EnabledRow);

    Panel<RGUIFlowLayoutGroup2>(
        ComType::FlowLayoutGroup2, flowLayoutGroup2IsFoldout, "FlowLayoutGroup2", [](RGUIFlowLayoutGroup2& component) {
            EnabledRow(component);
            auto [spacing, rowAlignment, childAlignment, workingRowWidth, minRowWidth, rowPadding, padding] =
                InfoOf(component, &RGUIFlowLayoutGroup2::GetInspectorInfo);
            // Spacing is a two-part vector and so takes one vector row, while the two row widths
            // are separate floats with a row each.
            Layout::Vector2Field("spacing", spacing);
            // Row alignment and child alignment are separate settings, shown as enum names. They
            // are neighbours in the binding too, so keep the pair in order when it is edited.
            Layout::EnumPopup("rowAlignment", rowAlignment);
            Layout::EnumPopup("childAlignment", childAlignment);
            Layout::FloatField("workingRowWidth", workingRowWidth);
            Layout::FloatField("minRowWidth", minRowWidth);
        });

    Panel<RGUIRadialLayoutGroup>(ComType::RadialLayoutGroup, radialLayoutGroupIsFoldout, "RadialLayoutGroup",
                                 [](RGUIRadialLayoutGroup& component) {
                                     EnabledRow(component);
                                     // The limits come before the start angle both in the binding
                                     // and in the rows. The panel shows the values as the
                                     // component holds them and does not check that minAngle is
                                     // below maxAngle.
                                     auto [distance, minAngle, maxAngle, startAngle] =
                                         InfoOf(component, &RGUIRadialLayoutGroup::GetInspectorInfo);
                                     Layout::FloatField("distance", distance);
                                     Layout::FloatField("minAngle", minAngle);
                                     Layout::FloatField("maxAngle", maxAngle);
                                     Layout::FloatField("startAngle", startAngle);
                                 });

    Panel<RGUIDropdown>(ComType::DropDown, dropdownIsFoldout, "DropDown", [](RGUIDropdown& component) {
        EnabledRow(component);
        auto [optionTexts, selected] = InfoOf(component, &RGUIDropdown::GetInspectorInfo);
        // The rows are left to DropdownRows, which the DropDownEx panel uses as well; a change to
        // the look of a selection belongs there and not in this callback.
        DropdownRows(optionTexts, selected);
    });

    Panel<RGUICameraFollow>(ComType::CameraFollow, cameraFollowIsFoldout, "CameraFollow",
                            [](RGUICameraFollow& component) {
                                EnabledRow(component);
                                // Most of the panel comes from one settings structure whose fields
                                // are read by name, so just the two outer names depend on
                                // position. A new setting needs a new row here but no change to
                                // this binding.
                                auto [settings, focal] = InfoOf(component, &RGUICameraFollow::GetInspectorInfo);
                                // The permission flags come first, so the reader can see which
                                // kinds of movement are allowed before reading the limits and
                                // speeds that apply to them.
                                Layout::Toggle("isAllowRotation", settings.isAllowRotation);
                                Layout::Toggle("isAllowXRotation", settings.isAllowXRotation);
                                Layout::Toggle("isAllowYRotation", settings.isAllowYRotation);
                                Layout::Toggle("isAutoSmoothing", settings.isAutoSmoothing);
                                Layout::Toggle("isAllowZoom", settings.isAllowZoom);
                                Layout::FloatField("fieldOfView", settings.fieldOfView);
                                Layout::FloatField("smoothOffsetSpeed", settings.smoothOffsetSpeed);
                                // The angles appear as pairs, minimum before maximum, for pitch
                                // and then for yaw. The UISceneCameraFollow panel has the same
                                // pairs, with capitalised labels.
                                Layout::FloatField("minPitchAngle", settings.minPitchAngle);
                                Layout::FloatField("maxPitchAngle", settings.maxPitchAngle);
                                Layout::FloatField("minYawAngle", settings.minYawAngle);
                                Layout::FloatField("maxYawAngle", settings.maxYawAngle);
                                Layout::FloatField("rotationSmoothing", settings.rotationSmoothing);
                                Layout::FloatField("minDistance", settings.minDistance);
                                Layout::FloatField("maxDistance", settings.maxDistance);
                                Layout::FloatField("zoomSmoothing", settings.zoomSmoothing);
                                // The rows of the automatic rotation are kept together, each with
                                // its prefix, so they are not mistaken for the manual rotation
                                // settings above.
                                Layout::FloatField("autoRotationAngle", settings.autoRotationAngle);
                                Layout::FloatField("autoRotationCD", settings.autoRotationCD);
                                Layout::FloatField("autoRotationSpeedX", settings.autoRotationSpeedX);
                                Layout::FloatField("autoRotationSpeedY", settings.autoRotationSpeedY);
                                Layout::FloatField("bestRotationX", settings.bestRotationX);
                                Layout::Vector2Field("originAngle", settings.originAngle);
                                Layout::Vector2Field("rotationSensitivity", settings.rotationSensitivity);
                                Layout::Vector3Field("targetOffset", settings.targetOffset);
                                // The focal point is not part of the settings structure; it
                                // arrives as a handle of its own and is drawn last.
                                Layout::ObjectField("focalPoint", focal.Get());
                            });

    Panel<RGUIDropdownEx>(ComType::DropDownEx, dropdownExIsFoldout, "DropDownEx", [](RGUIDropdownEx& component) {
        EnabledRow(component);
        // The first two values match those of the DropDown panel and go to the same helper. The
        // two object lists are the addition, and both have the same type, so ObjectListRows would
        // accept them in either order without an error.
        auto [optionTexts, selected, activeGameObjects, inactiveGameObjects] =
            InfoOf(component, &RGUIDropdownEx::GetInspectorInfo);
        DropdownRows(optionTexts, selected);
        ObjectListRows("activeGameObjects", activeGameObjects);
        ObjectListRows("inactiveGameObjects", inactiveGameObjects);
    });

    Panel<RGUIScrollbar>(ComType::Scrollbar, scrollbarIsFoldout, "Scrollbar", [](RGUIScrollbar& component) {
        EnabledRow(component);
        // The direction is bound as dir and shown under the label Direction. The value, the size
        // and the number of steps are neighbouring numbers, so their order here decides which
        // label each one gets.
        auto [interactable, dir, handleRect, value, size, numOfSteps] =
            InfoOf(component, &RGUIScrollbar::GetInspectorInfo);
        Layout::ToggleLeft("interactable", interactable);
        Layout::EnumPopup("Direction", dir);
        Layout::ObjectField("handleRect", handleRect.Get());
        Layout::FloatField("value", value);
        Layout::FloatField("size", size);
        // The step count is converted because it is drawn with the float row, like the value and
        // size above it; a count of 8 is passed as 8.0.
        Layout::FloatField("numOfSteps", static_cast<float>(numOfSteps));
    });

    // Repeats PreserveAnimatorOnDisableGUI, including the foldout field, so both show the same
    // open state.
    Panel<RGUIPreserveAnimatorOnDisable>(ComType::PreserveAnimatorOnDisable, preserveAnimatorIsFoldout,
                                         "PreserveAnimatorOnDisable", [](RGUIPreserveAnimatorOnDisable& component) {
                                             EnabledRow(component);
                                             const auto [animator] =
                                                 InfoOf(component, &RGUIPreserveAnimatorOnDisable::GetInspectorInfo);
                                             Layout::ObjectField("Animator", animator.Get());
                                         });

    Panel<RGUIGameObjecAttach>(
        ComType::GameObjectAttach, gameobjectAttachIsFoldout, "GameObjectAttach", [](RGUIGameObjecAttach& component) {
            EnabledRow(component);
            // The bindings end in Str while the labels do not; the labels match those of the probe
            // and click sound panels, which also name their sources abName and assetName.
            auto [abNameStr, assetNameStr, delay] = InfoOf(component, &RGUIGameObjecAttach::GetInspectorInfo);
            Layout::TextField("abName", abNameStr);
            Layout::TextField("assetName", assetNameStr);
            Layout::FloatField("delay", delay);
        });

    Panel<RGUIMeshAttach>(ComType::MeshAttach, meshAttachIsFoldout, "MeshAttach", [](RGUIMeshAttach& component) {
        EnabledRow(component);
        // The mesh list arrives as a pointer and the LOD method as a plain enum. The pointer is
        // used for the count and the loop without a null test, so it has to be valid even when
        // there are no meshes.
        auto [meshs, method] = InfoOf(component, &RGUIMeshAttach::GetInspectorInfo);
        Layout::EnumPopup("LodEnableMethod", method);
        Layout::IntField("MeshItems", static_cast<int>(meshs->size()));
        for (const MeshAttachBase::MeshItem& item : *meshs) {
            // The item's renderer may be missing, and the object is reached through it, so it is
            // tested before the call. A missing renderer gives an empty row and the ids below are
            // still drawn.
            Layout::ObjectField({}, item.renderer ? item.renderer->GetGameObject().Get() : nullptr);
            // The callback has no captures, so GuidStrIdGUI has to be callable without an editor
            // object. The base id comes first, followed by the ids of LOD 1 and LOD 2; the three
            // rows always appear together, so each item takes four rows.
            GuidStrIdGUI("guidStrId", item.guidStrId);
            GuidStrIdGUI("guidStrIdLod1", item.guidStrIdLod1);
            GuidStrIdGUI("guidStrIdLod2", item.guidStrIdLod2);
        }
    });

    Panel<RGUIResolutionAdapter>(ComType::ResolutionAdapter, resolutionAdapterIsFoldout, "ResolutionAdapter",
                                 [](RGUIResolutionAdapter& component) {
                                     EnabledRow(component);
                                     // The adapter itself yields just its canvas scaler; the
                                     // values of interest belong to that scaler and are fetched in
                                     // a second step.
                                     const auto [scaler] = InfoOf(component, &RGUIResolutionAdapter::GetInspectorInfo);
                                     // An adapter without a scaler shows nothing beyond its
                                     // enabled row. The test has to stay ahead of the inner InfoOf
                                     // call, which dereferences the scaler.
                                     if (scaler) {
                                         // The same helper is used on another component, here with
                                         // the member function of RGUICanvasScaler, so the rows
                                         // show the scaler's own current values and not a copy
                                         // held by the adapter.
                                         auto [referenceResolution, matchWidthOrHeight] =
                                             InfoOf(*scaler, &RGUICanvasScaler::GetInspectorInfo);
                                         Layout::Vector2Field("referenceResolution", referenceResolution);
                                         Layout::FloatField("matchWidthOrHeight", matchWidthOrHeight);
                                     }
                                 });

    Panel<RGUIMaterialAttach>(
        ComType::MaterialAttach, materialAttachIsFoldout, "MaterialAttach", [](RGUIMaterialAttach& component) {
            EnabledRow(component);
            auto [renderers, materials] = InfoOf(component, &RGUIMaterialAttach::GetInspectorInfo);
            // Renderers and materials are two separate lists joined by materialId. A renderer row
            // with id 2 is to be read together with the material row that also shows id 2,
            // whatever their positions are.
            for (const auto& item : *renderers) {
                // Every BeginHorizontal needs its EndHorizontal within the same pass of the loop.
                // Leaving the loop body early would put the rows of the next item on this line as
                // well.
                Layout::BeginHorizontal();
                Layout::ObjectField({}, item.renderer.Get());
                Layout::IntField("materialId", item.materialId);
                Layout::EndHorizontal();
            }
            for (const auto& item : *materials) {
                Layout::BeginHorizontal();
                Layout::ObjectField({}, item.material.Get());
                Layout::IntField("materialId", item.materialId);
                // Only the material lines have this third field, so they can be told from the
                // renderer lines even though neither list has a heading.
                Layout::ToggleLeft("isAutoEnable", item.isAutoEnable);
                Layout::EndHorizontal();
            }
        });

    Panel<RGUIActorAnimController>(
        ComType::ActorAnimController, actorAnimControllerIsFoldout, "ActorAnimController",
        [](RGUIActorAnimController& component) {
            EnabledRow(component);
            Handle<Animator> animator;
            std::shared_ptr<RGUIActorAnimControllerSetting> setting;
            // This component is asked directly and not through InfoOf: GetInspectorInfo fills the
            // two variables declared above. Both start out empty, so a value that the call leaves
            // alone is drawn as missing.
            component.GetInspectorInfo(animator, setting);
            Layout::ObjectField("Animator", animator.Get());
            Layout::LabelField("AnimControllerSetting");
            // A controller without a setting has no table to show.
            Layout::ObjectField("OverrideController", setting ? setting->sourceController.Get() : nullptr);
            // The return has to come before the loop, which reads the clip list through the
            // setting. The animator and the empty controller row are drawn by then, so a
            // controller without a setting still shows that it has none.
            if (!setting) {
                return;
            }
            // The local shared pointer keeps the setting alive while its clips are drawn. Each
            // clip takes four rows, starting with the clip object, which marks where one entry
            // ends and the next begins.
            for (const ActorAnimControllerSettingBase::OverrideClipItem& item : setting->overrideClipItems) {
                Layout::ObjectField("clip", item.clip.Get());
                Layout::LabelField("overrideBundleName", item.overrideBundleName);
                Layout::LabelField("overrideAssetName", item.overrideAssetName);
                Layout::FloatField("length", item.length);
            }
        });

    Panel<RGUISRPEffect>(ComType::SRPEffect, srpEffectIsFoldout, "SRPEffect", [](RGUISRPEffect& component) {
        EnabledRow(component);
        // The renderer list is a pointer, whereas the states and flags that go with it are used
        // directly as vectors. All three are matched by index, so sorting or filtering one of them
        // alone would attach states to the wrong renderer.
        auto [assetMask, cullingFlag, cullingNear, screenSizeCulling, cullingRendererList, materialActiveStates,
              renderingFlags] = InfoOf(component, &RGUISRPEffect::GetInspectorInfo);
        // These two values can hold several options at once, so they use the flags row; the
        // single-choice enums of other panels use EnumPopup.
        Layout::EnumFlagsField("AssetMaskFlag", assetMask);
        Layout::EnumFlagsField("CullingFlag", cullingFlag);
        Layout::FloatField("cullingNear", cullingNear);
        Layout::FloatField("screenSizeCulling", screenSizeCulling);
        // The renderer list decides how many entries are drawn. The index is passed along because
        // EffectRendererRows needs it to look into the other two lists, which it checks for
        // length; surplus states or flags are not shown.
        for (size_t index = 0; index < cullingRendererList->size(); ++index) {
            EffectRendererRows((*cullingRendererList)[index], index, materialActiveStates, renderingFlags);
        }
    });

    Panel<RGUIAttachObject>(
        ComType::AttachObject, attachObjectIsFoldout, "AttachObject", [](RGUIAttachObject& component) {
            EnabledRow(component);
            // The attached object is one handle and the configurations are a list. With nothing
            // attached the object row is empty, but the configurations are still listed.
            auto [attached, physiqueConfigs] = InfoOf(component, &RGUIAttachObject::GetInspectorInfo);
            Layout::ObjectField("attached", attached.Get());
            // The entries have no heading, so the Prof row marks the start of each one. Two
            // configurations give eight rows, Prof, Position, Rotation and Scale, twice over.
            for (const PhysiqueConfig& config : physiqueConfigs) {
                Layout::IntField("Prof", config.Prof);
                Layout::Vector3Field("Position", config.Position);
                Layout::Vector3Field("Rotation", config.Rotation);
                Layout::Vector3Field("Scale", config.Scale);
            }
        });

    Panel<RGUIActorRender>(ComType::ActorRender, actorRenderIsFoldout, "ActorRender", [](RGUIActorRender& component) {
        EnabledRow(component);
        // Both lists arrive as pointers and are read without a null test, so an actor with nothing
        // to render has to supply empty lists and not null ones.
        auto [renderList, nodeArray] = InfoOf(component, &RGUIActorRender::GetInspectorInfo);
        // The heading is drawn even when the list is empty, so an empty list can be told from a
        // panel that does not show the list at all. The same holds for NodeArray below.
        Layout::LabelField("RenderList");
        for (const RenderItem& item : *renderList) {
            Layout::ObjectField("Renderer", item.renderer.Get());
            // Each renderer is listed with two materials, one for PBR and one for the UI, each
            // followed by its own id. Keeping the id right after its material matters, because the
            // two id labels are nearly alike.
            Layout::ObjectField("pbrMaterial", item.pbrMaterial.Get());
            Layout::IntField("pbrMaterialID", item.pbrMaterialId);
            Layout::ObjectField("uiMaterial", item.uiMaterial.Get());
            Layout::IntField("uiMaterialId", item.uiMaterialId);
        }
        Layout::LabelField("NodeArray");
        for (const Handle<GameObject>& object : *nodeArray) {
            Layout::ObjectField("GameObject", object.Get());
        }
    });

    Panel<RGUIAvatarAttach>(
        ComType::AvatarAttach, avatarAttachIsFoldout, "AvatarAttach", [](RGUIAvatarAttach& component) {
            EnabledRow(component);
            // The avatar list is bound directly and not as a pointer, so the loop needs no
            // dereference, unlike the lists of the ActorRender panel just above.
            auto [avatars] = InfoOf(component, &RGUIAvatarAttach::GetInspectorInfo);
            for (const RGUIAvatarAttach::Avatar& item : avatars) {
                Layout::ObjectField("Animator", item.animator.Get());
                // The link id is shown next to the animator, and the bundle and asset names after
                // it, so one entry can be followed from its animator to the avatar that was asked
                // for and then to the one in place.
                Layout::IntField("animatorLinkID", item.animatorLinkID);
                Layout::LabelField("avatarBundle", item.avatarBundle);
                Layout::LabelField("avatarAsset", item.avatarAsset);
                // The avatar is the one that the attachment gave its animator.
                Layout::ObjectField("Avatar", item.animator ? item.animator->GetAvatar().Get() : nullptr);
            }
        });

    Panel<RGUIChangeSkin>(ComType::ChangeSkin, changeSkinIsFoldout, "ChangeSkin", [](RGUIChangeSkin& component) {
        EnabledRow(component);
        auto [exposedTransformStrIds, allBones] = InfoOf(component, &RGUIChangeSkin::GetInspectorInfo);
        Layout::LabelField("exposedTransformStrIds:");
        for (const int32_t id : exposedTransformStrIds) {
            // The ids are drawn without a label, so the heading above is what tells the reader
            // what these numbers are.
            Layout::IntField(id);
        }
        // The level is raised after the ids, so it affects the bone heading and the bones but not
        // the id rows. The decrement after the loop restores it for the panels that follow.
        ++Indent::indentLevel;
        Layout::LabelField("allBones:");
        for (const Handle<Transform>& bone : allBones) {
            // Every bone has the same label, so bones are told apart by the object shown and by
            // their order.
            Layout::ObjectField("i", bone.Get());
        }
        --Indent::indentLevel;
    });

    Panel<RGUIActorAttachment>(
        ComType::ActorAttachment, actorAttachmentIsFoldout, "ActorAttachment", [](RGUIActorAttachment& component) {
            EnabledRow(component);
            // The prof number is a single value and the attach points are a list, so the number is
            // drawn once before the list heading.
            auto [prof, attachPoints] = InfoOf(component, &RGUIActorAttachment::GetInspectorInfo);
            Layout::IntField("prof", prof);
            Layout::LabelField("attachPoints:");
            // An index loop is used because the label needs the position: three points appear as
            // point0, point1 and point2. A point whose handle is empty keeps its row, so the
            // numbers of the later points do not shift.
            for (size_t index = 0; index < attachPoints.size(); ++index) {
                Layout::ObjectField(Format("point{0}", index), attachPoints[index].Get());
            }
        });

    Panel<RGUIEffectControl>(ComType::EffectControl, effectControlIsFoldout, "EffectControl",
                             [](RGUIEffectControl& component) {
                                 EnabledRow(component);
                                 // The result is one structure, unpacked by a single name; its
                                 // fields are then read by name, so their order in the structure
                                 // does not matter here.
                                 const auto [settings] = InfoOf(component, &RGUIEffectControl::GetInspectorInfo);
                                 Layout::ToggleLeft("looping", settings.looping);
                                 Layout::ToggleLeft("noScalable", settings.noScalable);
                                 // The three times are drawn in the order in which they apply: the
                                 // wait, the running time and the fade at the end.
                                 Layout::FloatField("delay", settings.delay);
                                 Layout::FloatField("duration", settings.duration);
                                 Layout::FloatField("fadeout", settings.fadeout);
                             });

    Panel<RGUIUI3DModel>(ComType::UI3DModel, ui3DModelIsFoldout, "UI3DModel", [](RGUIUI3DModel& component) {
        EnabledRow(component);
        // A number and a flag are unpacked together. The number goes to an int row and the flag to
        // a toggle, so the sorting order is shown even when clipping is not supported.
        const auto [overrideSortingOrder, isSupportClip] = InfoOf(component, &RGUIUI3DModel::GetInspectorInfo);
        Layout::IntField("overrideSortingOrder", overrideSortingOrder);
        Layout::Toggle("isSupportClip", isSupportClip);
    });

    Panel<RGUISpriteAttach>(
        ComType::SpriteAttach, spriteAttachIsFoldout, "SpriteAttach", [](RGUISpriteAttach& component) {
            EnabledRow(component);
            // Asking for the sprite may make and keep its engine sprite.
            auto [bundleName, assetName, sprite] = InfoOf(component, &RGUISpriteAttach::GetInspectorInfo);
            // The names come before the sprite, so a row with names but no sprite tells that the
            // source is set while the sprite is not available.
            Layout::TextField("bundleName", bundleName);
            Layout::TextField("assetName", assetName);
            Layout::ObjectField("sprite", sprite.Get());
        });

    // Follows MeshParticleRendererGUI step for step and uses the same foldout field. It does not
    // use Panel, because the module rows are drawn after the foldout and not within its callback.
    if (const auto* particle = Find<RGUIMeshParticleRenderer>(ComType::MeshParticleRenderer)) {
        Layout::FoldoutPanel(meshParticleRendererIsFoldout.value, "MeshParticleRenderer",
                             [particle] { RGUIRuntimeMeshParticleRendererGUI::OnGUI(*particle); });
        // The check is needed because ModuleGUI stands outside the callback; without it the module
        // rows would stay visible under a closed panel.
        if (meshParticleRendererIsFoldout.value) {
            RGUIRuntimeMeshParticleRendererGUI::ModuleGUI(*particle);
        }
    }

    Panel<RGUIResolutionImageAdapter>(ComType::ResolutionImageAdapter, resolutionImageAdapterIsFoldout,
                                      "ResolutionImageAdapter", [](RGUIResolutionImageAdapter& component) {
                                          EnabledRow(component);
                                          // The image is a pointer or handle that may be empty,
                                          // while the flag is a plain value, so the flag can be
                                          // drawn without a test.
                                          auto [rawimage, limit_scale] =
                                              InfoOf(component, &RGUIResolutionImageAdapter::GetInspectorInfo);
                                          Layout::ToggleLeft("limit_scale", limit_scale);
                                          // The texture is read through the image, so the image is
                                          // tested first. A missing image and an image without a
                                          // texture both give an empty row.
                                          Layout::ObjectField("rawimage", rawimage ? rawimage->texture.Get() : nullptr);
                                      });

    // The mouse click component offers no values to this panel, so the shared enabled row is all
    // it draws.
    Panel<RGUIUIMouseClick>(ComType::UIMouseClick, uiMouseClickIsFoldout, "UIMouseClick", EnabledRow);

    Panel<RGUIFPSSampler>(ComType::FPSSampler, fpsSamplerIsFoldout, "FPSSampler", [](RGUIFPSSampler& component) {
        EnabledRow(component);
        // The sampling period and the threshold are both numbers and bind by position; the rows
        // keep the same order. The measured frame rate itself is not shown here.
        auto [samplePeriod, thresholdDeltaTime] = InfoOf(component, &RGUIFPSSampler::GetInspectorInfo);
        Layout::FloatField("samplePeriod", samplePeriod);
        Layout::FloatField("thresholdDeltaTime", thresholdDeltaTime);
    });

    Panel<RGUIShadowProjector>(
        ComType::ShadowProjector, shadowProjectorIsFoldout, "ShadowProjector", [](RGUIShadowProjector& component) {
            EnabledRow(component);
            // The projector's options come as one structure, while caster and receiver are
            // separate handles. The labels offSet and isUIProj differ slightly from the field
            // names, so search for both spellings when a field is renamed.
            auto [settings, shadowCaster, shadowReceive] = InfoOf(component, &RGUIShadowProjector::GetInspectorInfo);
            Layout::FloatField("offSet", settings.offset);
            Layout::EnumPopup("rtDimensionSize", settings.rtDimensionSize);
            Layout::ToggleLeft("isUIProj", settings.isUIProjector);
            Layout::ObjectField("shadowCaster", shadowCaster.Get());
            Layout::ObjectField("shadowReceive", shadowReceive.Get());
        });

    // AnimatorEventDispatcherGUI draws this panel as well, from the same foldout field.
    Panel<RGUIAnimatorEventDispatcher>(ComType::AnimatorEventDispatcher, animatorEventDispatcherIsFoldout,
                                       "AnimatorEventDispatcher", EnabledRow);

    // Has the same rows as AnimationAttachGUI, so a change to the animation, clip or renderer rows
    // has to be made in both places.
    Panel<RGUIAnimationAttach>(ComType::AnimationAttach, animationAttachIsFoldout, "AnimationAttach",
                               [](RGUIAnimationAttach& component) {
                                   EnabledRow(component);
                                   auto [animations] = InfoOf(component, &RGUIAnimationAttach::GetInspectorInfo);
                                   ++Indent::indentLevel;
                                   for (const AnimationAttachBase::AnimationItem& item : *animations) {
                                       Layout::ObjectField("animation", item.animation.Get());
                                       Layout::TextField("defaultName", item.defaultName.value_or(std::string()));
                                       // The second level covers the clips and the renderers of
                                       // one animation and is closed before the next animation
                                       // starts. Two animations therefore line up with each other,
                                       // each with its own details below it.
                                       ++Indent::indentLevel;
                                       for (const AnimationAttachBase::AnimationClipItem& clip : item.clips) {
                                           Layout::IntField("guidStrId", clip.guidStrId);
                                           Layout::IntField("nameStrId", clip.nameStrId);
                                       }
                                       for (const Handle<Renderer>& renderer : item.renderers) {
                                           Layout::ObjectField("renderer", renderer.Get());
                                       }
                                       --Indent::indentLevel;
                                   }
                                   --Indent::indentLevel;
                               });

    Panel<RGUIClickSound>(ComType::ClickSound, clickSoundIsFoldout, "ClickSound", [](RGUIClickSound& component) {
        EnabledRow(component);
        // Two names are unpacked, the bundle first. Both are text, so nothing but this order keeps
        // them under the right label.
        auto [abName, assetName] = InfoOf(component, &RGUIClickSound::GetInspectorInfo);
        Layout::TextField("abName", abName);
        Layout::TextField("assetName", assetName);
    });

    Panel<RGUITimelineAssetAttach>(ComType::TimelineAssetAttach, timelineAssetAttachFoldout, "TimelineAssetAttach",
                                   [](RGUITimelineAssetAttach& component) {
                                       EnabledRow(component);
                                       // The first value is an id and the other two are pointers
                                       // to lists, which have to be valid because their sizes are
                                       // read at once. TimelineAssetAttachGUI draws the same rows
                                       // from the same call.
                                       auto [playableAssetGuidStrId, tracks, bindingObjects] =
                                           InfoOf(component, &RGUITimelineAssetAttach::GetInspectorInfo);
                                       Layout::IntField("playableAssetGuidStrId", playableAssetGuidStrId);
                                       Layout::IntField("tracks", static_cast<int>(tracks->size()));
                                       ++Indent::indentLevel;
                                       for (const TimelineAssetAttachBase::TrackItem& track : *tracks) {
                                           Layout::EnumPopup("trackType", track.trackType);
                                           // A track without assets shows just its type row; the
                                           // next type row then follows directly.
                                           for (const int id : track.assetGuidStrIds) {
                                               Layout::IntField("guidStrId", id);
                                           }
                                       }
                                       --Indent::indentLevel;
                                       Layout::IntField("bingdingObjects", static_cast<int>(bindingObjects->size()));
                                       ++Indent::indentLevel;
                                       for (const Handle<Object>& object : *bindingObjects) {
                                           Layout::ObjectField({}, object.Get());
                                       }
                                       --Indent::indentLevel;
                                   });

    Panel<RGUICGController>(
        ComType::CGController, cgControllerFoldout, "CGController", [](RGUICGController& component) {
            EnabledRow(component);
            // The skip button is a handle of its own, and the other buttons and the followers are
            // pointers to lists. The skip button is not counted in the number shown for the button
            // list.
            auto [skipButton, buttons, followers] = InfoOf(component, &RGUICGController::GetInspectorInfo);
            Layout::ObjectField("skinBtn", skipButton.Get());
            Layout::IntField("operaBtns", static_cast<int>(buttons->size()));
            ++Indent::indentLevel;
            for (const RGUIButton* button : *buttons) {
                // The list holds raw pointers that may be null, so each one is tested before its
                // node is read. The count above includes null entries: three buttons with one null
                // show 3 and three rows, one of them empty.
                Layout::ObjectField({}, button ? ObjectOfNode(button->GetNode()) : nullptr);
            }
            --Indent::indentLevel;
            Layout::IntField("roleEffcts", static_cast<int>(followers->size()));
            ++Indent::indentLevel;
            for (const RGUIAttachTransform* follower : *followers) {
                // Followers get the same null test as the buttons. They are components, not engine
                // objects, so the row shows the object of the node that each one belongs to.
                Layout::ObjectField({}, follower ? ObjectOfNode(follower->GetNode()) : nullptr);
            }
            --Indent::indentLevel;
        });

    Panel<RGUIShapeMeshAttach>(ComType::ShapeMeshAttach, shapeMeshAttachFoldout, "ShapeMeshAttach",
                               [](RGUIShapeMeshAttach& component) {
                                   EnabledRow(component);
                                   // A single list pointer is unpacked. It is dereferenced
                                   // directly in the loop, and no count is drawn, so an empty list
                                   // leaves just the enabled row.
                                   auto [meshs] = InfoOf(component, &RGUIShapeMeshAttach::GetInspectorInfo);
                                   for (const ShapeMeshAttachBase::ShapeMeshItem& item : *meshs) {
                                       // Each item pairs a particle system with the id of its mesh
                                       // data, in two rows. An item whose particle system is gone
                                       // still shows its id, which helps to find the entry it came
                                       // from.
                                       Layout::ObjectField("particleSystem", item.particleSystem.Get());
                                       Layout::IntField("guidStrId", item.guidStrId);
                                   }
                               });

    Panel<RGUIEffect>(ComType::UIEffect, uiEffectFoldout, "UIEffect", [](RGUIEffect& component) {
        EnabledRow(component);
        // Five flags follow one another between the material and the two order numbers. They would
        // all accept each other's place without an error, so this list has to be compared with
        // GetInspectorInfo whenever either changes.
        auto [color, mat, raycastTarget, maskable, maskStencilable, isIgnoreTimeScale, needOffZTest, orderOffset,
              overrideSortingOrder] = InfoOf(component, &RGUIEffect::GetInspectorInfo);
        // The material is second in the binding but drawn first, ahead of the colour; this has no
        // effect on the values.
        Layout::ObjectField("material", mat.Get());
        Layout::ColorField("color", color);
        Layout::ToggleLeft("raycastTarget", raycastTarget);
        Layout::ToggleLeft("maskable", maskable);
        Layout::ToggleLeft("maskStencilable", maskStencilable);
        Layout::ToggleLeft("isIgnoreTimeScale", isIgnoreTimeScale);
        Layout::ToggleLeft("needOffZTest", needOffZTest);
        // The offset and the overriding order are separate numbers and both are shown as stored.
        // The panel does not work out a resulting order from them.
        Layout::IntField("orderOffset", orderOffset);
        Layout::IntField("overrideSortingOrder", overrideSortingOrder);
    });

    Panel<RGUISrpGraphic>(ComType::SrpGraphic, srpGrphicFoldout, "SrpGraphic", [](RGUISrpGraphic& component) {
        EnabledRow(component);
        // The source object and the texture are separate handles, so one can be empty while the
        // other is set, and each keeps its own row.
        auto [sourceGrphicObj, texture] = InfoOf(component, &RGUISrpGraphic::GetInspectorInfo);
        Layout::ObjectField("sourceGrphicObj", sourceGrphicObj.Get());
        Layout::ObjectField("texture", texture.Get());
    });

    Panel<RGUILookAtConstraint>(ComType::LookAtConstraint, lookAtConstraintFoldout, "LookAtConstraint",
                                [](RGUILookAtConstraint& component) {
                                    EnabledRow(component);
                                    // The constraint shows just its target; an unset target gives
                                    // an empty row, not a missing one.
                                    const auto [target] = InfoOf(component, &RGUILookAtConstraint::GetInspectorInfo);
                                    Layout::ObjectField("target", target.Get());
                                });

    // Nothing beyond the enabled row is drawn, so the movement of the object has to be read from
    // its transform panel.
    Panel<RGUIMoveableObject>(ComType::MoveableObject, moveableObjectFoldout, "MoveableObject", EnabledRow);

    Panel<RGUIAvatarOffset>(
        ComType::AvatarOffset, avatarOffsetFoldout, "AvatarOffset", [](RGUIAvatarOffset& component) {
            EnabledRow(component);
            // The three parts are local to the parent. Position and scale are vectors and can be
            // drawn as they are, while the rotation has to be converted to angles first.
            auto [localPosition, localRotation, localScale] = InfoOf(component, &RGUIAvatarOffset::GetInspectorInfo);
            Layout::Vector3Field("Position:", localPosition);
            // In degrees, each in [0, 360).
            Layout::Vector3Field("Rotation:", localRotation.EulerAngles());
            Layout::Vector3Field("Scale:", localScale);
        });

    Panel<RGUIFightSceneObj>(ComType::FightSceneObj, fightSceneObjFoldout, "FightSceneObj", EnabledRow);

    // Repeats AsyncCreatePolicyGUI with the same foldout field and the same three rows.
    Panel<RGUIAsyncCreatePolicy>(
        ComType::AsyncCreatePolicy, asyncCreateFoldout, "AsyncCreatePolicy", [](RGUIAsyncCreatePolicy& component) {
            EnabledRow(component);
            auto [createSpeedType, apperType, fadeInTime] = InfoOf(component, &RGUIAsyncCreatePolicy::GetInspectorInfo);
            Layout::EnumPopup("createSpeedType", createSpeedType);
            Layout::EnumPopup("apperType", apperType);
            Layout::FloatField("fadeInTime", fadeInTime);
        });

    Panel<RGUIUIFightSceneFollow>(ComType::UIFightSceneFollow, uiFightSceneFollowFoldout, "UIFightSceneFollow",
                                  [](RGUIUIFightSceneFollow& component) {
                                      EnabledRow(component);
                                      // The same three values as in the UIFollowTarget panel, here
                                      // read from another component type with a foldout field of
                                      // its own, so both panels can be open at once.
                                      auto [target, camera, canvas] =
                                          InfoOf(component, &RGUIUIFightSceneFollow::GetInspectorInfo);
                                      Layout::ObjectField("target", target.Get());
                                      Layout::ObjectField("gameCamera", camera.Get());
                                      Layout::ObjectField("canvas", canvas.Get());
                                  });

    Panel<RGUIUISceneCameraFollow>(ComType::UISceneCameraFollow, uiSceneCameraFoldout, "UISceneCameraFollow",
                                   [](RGUIUISceneCameraFollow& component) {
                                       EnabledRow(component);
                                       // The distances come with the maximum first, but the pitch
                                       // and yaw limits with the minimum first. The camera follow
                                       // panel lists its distances the other way round, so its
                                       // rows cannot be copied here without checking the order.
                                       const auto [originAngle, rotationSensitivity, maxDistance, minDistance,
                                                   minPitchAngle, maxPitchAngle, minYawAngle, maxYawAngle,
                                                   rotationSmoothing] =
                                           InfoOf(component, &RGUIUISceneCameraFollow::GetInspectorInfo);
                                       Layout::Vector2Field("OriginAngle", originAngle);
                                       Layout::Vector2Field("RotationSensitivity", rotationSensitivity);
                                       Layout::FloatField("MaxDistance", maxDistance);
                                       Layout::FloatField("MinDistance", minDistance);
                                       Layout::FloatField("MinPitchAngle", minPitchAngle);
                                       Layout::FloatField("MaxPitchAngle", maxPitchAngle);
                                       Layout::FloatField("MinYawAngle", minYawAngle);
                                       Layout::FloatField("MaxYawAngle", maxYawAngle);
                                       Layout::FloatField("RotationSmoothing", rotationSmoothing);
                                   });

    Panel<RGUIClickable>(ComType::Clickable, clickableFoldout, "Clickable", [](RGUIClickable& component) {
        EnabledRow(component);
        // The owner is a transform handle and the label is Owner; the clickable has no other value
        // in this panel.
        const auto [ownerTrans] = InfoOf(component, &RGUIClickable::GetInspectorInfo);
        Layout::ObjectField("Owner", ownerTrans.Get());
    });

    // A type of its own with its own foldout field, separate from the Clickable panel above,
    // although the titles are close.
    Panel<RGUIClickableObject>(ComType::ClickableObject, clickableObjectFoldout, "ClickableObject", EnabledRow);

    Panel<RGUICircleLayoutGroup>(ComType::CircleLayoutGroup, circleLayoutGroupFoldout, "CircleLayoutGroup",
                                 [](RGUICircleLayoutGroup& component) {
                                     EnabledRow(component);
                                     // The eight values are unpacked by position and drawn in the
                                     // same order. Flags and numbers alternate in part, so a shift
                                     // by one place would mix types, but an exchange of radius and
                                     // initAngle would pass unnoticed.
                                     auto [mode, radius, initAngle, keepRadLen, keepRadLenVal, sectorAngle,
                                           sectorAlignCenter, sectorClockwise] =
                                         InfoOf(component, &RGUICircleLayoutGroup::GetInspectorInfo);
                                     Layout::EnumPopup("mode", mode);
                                     Layout::FloatField("radius", radius);
                                     Layout::FloatField("initAngle", initAngle);
                                     // The flag is drawn directly above the value that shares its
                                     // name, so the two can be read together. The value is shown
                                     // even when the flag is off.
                                     Layout::Toggle("keepRadLen", keepRadLen);
                                     Layout::FloatField("keepRadLenVal", keepRadLenVal);
                                     Layout::FloatField("sectorAngle", sectorAngle);
                                     Layout::Toggle("sectorAlignCenter", sectorAlignCenter);
                                     Layout::Toggle("sectorClockwise", sectorClockwise);
                                 });

    // Matches MulParticleRendererCPUGUI and uses the same foldout field. As with the mesh particle
    // renderer, the pointer from Find is tested first, and the callback captures that pointer by
    // value.
    if (const auto* particles = Find<RGUIMulParticleRendererCPU>(ComType::MulParticleRendererCPU)) {
        Layout::FoldoutPanel(mulParticleRendererCPUIsFoldout.value, "MulParticleRendererCPU",
                             [particles] { RGUIRuntimeMulParticleRendererGUI::OnGUI(*particles); });
        // The module rows follow the panel only while it is open, under the same rule as for the
        // mesh renderer. This is the last step of the method, so these rows end the sequence.
        if (mulParticleRendererCPUIsFoldout.value) {
            RGUIRuntimeMulParticleRendererGUI::ModuleGUI(*particles);
        }
    }
}

}  // namespace Lightfoot
