#pragma once

#include "client/devtools/inspector/rgui_runtime_debug_window.h"
#include "client/rgui/core/com_type.h"
#include "client/rgui/core/nodes/rgui_entity.h"

namespace Lightfoot {

class RGUICom;
class RGUIEntity;
class RGUINode;

/// Shows one RGUI object in depth inside the inspector: its entity record, its node and one foldable panel for every
/// RGUI component it carries, in a fixed order that is also how a component type finds its panel. It reads the model
/// through each component's GetInspectorInfo, and writes in three places only: the text of a text component, the
/// value of a slider and the node panel's "Refresh". The fold states belong to the panels, not to the object, and
/// live as long as the editor. Main thread only, inside the window's pass.
class RGUIRuntimeEntityEdtior {
public:
    using SavedBool = RGUIRuntimeDebugWindow::SavedBool;

    /// Stores the entity and opens the kit's gate, so that the entity rows outside any header draw.
    void Init(RGUIEntity& value);
    void OnInspectorGUI();

    /// One row: a guid string id and the name of the asset that it stands for; nothing for an id below 1.
    static void GuidStrIdGUI(std::string_view name, int guidStrId);

    // The states in the order of their declaration; two panels share gridLayoutGroupIsFoldout, and a state's key is
    // never looked up, so states with equal keys stay apart.
    SavedBool nodeIsFoldout{"RGUIEntityEdtior.NodeGUI", false};
    SavedBool rendererIsFoldout{"RGUIEntityEdtior.RendererGUI", false};
    SavedBool transformIsFoldout{"RGUIEntityEdtior.TransformRGUI", false};
    SavedBool rectTransformIsFoldout{"RGUIEntityEdtior.RectTransformRGUI", false};
    SavedBool canvasIsFoldout{"RGUIEntityEdtior.CanvasRGUI", false};
    SavedBool canvasRendererIsFoldout{"RGUIEntityEdtior.CanvasRendererGUI", false};
    SavedBool imageIsFoldout{"RGUIEntityEdtior.ImageGUI", false};
    SavedBool rawImageIsFoldout{"RGUIEntityEdtior.RawImageGUI", false};
    SavedBool textIsFoldout{"RGUIEntityEdtior.TextGUI", false};
    SavedBool rectmask2dIsFoldout{"RGUIEntityEdtior.RectMask2DGUI", false};
    SavedBool maskIsFoldout{"RGUIEntityEdtior.Mask2DGUI", false};
    SavedBool gridLayoutGroupIsFoldout{"RGUIEntityEdtior.GridLayoutGroupGUI", false};
    SavedBool layoutElementIsFoldout{"RGUIEntityEdtior.LayoutElementGUI", false};
    SavedBool shadowIsFoldout{"RGUIEntityEdtior.ShadowGUI", false};
    SavedBool scrollRectIsFoldout{"RGUIEntityEdtior.ScrollRectGUI", false};
    SavedBool graphicRaycasterIsFoldout{"RGUIEntityEdtior.GraphicRaycasterGUI", false};
    SavedBool buttonIsFoldout{"RGUIEntityEdtior.ButtonGUI", false};
    SavedBool toggleGroupIsFoldout{"RGUIEntityEdtior.ToggleGroupGUI", false};
    SavedBool toggleIsFoldout{"RGUIEntityEdtior.ToggleGUI", false};
    SavedBool sliderIsFoldout{"RGUIEntityEdtior.SliderGUI", false};
    SavedBool canvasScalerIsFoldout{"RGUIEntityEdtior.CanvasScalerGUI", false};
    SavedBool canvasGroupIsFoldout{"RGUIEntityEdtior.CanvasGroupGUI", false};
    SavedBool nameTableIsFoldout{"RGUIEntityEdtior.NameTableGUI", false};
    SavedBool imageAttachIsFoldout{"RGUIEntityEdtior.ImageAttachGUI", false};
    SavedBool rawImageAttachIsFoldout{"RGUIEntityEdtior.RawImageAttachGUI", false};
    SavedBool fontAttachIsFoldout{"RGUIEntityEdtior.FontAttachGUI", false};
    SavedBool inputFieldIsFoldout{"RGUIEntityEdtior.InputFieldGUI", false};
    SavedBool uiblockFoldout{"RGUIEntityEdtior.UIBlockGUI", false};
    SavedBool uigradientFoldout{"RGUIEntityEdtior.UIGradientGUI", false};
    SavedBool recyclingScrollerIsFoldout{"RGUIEntityEdtior.RecyclingScrollerGUI", false};
    SavedBool listViewSimpleDelegateIsFoldout{"RGUIEntityEdtior.ListViewSimpleDelegateGUI", false};
    SavedBool listViewCellIsFoldout{"RGUIEntityEdtior.ListViewCellsGUI", false};
    SavedBool buttonClickScaleFoldout{"RGUIEntityEdtior.buttonClickScaleGUI", false};
    SavedBool textExpandIsFoldout{"RGUIEntityEdtior.TextExpandGUI", false};
    SavedBool textSpacingIsFoldout{"RGUIEntityEdtior.TextSpacingGUI", false};
    SavedBool outlineIsFoldout{"RGUIEntityEdtior.OutlineGUI", false};
    SavedBool buttonClickSoundFoldout{"RGUIEntityEdtior.ButtonClickSoundGUI", false};
    SavedBool listViewPageScrollFoldout{"RGUIEntityEdtior.ListViewPageScrollGUI", false};
    SavedBool pageViewFoldout{"RGUIEntityEdtior.PageViewGUI", false};
    SavedBool pageViewSimpleDelegateFoldout{"RGUIEntityEdtior.PageViewSimpleDelegateGUI", false};
    SavedBool overrideOrderFoldout{"RGUIEntityEdtior.OverrideOrderGUI", false};
    SavedBool uiGreyFoldout{"RGUIEntityEdtior.UIGreyGUI", false};
    SavedBool eventTriggerListenerFoldout{"RGUIEntityEdtior.EventTriggerListenerGUIGUI", false};
    SavedBool floatTweenFoldout{"RGUIEntityEdtior.FloatTweenGUI", false};
    SavedBool rotateFloatTweenFoldout{"RGUIEntityEdtior.RotateFloatTweenGUI", false};
    SavedBool delaySetDisactiveFoldout{"RGUIEntityEdtior.DelaySetDisactiveGUI", false};
    SavedBool tweenerFoldout{"RGUIEntityEdtior.TweenerGUI", false};
    SavedBool emojiTextFoldout{"RGUIEntityEdtior.EmojiTextGUI", false};
    SavedBool accordionFoldout{"RGUIEntityEdtior.accordionFoldout", false};
    SavedBool accordionElementFoldout{"RGUIEntityEdtior.accordionElementFoldout", false};
    SavedBool uiFollowDistanceIsFoldout{"RGUIEntityEdtior.UIFollowDistance", false};
    SavedBool skeletonGhostRendererIsFoldout{"RGUIEntityEdtior.SkeletonGhostRenderer", false};
    SavedBool safeAreaAdpaterIsFoldout{"RGUIEntityEdtior.SafeAreaAdpater", false};
    SavedBool LetterSpacingIsFoldout{"RGUIEntityEdtior.LetterSpacing", false};
    SavedBool uiAttachNameIsFoldout{"RGUIEntityEdtior.UIAttachName", false};
    SavedBool uiAttachTransformIsFoldout{"RGUIEntityEdtior.UIAttachTransform", false};
    SavedBool uiFollowTargetIsFoldout{"RGUIEntityEdtior.UIFollowTarget", false};
    SavedBool skeletonGraphicIsFoldout{"RGUIEntityEdtior.SkeletonGraphic", false};
    SavedBool selfRotateIsFoldout{"RGUIEntityEdtior.SelfRotate", false};
    SavedBool verticalTextIsFoldout{"RGUIEntityEdtior.VerticalText", false};
    SavedBool nodePrefabListIsFoldout{"RGUIEntityEdtior.NodePrefabList", false};
    SavedBool uiFlippableIsFoldout{"RGUIEntityEdtior.UIFlippable", false};
    SavedBool uiJoystickIsFoldout{"RGUIEntityEdtior.UIJoystick", false};
    SavedBool clickManagerIsFoldout{"RGUIEntityEdtior.TextInputLimitChar", false};
    SavedBool textInputLimitCharIsFoldout{"RGUIEntityEdtior.TextInputLimitChar", false};
    SavedBool cameraShakeIsFoldout{"RGUIEntityEdtior.CameraShake", false};
    SavedBool reflectionProbeAttachIsFoldout{"RGUIEntityEdtior.ReflectionProbeAttach", false};
    SavedBool contentSizeFitterIsFoldout{"RGUIEntityEdtior.ContentSizeFitterGUI", false};
    SavedBool cameraSnapshotF4IsFoldout{"RGUIEntityEdtior.UICameraSnapshotF4", false};
    SavedBool blockPolygonIsFoldout{"RGUIEntityEdtior.ButtonGUI", false};
    SavedBool loopScrollViewIsFoldout{"RGUIEntityEdtior.loopScrollViewIsFoldoutGUI", false};
    SavedBool passPointerClickEventIsFoldout{"RGUIEntityEdtior.PassPointerClickEvent", false};
    SavedBool flowLayoutGroup2IsFoldout{"RGUIEntityEdtior.FlowLayoutGroup2", false};
    SavedBool dropdownIsFoldout{"RGUIEntityEdtior.DropDown", false};
    SavedBool cameraFollowIsFoldout{"RGUIEntityEdtior.CameraFollow", false};
    SavedBool dropdownExIsFoldout{"RGUIEntityEdtior.DropDownEx", false};
    SavedBool scrollbarIsFoldout{"RGUIEntityEdtior.Scrollbar", false};
    SavedBool preserveAnimatorIsFoldout{"RGUIEntityEdtior.PreserveAnimatorOnDisable", false};
    SavedBool gameobjectAttachIsFoldout{"RGUIEntityEdtior.GameObjectAttach", false};
    SavedBool meshAttachIsFoldout{"RGUIEntityEdtior.MeshAttach", false};
    SavedBool radialLayoutGroupIsFoldout{"RGUIEntityEdtior.RadialLayoutGroup", false};
    SavedBool resolutionAdapterIsFoldout{"RGUIEntityEdtior.ResolutionAdapter", false};
    SavedBool materialAttachIsFoldout{"RGUIEntityEdtior.MaterialAttachGUI", false};
    SavedBool actorAnimControllerIsFoldout{"RGUIEntityEdtior.ActorAnimControllerGUI", false};
    SavedBool srpEffectIsFoldout{"RGUIEntityEdtior.SrpEffectGUI", false};
    SavedBool attachObjectIsFoldout{"RGUIEntityEdtior.SrpEffectGUI", false};
    SavedBool actorRenderIsFoldout{"RGUIEntityEdtior.ActorRenderGUI", false};
    SavedBool avatarAttachIsFoldout{"RGUIEntityEdtior.AvatarAttachGUI", false};
    SavedBool changeSkinIsFoldout{"RGUIEntityEdtior.ChangeSkinGUI", false};
    SavedBool actorAttachmentIsFoldout{"RGUIEntityEdtior.ActorAttachmentGUI", false};
    SavedBool effectControlIsFoldout{"RGUIEntityEdtior.EffectControlGUI", false};
    SavedBool ui3DModelIsFoldout{"RGUIEntityEdtior.UI3DModel", false};
    SavedBool spriteAttachIsFoldout{"RGUIEntityEdtior.SpriteAttach", false};
    SavedBool meshParticleRendererIsFoldout{"RGUIEntityEdtior.MeshParticleRenderer", false};
    SavedBool resolutionImageAdapterIsFoldout{"RGUIEntityEdtior.ResolutionImageAdapter", false};
    SavedBool uiMouseClickIsFoldout{"RGUIEntityEdtior.UIMouseClickIsFoldout", false};
    SavedBool fpsSamplerIsFoldout{"RGUIEntityEdtior.FPSSamplerIsFoldout", false};
    SavedBool shadowProjectorIsFoldout{"RGUIEntityEdtior.ShadowProjector", false};
    SavedBool animatorEventDispatcherIsFoldout{"RGUIEntityEdtior.AnimatorEventDispatcher", false};
    SavedBool animationAttachIsFoldout{"RGUIEntityEdtior.AnimatorAttach", false};
    SavedBool clickSoundIsFoldout{"RGUIEntityEdtior.ClickSound", false};
    SavedBool timelineAssetAttachFoldout{"RGUIEntityEdtior.TimelineAssetAttach", false};
    SavedBool cgControllerFoldout{"RGUIEntityEdtior.CGController", false};
    SavedBool shapeMeshAttachFoldout{"RGUIEntityEdtior.ShapeMeshAttachGUI", false};
    SavedBool uiEffectFoldout{"RGUIEntityEdtior.UIEffect", false};
    SavedBool srpGrphicFoldout{"RGUIEntityEdtior.SrpGraphic", false};
    SavedBool circleRawImageFoldout{"RGUIEntityEdtior.CircleRawImage", false};
    SavedBool circleImageFoldout{"RGUIEntityEdtior.CircleImage", false};
    SavedBool lookAtConstraintFoldout{"RGUIEntityEdtior.LookAtConstraint", false};
    SavedBool moveableObjectFoldout{"RGUIEntityEdtior.moveableObjectFoldoutGUI", false};
    SavedBool avatarOffsetFoldout{"RGUIEntityEdtior.avatarOffsetFoldoutGUI", false};
    SavedBool fightSceneObjFoldout{"RGUIEntityEdtior.fightSceneObjFoldoutGUI", false};
    SavedBool asyncCreateFoldout{"RGUIEntityEdtior.asyncCreateFoldoutGUI", false};
    SavedBool uiFightSceneFollowFoldout{"RGUIEntityEdtior.uiFightSceneFollowFoldoutGUI", false};
    SavedBool uiSceneCameraFoldout{"RGUIEntityEdtior.uiSceneCameraFollowFoldoutGUI", false};
    SavedBool clickableFoldout{"RGUIEntityEdtior.clickableFoldoutGUI", false};
    SavedBool clickableObjectFoldout{"RGUIEntityEdtior.clickableObjectFoldoutGUI", false};
    SavedBool circleLayoutGroupFoldout{"RGUIEntityEdtior.circleLayoutGroupFoldoutGUI", false};
    SavedBool mulParticleRendererCPUIsFoldout{"RGUIEntityEdtior.MulParticleRendererCPU", false};

private:
    /// The component of the panel's type when it is of the panel's class, else null: then the panel draws nothing.
    template <class T>
    T* Find(ComType type) const;
    /// The frame of every component panel: its header, the rows while the state is open, and the end.
    template <class T, class Rows>
    void Panel(ComType type, SavedBool& state, std::string_view header, const Rows& rows);

