// The panels of the actors' components: motion and tweens, ghosts, followers, cameras, attachments, rendering,
// skins, cut-scenes and movement.

#include "base/format.h"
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
#include "client/actors/motion/rgui_rotation.h"
#include "client/actors/motion/rgui_tweens.h"
#include "client/actors/movement/rgui_movers.h"
#include "client/actors/projectiles/rgui_projectiles.h"
#include "client/actors/render/rgui_actor_render.h"
#include "client/actors/render/rgui_effect_control.h"
#include "client/actors/render/rgui_shadow_projector.h"
#include "client/actors/skin/rgui_change_skin.h"
#include "client/devtools/inspector/entity_panel_rows.h"
#include "client/rgui/controls/selectables/rgui_button.h"
#include "client/rgui/scene/animation/rgui_actor_anim_controller_settings.h"
#include "client/rgui/scene/utility/rgui_followers.h"
#include "engine/ui/canvas/canvas.h"

namespace Lightfoot {
namespace {

using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;
using Indent = RGUIRuntimeDebugWindow::EditorGUI;

}  // namespace

// Shows the pattern of the panels below: Panel is given the component type, its ComType, a foldout
// member that belongs to this panel alone, the title, and a callback that draws the rows. The
// callback captures nothing, so all it shows has to come from the component it is handed.
void RGUIRuntimeEntityEdtior::FloatTweenGUI() {
    Panel<RGUIFloatTween>(ComType::FloatTween, floatTweenFoldout, "FloatTween", [](RGUIFloatTween& component) {
        EnabledRow(component);
        // InfoOf calls the getter and returns its out parameters as a tuple, which is bound by
        // position and not by name. The names here must follow the parameter order of
        // GetInspectorInfo: two floats in the wrong order would still compile and merely show up
        // under each other's label.
        auto [distance, isHor, move_time, text_length_move] = InfoOf(component, &RGUIFloatTween::GetInspectorInfo);
        // FloatField draws a label and returns its argument, so there is no result worth keeping.
        Layout::FloatField("distance", distance);
        Layout::ToggleLeft("isHor", isHor);
        Layout::FloatField("move_time", move_time);
        Layout::FloatField("text_length_move", text_length_move);
    });
}

void RGUIRuntimeEntityEdtior::RotateFloatTweenGUI() {
    // EnabledRow itself serves as the callback, so this panel has that single row and asks the
    // component for no inspector values.
    Panel<RGUIRotateFloatTween>(ComType::RotateFloatTween, rotateFloatTweenFoldout, "RotateFloatTween", EnabledRow);
}

void RGUIRuntimeEntityEdtior::DelaySetDisactiveGUI() {
    Panel<RGUIDelaySetDisactive>(ComType::DelaySetDisactive, delaySetDisactiveFoldout, "DelaySetDisactive",
                                 [](RGUIDelaySetDisactive& component) {
                                     EnabledRow(component);
                                     // A getter with one out parameter still yields a tuple, hence
                                     // the brackets around a single name. Without them, delayTime
                                     // would be the tuple and would not convert to the float that
                                     // the row takes.
                                     const auto [delayTime] =
                                         InfoOf(component, &RGUIDelaySetDisactive::GetInspectorInfo);
                                     Layout::FloatField("delayTime", delayTime);
                                 });
}

void RGUIRuntimeEntityEdtior::SelfRotateGUI() {
    Panel<RGUISelfRotate>(ComType::SelfRotate, selfRotateIsFoldout, "SelfRotate", [](RGUISelfRotate& component) {
        EnabledRow(component);
        // All three values have the same role and are told apart by position alone, so the
        // compiler cannot notice a change in the getter's order.
        auto [x, y, z] = InfoOf(component, &RGUISelfRotate::GetInspectorInfo);
        Layout::FloatField("x", x);
        Layout::FloatField("y", y);
        Layout::FloatField("z", z);
    });
}

void RGUIRuntimeEntityEdtior::SkeletonGhostRendererGUI() {
    Panel<RGUISkeletonGhostRenderer>(ComType::SkeletonGhostRenderer, skeletonGhostRendererIsFoldout,
                                     "SkeletonGhostRenderer", [](RGUISkeletonGhostRenderer& component) {
                                         EnabledRow(component);
                                         // The value is fetched anew each time the callback runs,
                                         // so the row follows the component while the game is
                                         // running.
                                         const auto [fadeSpeed] =
                                             InfoOf(component, &RGUISkeletonGhostRenderer::GetInspectorInfo);
                                         Layout::FloatField("fadeSpeed", fadeSpeed);
                                     });
}

void RGUIRuntimeEntityEdtior::UIFollowDistanceGUI() {
    Panel<RGUIUIFollowDistance>(ComType::UIFollowDistance, uiFollowDistanceIsFoldout, "UIFollowDistance",
                                [](RGUIUIFollowDistance& component) {
                                    EnabledRow(component);
                                    // The tuple owns what the getter wrote: references are
                                    // stripped from the parameter types, so these are copies that
                                    // last until the callback returns.
                                    const auto [minDistance, maxDistance, fadeTime] =
                                        InfoOf(component, &RGUIUIFollowDistance::GetInspectorInfo);
                                    Layout::FloatField("minDistance", minDistance);
                                    Layout::FloatField("maxDistance", maxDistance);
                                    Layout::FloatField("fadeTime", fadeTime);
                                });
}

void RGUIRuntimeEntityEdtior::UIFollowTargetGUI() {
    Panel<RGUIUIFollowTarget>(
        ComType::UIFollowTarget, uiFollowTargetIsFoldout, "UIFollowTarget", [](RGUIUIFollowTarget& component) {
            EnabledRow(component);
            // The second value is bound as camera but shown as gameCamera; the label is free text
            // and has no part in the binding.
            auto [target, camera, canvas] = InfoOf(component, &RGUIUIFollowTarget::GetInspectorInfo);
            // Get turns the handle into the plain pointer that ObjectField takes. An unset target
            // still has its row, which then reads null, so a missing link is visible instead of
            // silently left out.
            Layout::ObjectField("target", target.Get());
            Layout::ObjectField("gameCamera", camera.Get());
            Layout::ObjectField("canvas", canvas.Get());
        });
}

void RGUIRuntimeEntityEdtior::CameraShakeGUI() {
    Panel<RGUICameraShake>(ComType::CameraShake, cameraShakeIsFoldout, "CameraShake", [](RGUICameraShake& component) {
        EnabledRow(component);
        // The getter delivers two parts: the list of cameras, which varies in length, and one
        // struct with the plain settings.
        const auto [cameras, values] = InfoOf(component, &RGUICameraShake::GetInspectorInfo);
        // The labels count from 0, so two cameras appear as Camera0 and Camera1. An empty list
        // adds no row, and the settings follow directly.
        for (size_t index = 0; index < cameras.size(); ++index) {
            Layout::ObjectField(Format("Camera{0}", index), cameras[index].Get());
        }
        // IntField draws a box that accepts typing, but its result is dropped here. The component
        // keeps its value, and the next pass passes that value in again.
        Layout::IntField("numberOfShakes", values.numberOfShakes);
        // A vector takes one row with three read-only cells instead of three rows.
        Layout::Vector3Field("shakeAmount", values.shakeAmount);
        Layout::Vector3Field("rotationAmount", values.rotationAmount);
        Layout::FloatField("distance", values.distance);
        Layout::FloatField("speed", values.speed);
        Layout::FloatField("decay", values.decay);
        Layout::FloatField("guiShakeModifier", values.guiShakeModifier);
        Layout::ToggleLeft("multiplyByTimeScale", values.multiplyByTimeScale);
    });
}

void RGUIRuntimeEntityEdtior::UICameraSnapshotF4GUI() {
    Panel<RGUIUICameraSnapshotF4>(ComType::UICameraSnapshotF4, cameraSnapshotF4IsFoldout, "UICameraSnapshotF4",
                                  [](RGUIUICameraSnapshotF4& component) {
                                      EnabledRow(component);
                                      // The order is radius, iteration, size, as the getter gives
                                      // them; the labels below are worded differently from the
                                      // bound names.
                                      const auto [radius, iteration, size] =
                                          InfoOf(component, &RGUIUICameraSnapshotF4::GetInspectorInfo);
                                      Layout::FloatField("gaussianMaxRadius", radius);
                                      Layout::IntField("iteration", iteration);
                                      // The size is an enum, so it goes through EnumPopup and not
                                      // through IntField like the iteration count above.
                                      Layout::EnumPopup("rtSise", size);
                                  });
}

void RGUIRuntimeEntityEdtior::CameraFollowGUI() {
    Panel<RGUICameraFollow>(ComType::CameraFollow, cameraFollowIsFoldout, "CameraFollow",
                            [](RGUICameraFollow& component) {
                                EnabledRow(component);
                                // The settings arrive as one struct and the focal point as a
                                // separate handle. Each setting is written out as a row of its
                                // own, so a member added to the struct does not appear here until
                                // it is given a row.
                                auto [settings, focal] = InfoOf(component, &RGUICameraFollow::GetInspectorInfo);
                                // Toggle returns the state after a click, and that result is
                                // dropped in these five rows. A click therefore does not reach the
                                // camera, and the next pass draws the component's own value again.
                                Layout::Toggle("isAllowRotation", settings.isAllowRotation);
                                Layout::Toggle("isAllowXRotation", settings.isAllowXRotation);
                                Layout::Toggle("isAllowYRotation", settings.isAllowYRotation);
                                Layout::Toggle("isAutoSmoothing", settings.isAutoSmoothing);
                                Layout::Toggle("isAllowZoom", settings.isAllowZoom);
                                Layout::FloatField("fieldOfView", settings.fieldOfView);
                                Layout::FloatField("smoothOffsetSpeed", settings.smoothOffsetSpeed);
                                Layout::FloatField("minPitchAngle", settings.minPitchAngle);
                                Layout::FloatField("maxPitchAngle", settings.maxPitchAngle);
                                Layout::FloatField("minYawAngle", settings.minYawAngle);
                                Layout::FloatField("maxYawAngle", settings.maxYawAngle);
                                Layout::FloatField("rotationSmoothing", settings.rotationSmoothing);
                                Layout::FloatField("minDistance", settings.minDistance);
                                Layout::FloatField("maxDistance", settings.maxDistance);
                                Layout::FloatField("zoomSmoothing", settings.zoomSmoothing);
                                Layout::FloatField("autoRotationAngle", settings.autoRotationAngle);
                                Layout::FloatField("autoRotationCD", settings.autoRotationCD);
                                Layout::FloatField("autoRotationSpeedX", settings.autoRotationSpeedX);
                                Layout::FloatField("autoRotationSpeedY", settings.autoRotationSpeedY);
                                Layout::FloatField("bestRotationX", settings.bestRotationX);
                                // From here on the values have several axes, and each takes one
                                // row with a cell for every axis.
                                Layout::Vector2Field("originAngle", settings.originAngle);
                                Layout::Vector2Field("rotationSensitivity", settings.rotationSensitivity);
                                Layout::Vector3Field("targetOffset", settings.targetOffset);
                                // A camera without a focal point shows null here.
                                Layout::ObjectField("focalPoint", focal.Get());
                            });
}

void RGUIRuntimeEntityEdtior::GameObjectAttachGUI() {
    Panel<RGUIGameObjecAttach>(
        ComType::GameObjectAttach, gameobjectAttachIsFoldout, "GameObjectAttach", [](RGUIGameObjecAttach& component) {
            EnabledRow(component);
            // Two strings come before the delay; exchanging the two names would compile, but would
            // put the asset under the bundle's label.
            auto [abNameStr, assetNameStr, delay] = InfoOf(component, &RGUIGameObjecAttach::GetInspectorInfo);
            // TextField returns the edited text as a new string. It is not written back, so the
            // component keeps the names it was set up with.
            Layout::TextField("abName", abNameStr);
            Layout::TextField("assetName", assetNameStr);
            Layout::FloatField("delay", delay);
        });
}

void RGUIRuntimeEntityEdtior::ActorAnimControllerGUI() {
    Panel<RGUIActorAnimController>(
        ComType::ActorAnimController, actorAnimControllerIsFoldout, "ActorAnimController",
        [](RGUIActorAnimController& component) {
            EnabledRow(component);
            // The getter fills named locals here instead of going through InfoOf. The setting is
            // held by a shared pointer, so it stays alive while its rows are drawn, even if the
            // component lets go of it.
            Handle<Animator> animator;
            std::shared_ptr<RGUIActorAnimControllerSetting> setting;
            component.GetInspectorInfo(animator, setting);
            Layout::ObjectField("Animator", animator.Get());
            // A label without a value, used as the heading for the rows that belong to the
            // setting.
            Layout::LabelField("AnimControllerSetting");
            // A controller without a setting has no table to show.
            Layout::ObjectField("OverrideController", setting ? setting->sourceController.Get() : nullptr);
            // Leaves only after the OverrideController row, so a controller without a setting
            // still gets that row, reading null. The loop below dereferences the setting and must
            // stay behind this test.
            if (!setting) {
                return;
            }
            // Each override adds four rows. They carry no index, so a clip row marks where the
            // next override begins; an empty table ends the panel after the controller row.
            for (const ActorAnimControllerSettingBase::OverrideClipItem& item : setting->overrideClipItems) {
                Layout::ObjectField("clip", item.clip.Get());
                // The bundle and asset names use the label form of the row, which cannot be typed
                // into.
                Layout::LabelField("overrideBundleName", item.overrideBundleName);
                Layout::LabelField("overrideAssetName", item.overrideAssetName);
                Layout::FloatField("length", item.length);
            }
        });
}

void RGUIRuntimeEntityEdtior::AttachObjectGUI() {
    Panel<RGUIAttachObject>(
        ComType::AttachObject, attachObjectIsFoldout, "AttachObject", [](RGUIAttachObject& component) {
            EnabledRow(component);
            // The attached object is a single handle, while the configurations form a list with
            // one entry for each Prof value set up.
            auto [attached, physiqueConfigs] = InfoOf(component, &RGUIAttachObject::GetInspectorInfo);
            Layout::ObjectField("attached", attached.Get());
            // Four rows for each entry, with the Prof row first, so that it tells to which entry
            // the three vectors below it belong.
            for (const PhysiqueConfig& config : physiqueConfigs) {
                Layout::IntField("Prof", config.Prof);
                Layout::Vector3Field("Position", config.Position);
                Layout::Vector3Field("Rotation", config.Rotation);
                Layout::Vector3Field("Scale", config.Scale);
            }
        });
}

void RGUIRuntimeEntityEdtior::ActorRenderGUI() {
    Panel<RGUIActorRender>(ComType::ActorRender, actorRenderIsFoldout, "ActorRender", [](RGUIActorRender& component) {
        EnabledRow(component);
        // Both results are dereferenced below without a test, so the getter has to set both. They
        // lead to lists that live outside the tuple; only the way to them is copied, not the
        // entries.
        auto [renderList, nodeArray] = InfoOf(component, &RGUIActorRender::GetInspectorInfo);
        Layout::LabelField("RenderList");
        // Each entry has five rows, and the Renderer row opens it. The materials are shown next to
        // the ids stored with them, so a material that reads null can still be told by its id.
        for (const RenderItem& item : *renderList) {
            Layout::ObjectField("Renderer", item.renderer.Get());
            Layout::ObjectField("pbrMaterial", item.pbrMaterial.Get());
            Layout::IntField("pbrMaterialID", item.pbrMaterialId);
            Layout::ObjectField("uiMaterial", item.uiMaterial.Get());
            Layout::IntField("uiMaterialId", item.uiMaterialId);
        }
        Layout::LabelField("NodeArray");
        // Empty slots are not skipped: a null handle has its row too, so the number of rows equals
        // the length of the array.
        for (const Handle<GameObject>& object : *nodeArray) {
            Layout::ObjectField("GameObject", object.Get());
        }
    });
}

void RGUIRuntimeEntityEdtior::AvatarAttachGUI() {
    Panel<RGUIAvatarAttach>(
        ComType::AvatarAttach, avatarAttachIsFoldout, "AvatarAttach", [](RGUIAvatarAttach& component) {
            EnabledRow(component);
            // A tuple of one again, here holding the whole list of avatars.
            auto [avatars] = InfoOf(component, &RGUIAvatarAttach::GetInspectorInfo);
            // Each entry closes with the avatar that its animator uses now, next to the bundle and
            // asset names it was requested by. If the animator is gone, both the first and the
            // last row of the entry read null, because the animator is only asked when there is
            // one.
            for (const RGUIAvatarAttach::Avatar& item : avatars) {
                Layout::ObjectField("Animator", item.animator.Get());
                Layout::IntField("animatorLinkID", item.animatorLinkID);
                Layout::LabelField("avatarBundle", item.avatarBundle);
                Layout::LabelField("avatarAsset", item.avatarAsset);
                // The avatar is the one that the attachment gave its animator.
                Layout::ObjectField("Avatar", item.animator ? item.animator->GetAvatar().Get() : nullptr);
            }
        });
}

void RGUIRuntimeEntityEdtior::ChangeSkinGUI() {
    Panel<RGUIChangeSkin>(ComType::ChangeSkin, changeSkinIsFoldout, "ChangeSkin", [](RGUIChangeSkin& component) {
        EnabledRow(component);
        // The ids and the bones are two separate lists and may differ in length, so each has its
        // own loop.
        auto [exposedTransformStrIds, allBones] = InfoOf(component, &RGUIChangeSkin::GetInspectorInfo);
        Layout::LabelField("exposedTransformStrIds:");
        for (const int32_t id : exposedTransformStrIds) {
            // The form without a label: the id is the whole row, under the heading above.
            Layout::IntField(id);
        }
        // Raised before the heading, so allBones and its entries all stand one level deeper than
        // the ids.
        ++Indent::indentLevel;
        Layout::LabelField("allBones:");
        for (const Handle<Transform>& bone : allBones) {
            Layout::ObjectField("i", bone.Get());
        }
        // Has to match the increment above. The level is shared state, so one that was not taken
        // back would shift each panel drawn afterwards, and again by one more level on every pass.
        --Indent::indentLevel;
    });
}

void RGUIRuntimeEntityEdtior::ActorAttachmentGUI() {
    Panel<RGUIActorAttachment>(
        ComType::ActorAttachment, actorAttachmentIsFoldout, "ActorAttachment", [](RGUIActorAttachment& component) {
            EnabledRow(component);
            // The first value is a plain number and the second a list of handles, one for each
            // attach point.
            auto [prof, attachPoints] = InfoOf(component, &RGUIActorAttachment::GetInspectorInfo);
            Layout::IntField("prof", prof);
            Layout::LabelField("attachPoints:");
            // The index becomes part of the label, so a missing point can be identified: if the
            // third one is unset, the row point2 reads null.
            for (size_t index = 0; index < attachPoints.size(); ++index) {
                Layout::ObjectField(Format("point{0}", index), attachPoints[index].Get());
            }
        });
}

void RGUIRuntimeEntityEdtior::EffectControlGUI() {
    Panel<RGUIEffectControl>(ComType::EffectControl, effectControlIsFoldout, "EffectControl",
                             [](RGUIEffectControl& component) {
                                 EnabledRow(component);
                                 // The single bound name stands for the whole settings struct, so
                                 // its members are reached through it and their order in the
                                 // struct does not matter here.
                                 const auto [settings] = InfoOf(component, &RGUIEffectControl::GetInspectorInfo);
                                 Layout::ToggleLeft("looping", settings.looping);
                                 Layout::ToggleLeft("noScalable", settings.noScalable);
                                 Layout::FloatField("delay", settings.delay);
                                 Layout::FloatField("duration", settings.duration);
                                 Layout::FloatField("fadeout", settings.fadeout);
                             });
}

void RGUIRuntimeEntityEdtior::UI3DModelGUI() {
    Panel<RGUIUI3DModel>(ComType::UI3DModel, ui3DModelIsFoldout, "UI3DModel", [](RGUIUI3DModel& component) {
        EnabledRow(component);
        // The sorting order comes first, then the clip flag. An int and a bool convert into each
        // other silently, so a swap would not be caught by the compiler.
        const auto [overrideSortingOrder, isSupportClip] = InfoOf(component, &RGUIUI3DModel::GetInspectorInfo);
        Layout::IntField("overrideSortingOrder", overrideSortingOrder);
        Layout::Toggle("isSupportClip", isSupportClip);
    });
}

void RGUIRuntimeEntityEdtior::FPSSamplerGUI() {
    Panel<RGUIFPSSampler>(ComType::FPSSampler, fpsSamplerIsFoldout, "FPSSampler", [](RGUIFPSSampler& component) {
        EnabledRow(component);
        // Two floats, told apart only by their place in the getter.
        auto [samplePeriod, thresholdDeltaTime] = InfoOf(component, &RGUIFPSSampler::GetInspectorInfo);
        Layout::FloatField("samplePeriod", samplePeriod);
        Layout::FloatField("thresholdDeltaTime", thresholdDeltaTime);
    });
}

void RGUIRuntimeEntityEdtior::ShadowProjectorGUI() {
    Panel<RGUIShadowProjector>(
        ComType::ShadowProjector, shadowProjectorIsFoldout, "ShadowProjector", [](RGUIShadowProjector& component) {
            EnabledRow(component);
            // The plain settings come in one struct, and the two object handles follow as separate
            // values.
            auto [settings, shadowCaster, shadowReceive] = InfoOf(component, &RGUIShadowProjector::GetInspectorInfo);
            Layout::FloatField("offSet", settings.offset);
            Layout::EnumPopup("rtDimensionSize", settings.rtDimensionSize);
            Layout::ToggleLeft("isUIProj", settings.isUIProjector);
            // Either end of the projection may be unset, and its row then reads null.
            Layout::ObjectField("shadowCaster", shadowCaster.Get());
            Layout::ObjectField("shadowReceive", shadowReceive.Get());
        });
}

void RGUIRuntimeEntityEdtior::CGControllerGUI() {
    Panel<RGUICGController>(
        ComType::CGController, cgControllerFoldout, "CGController", [](RGUICGController& component) {
            EnabledRow(component);
            // The button is a handle, while the other two lead to the lists and are dereferenced
            // below, so the getter must have set them.
            auto [skipButton, buttons, followers] = InfoOf(component, &RGUICGController::GetInspectorInfo);
            Layout::ObjectField("skinBtn", skipButton.Get());
            // The count has its own row, so an empty list is recognisable as 0 and not merely by
            // the lack of entries.
            Layout::IntField("operaBtns", static_cast<int>(buttons->size()));
            // Entries stand one level below their count. Nothing may leave the callback between
            // this line and the decrement after the loop.
            ++Indent::indentLevel;
            for (const RGUIButton* button : *buttons) {
                // The list holds plain pointers, so each is tested before its node is asked for; a
                // null entry reads null. The empty label leaves only the object's name on the row.
                Layout::ObjectField({}, button ? ObjectOfNode(button->GetNode()) : nullptr);
            }
            --Indent::indentLevel;
            // The level is back to that of the first count here, so the two count rows line up.
            Layout::IntField("roleEffcts", static_cast<int>(followers->size()));
            ++Indent::indentLevel;
            // Same shape as the loop over the buttons, including the null test, but the entries
            // are of another component type.
            for (const RGUIAttachTransform* follower : *followers) {
                Layout::ObjectField({}, follower ? ObjectOfNode(follower->GetNode()) : nullptr);
            }
            --Indent::indentLevel;
        });
}

void RGUIRuntimeEntityEdtior::LookAtConstraintGUI() {
    Panel<RGUILookAtConstraint>(ComType::LookAtConstraint, lookAtConstraintFoldout, "LookAtConstraint",
                                [](RGUILookAtConstraint& component) {
                                    EnabledRow(component);
                                    // The constraint reports nothing but the object it is aimed
                                    // at, which may be unset.
                                    const auto [target] = InfoOf(component, &RGUILookAtConstraint::GetInspectorInfo);
                                    Layout::ObjectField("target", target.Get());
                                });
}

void RGUIRuntimeEntityEdtior::MoveableObjectGUI() {
    // No rows beyond EnabledRow; a callback that draws more has to call EnabledRow itself, as the
    // others do.
    Panel<RGUIMoveableObject>(ComType::MoveableObject, moveableObjectFoldout, "MoveableObject", EnabledRow);
}

void RGUIRuntimeEntityEdtior::AvatarOffsetGUI() {
    Panel<RGUIAvatarOffset>(
        ComType::AvatarOffset, avatarOffsetFoldout, "AvatarOffset", [](RGUIAvatarOffset& component) {
            EnabledRow(component);
            // The position and the scale are vectors and go straight into their rows, while the
            // rotation has to be turned into three angles first.
            auto [localPosition, localRotation, localScale] = InfoOf(component, &RGUIAvatarOffset::GetInspectorInfo);
            Layout::Vector3Field("Position:", localPosition);
            // In degrees, each in [0, 360).
            Layout::Vector3Field("Rotation:", localRotation.EulerAngles());
            Layout::Vector3Field("Scale:", localScale);
        });
}

void RGUIRuntimeEntityEdtior::FightSceneObjGUI() {
    // Passing EnabledRow directly keeps this panel to that one row.
    Panel<RGUIFightSceneObj>(ComType::FightSceneObj, fightSceneObjFoldout, "FightSceneObj", EnabledRow);
}

void RGUIRuntimeEntityEdtior::UIFightSceneFollowGUI() {
    Panel<RGUIUIFightSceneFollow>(ComType::UIFightSceneFollow, uiFightSceneFollowFoldout, "UIFightSceneFollow",
                                  [](RGUIUIFightSceneFollow& component) {
                                      EnabledRow(component);
                                      // The same three values as in UIFollowTargetGUI, but from an
                                      // unrelated getter, so a change to one panel does not carry
                                      // over to the other.
                                      auto [target, camera, canvas] =
                                          InfoOf(component, &RGUIUIFightSceneFollow::GetInspectorInfo);
                                      Layout::ObjectField("target", target.Get());
                                      Layout::ObjectField("gameCamera", camera.Get());
                                      Layout::ObjectField("canvas", canvas.Get());
                                  });
}

void RGUIRuntimeEntityEdtior::UISceneCameraFollowGUI() {
    Panel<RGUIUISceneCameraFollow>(ComType::UISceneCameraFollow, uiSceneCameraFoldout, "UISceneCameraFollow",
                                   [](RGUIUISceneCameraFollow& component) {
                                       EnabledRow(component);
                                       // Nine values bound by position. The maximum comes before
                                       // the minimum for the distance, but after it for pitch and
                                       // yaw; all of these are drawn as floats, so tidying the
                                       // order on this side alone would mislabel rows without any
                                       // error.
                                       const auto [originAngle, rotationSensitivity, maxDistance, minDistance,
                                                   minPitchAngle, maxPitchAngle, minYawAngle, maxYawAngle,
                                                   rotationSmoothing] =
                                           InfoOf(component, &RGUIUISceneCameraFollow::GetInspectorInfo);
                                       // The rows follow the order of the binding, which makes the
                                       // two lists easy to compare when the getter changes.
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
}

}  // namespace Lightfoot
