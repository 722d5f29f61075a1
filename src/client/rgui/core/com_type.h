#pragma once

#include <cstddef>
#include <cstdint>

#include "base/enum_names.h"

namespace Lightfoot {

/// The number of a component type in data files. Those below VellumComponentTypeMax wrap the engine component of the
/// same name. Max is the type of a component that lies in its pool.
LIGHTFOOT_ENUM(ComType, uint8_t, Transform, RectTransform, CanvasRenderer, Canvas, CanvasGroup, MeshFilter,
               MeshRenderer, TrailRenderer, SkinnedMeshRenderer, Camera, ReflectionProbe, Animator, Animation, Volume,
               ParticleSystem, SpriteRenderer, Projector, PlayableDirector, TextMesh, LineRenderer, Light, BoxCollider,
               MeshCollider, CapsuleCollider, PolygonCollider2D, VellumComponentTypeMax, Image, RawImage, Text,
               RectMask2D, Mask, GridLayoutGroup, DirectionLayoutGroup, LayoutElement, Shadow, ScrollRect,
               GraphicRaycaster, Button, ToggleGroup, Toggle, Slider, CanvasScaler, NameTable, ImageAttach,
               RawImageAttach, FontAttach, InputField, UIBlock, UIGradient, RecyclingScroller, ListViewSimpleDelegate,
               ListViewCell, ButtonClickScale, UITextExpand, UITextSpacing, Outline, ButtonClickSound, PageView,
               ListViewPageScroll, PageViewSimpleDelegate, UIGrey, UIOverrideOrder, EventTriggerListener, FloatTween,
               RotateFloatTween, DelaySetDisactive, UITweener, EmojiText, WXInputField, WebGLInput, UIEffect, Accordion,
               AccordionElement, SkeletonGhostRenderer, SkeletonGraphic, UIFollowDistance, UIJoystick, UIFlippable,
               SafeAreaAdpater, LoopScrollView, SelfRotate, LetterSpacing, UIBlockPolygon, UIAttachName, UIFollowTarget,
               VerticalText, AttachTransform, FlowLayoutGroup2, PassPointerClickEvent, NodePrefabList,
               ContentSizeFitter, CameraFollow, ReflectionProbeAttach, ClickManager, DropDown, DropDownItem, DropDownEx,
               UICameraSnapshotF4, TextInputLimitChar, PreserveAnimatorOnDisable, GameObjectAttach, MeshAttach,
               RadialLayoutGroup, CameraShake, Scrollbar, ResolutionAdapter, MaterialAttach, ActorAnimController,
               ActorRender, SRPEffect, AttachObject, AvatarAttach, EffectControl, ChangeSkin, ActorAttachment,
               Projectile, ProjectileSingle, UI3DModel, SpriteAttach, MeshParticleRenderer, ResolutionImageAdapter,
               UIMouseClick, FPSSampler, ShadowProjector, AnimatorEventDispatcher, AnimationAttach, ClickSound,
               TimelineAssetAttach, CGController, ClickableObject, Clickable, ShapeMeshAttach, RotateThis, Billboard,
               Fazhen, MoveableObject, WebGLWXAudioSource, LookTarget, LookAtConstraint, SrpGraphic, CircleRawImage,
               CircleImage, AvatarOffset, FightSceneObj, AsyncCreatePolicy, UIFightSceneFollow, UISceneCameraFollow,
               CircleLayoutGroup, MulParticleRendererCPU, WebGLInputMobile, WebglInputXiaoMi, Max);

inline constexpr size_t kComTypeCount = ToUnderlying(ComType::Max);
inline constexpr size_t kVellumComTypeCount = ToUnderlying(ComType::VellumComponentTypeMax);
static_assert(kComTypeCount == 151 && kVellumComTypeCount == 25, "Data files rely on these numbers");

constexpr bool IsVellumComType(ComType type) {
    return type < ComType::VellumComponentTypeMax;
}

/// A component group id has this bit for each engine component of an object. Other types have none.
constexpr int GroupBitOf(ComType type) {
    return IsVellumComType(type) ? 1 << ToUnderlying(type) : 0;
}

/// Where a node stands in its life cycle.
LIGHTFOOT_ENUM(ActiveState, int, None, UnAwake, Awake, Enable, Disable, Destroy);

/// The reasons that keep a graphic from being drawn. Each is the number of a bit.
LIGHTFOOT_ENUM(ForceRenderingOffType, int, Default, Toggle, Attach, UIBlock, SrpGraphic, Max);

/// How a template wants one of its nodes made.
LIGHTFOOT_FLAGS(NodeCreateFlag, uint16_t, None = 0, Disable = 1, UILayer = 2, LogicRootTransfom = 4,
                NodeAsyncCreating = 8, BaseView = 16, CreateSpeedX2 = 32, CreateSpeedX3 = 64, Layer_Walkable = 128,
                Layer_Water = 256, Layer_Clickable = 512, Layer_UIScene = 1024, Layer_UIEffect1 = 4096);

}  // namespace Lightfoot