    using PanelGUI = void (RGUIRuntimeEntityEdtior::*)();

    /// The panels below the node's, in the order in which they are drawn: a new component type's panel is added here.
    static const PanelGUI kPanels[];

    void EntityGUI();
    void NodeGUI();

    // One function a panel, in the file of its component's folder. Each draws nothing unless the entity has the panel's
    // component, and has its row in kPanels.

    // The panels of the RGUI core and scene components, in entity_panels_scene.cpp.
    void TransformGUI();
    void RectTransformGUI();
    void NameTableGUI();
    void UIBlockGUI();
    void UIOverrideOrderGUI();
    void NodePrefabListGUI();
    void UIAttachNameGUI();
    void UIAttachTransformGUI();
    void PassPointerClickEventGUI();
    void PreserveAnimatorOnDisableGUI();
    void AnimatorEventDispatcherGUI();
    void AnimationAttachGUI();
    void TimelineAssetAttachGUI();
    void AsyncCreatePolicyGUI();

    // The panels of the RGUI graphics, in entity_panels_graphics.cpp.
    void CanvasGUI();
    void RendererGUI();
    void CanvasRendererGUI();
    void ImageGUI();
    void CircleImageGUI();
    void RawImageGUI();
    void CircleRawImageGUI();
    void TextGUI();
    void RectMask2DGUI();
    void MaskGUI();
    void ShadowGUI();
    void OutlineGUI();
    void CanvasScalerGUI();
    void CanvasGroupGUI();
    void ImageAttachGUI();
    void RawImageAttachGUI();
    void FontAttachGUI();
    void UIGradientGUI();
    void TextExpandGUI();
    void TextSpacingGUI();
    void UIGreyGUI();
    void EmojiTextGUI();
    void UIFlippableGUI();
    void VerticalTextGUI();
    void SkeletonGraphicGUI();
    void BlockPolygonGUI();
    void LetterSpacingGUI();
    void ReflectionProbeAttachGUI();
    void MeshAttachGUI();
    void MaterialAttachGUI();
    void SRPEffectGUI();
    void SpriteAttachGUI();
    void ShapeMeshAttachGUI();
    void UIEffectGUI();
    void SrpGraphicGUI();

    // The panels of the RGUI controls, in entity_panels_controls.cpp.
    void GridLayoutGroupGUI();
    void DirectionLayoutGroupGUI();
    void LayoutElementGUI();
    void ScrollRectGUI();
    void GraphicRaycasterGUI();
    void ButtonGUI();
    void ToggleGroupGUI();
    void ToggleGUI();
    void SliderGUI();
    void InputFieldGUI();
    void RecyclingScrollerGUI();
    void ListViewSimpleDelegateGUI();
    void ListViewCellGUI();
    void ButtonClickScaleGUI();
    void ButtonClickSoundGUI();
    void ListViewPageScrollGUI();
    void PageViewGUI();
    void PageViewSimpleDelegateGUI();
    void EventTriggerListenerGUI();
    void UITweenerGUI();
    void LoopScrollViewGUI();
    void UIJoystickGUI();
    void ClickManagerGUI();
    void TextInputLimitCharGUI();
    void ContentSizeFitterGUI();
    void SafeAreaAdpaterGUI();
    void AccordionGUI();
    void AccordionElementGUI();
    void FlowLayoutGroup2GUI();
    void RadialLayoutGroupGUI();
    void DropDownGUI();
    void DropDownExGUI();
    void ScrollbarGUI();
    void ResolutionAdapterGUI();
    void ResolutionImageAdapterGUI();
    void UIMouseClickGUI();
    void ClickSoundGUI();
    void ClickableGUI();
    void ClickableObjectGUI();
    void CircleLayoutGroupGUI();

    // The panels of the actors' components, in entity_panels_actors.cpp.
    void FloatTweenGUI();
    void RotateFloatTweenGUI();
    void DelaySetDisactiveGUI();
    void SelfRotateGUI();
    void SkeletonGhostRendererGUI();
    void UIFollowDistanceGUI();
    void UIFollowTargetGUI();
    void CameraShakeGUI();
    void UICameraSnapshotF4GUI();
    void CameraFollowGUI();
    void GameObjectAttachGUI();
    void ActorAnimControllerGUI();
    void AttachObjectGUI();
    void ActorRenderGUI();
    void AvatarAttachGUI();
    void ChangeSkinGUI();
    void ActorAttachmentGUI();
    void EffectControlGUI();
    void UI3DModelGUI();
    void FPSSamplerGUI();
    void ShadowProjectorGUI();
    void CGControllerGUI();
    void LookAtConstraintGUI();
    void MoveableObjectGUI();
    void AvatarOffsetGUI();
    void FightSceneObjGUI();
    void UIFightSceneFollowGUI();
    void UISceneCameraFollowGUI();

    // The panels of the particle renderers, in entity_panels_particles.cpp.
    void MeshParticleRendererGUI();
    void MulParticleRendererCPUGUI();

    RGUIEntity* entity = nullptr;
};

template <class T>
T* RGUIRuntimeEntityEdtior::Find(ComType type) const {
    return dynamic_cast<T*>(entity->GetCom(type));
}

template <class T, class Rows>
void RGUIRuntimeEntityEdtior::Panel(ComType type, SavedBool& state, std::string_view header, const Rows& rows) {
    T* component = Find<T>(type);
    if (!component) {
        return;
    }
    RGUIRuntimeDebugWindow::EditorGUILayout::FoldoutPanel(state.value, header, [&] { rows(*component); });
}

/// The engine object that carries the node's entity, or null.
const Object* ObjectOfNode(const RGUINode* node);

/// The "enabled" row that opens most panels.
void EnabledRow(const RGUICom& component);

}  // namespace Lightfoot
