/*
 * Fills RGUIComTable with the scene components, each row tying a ComType to the class that stands
 * for it and, where it reads one, to the type of its data record. RegisterRGUISceneComs runs three
 * groups that follow the wrappers, animation and utility folders. The animation group also
 * registers engine-side classes and a data section that have no row of their own.
 */
#include "client/rgui/scene/com_types.h"

#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/scene/animation/rgui_actor_anim_controller_settings.h"
#include "client/rgui/scene/animation/rgui_animation.h"
#include "client/rgui/scene/animation/rgui_animator.h"
#include "client/rgui/scene/animation/rgui_animators.h"
#include "client/rgui/scene/animation/rgui_timeline.h"
#include "client/rgui/scene/utility/rgui_async_create_policy.h"
#include "client/rgui/scene/utility/rgui_followers.h"
#include "client/rgui/scene/utility/rgui_name_table.h"
#include "client/rgui/scene/utility/rgui_overlays.h"
#include "client/rgui/scene/utility/rgui_webgl_wx_audio_source.h"
#include "client/rgui/scene/wrappers/rgui_camera.h"
#include "client/rgui/scene/wrappers/rgui_colliders.h"
#include "client/rgui/scene/wrappers/rgui_lighting.h"
#include "client/rgui/scene/wrappers/rgui_renderers.h"
#include "client/rgui/scene/wrappers/rgui_text_mesh.h"

namespace Lightfoot {
namespace {

// To add a wrapper, give it a row here with its own ComType and its record type. Components that
// mirror an engine component belong in this group.
void RegisterWrappers() {
    RGUIComTable::Add<RGUIMeshFilter, MeshFilterItem>(ComType::MeshFilter);
    RGUIComTable::Add<RGUIMeshRenderer, MeshRendererItem>(ComType::MeshRenderer).Tag("RGUIMeshRendererDatas");
    RGUIComTable::Add<RGUISkinnedMeshRenderer, SkinnedMeshRendererItem>(ComType::SkinnedMeshRenderer);
    RGUIComTable::Add<RGUISpriteRenderer, SpriteRendererItem>(ComType::SpriteRenderer);
    RGUIComTable::Add<RGUILineRenderer, LineRendererItem>(ComType::LineRenderer);
    RGUIComTable::Add<RGUITrailRenderer, TrailRendererItem>(ComType::TrailRenderer);
    RGUIComTable::Add<RGUITextMesh, TextMeshItem>(ComType::TextMesh).Key("Vellum.TextMesh");

    RGUIComTable::Add<RGUICamera, CameraItem>(ComType::Camera);
    RGUIComTable::Add<RGUILight, LightItem>(ComType::Light);
    RGUIComTable::Add<RGUIProjector, ProjectorItem>(ComType::Projector);
    RGUIComTable::Add<RGUIReflectionProbe, ReflectionProbeItem>(ComType::ReflectionProbe);
    RGUIComTable::Add<RGUIVolume, VolumeItem>(ComType::Volume);

    RGUIComTable::Add<RGUIBoxCollider, BoxColliderItem>(ComType::BoxCollider);
    RGUIComTable::Add<RGUICapsuleCollider, CapsuleColliderItem>(ComType::CapsuleCollider);
    RGUIComTable::Add<RGUIMeshCollider, MeshColliderItem>(ComType::MeshCollider).Tag("RGUIMeshColliderDatas");
    // No record type is named here, unlike for the other colliders.
    RGUIComTable::Add<RGUIPolygonCollider2D>(ComType::PolygonCollider2D);
}

void RegisterAnimation() {
    ClassRegistry::Register<ActorAnimControllerSetting, Korbelt::AnimatorEventDispatcher>();
    ClassRegistry::Register<Korbelt::AnimatorStateBehaviour, Korbelt::AnimatorTimelineBehaviour>();
    // This pool is added to RGUIData as a section and not to RGUIComTable, so its data is not tied
    // to a ComType by these rows.
    RGUIData::AddSectionPool<RGUIActorAnimControllerSettingDataPool>();

    RGUIComTable::Add<RGUIAnimation, AnimationItem>(ComType::Animation);
    RGUIComTable::Add<RGUIAnimationAttach, AnimationAttachItem>(ComType::AnimationAttach);
    RGUIComTable::Add<RGUIAnimator, AnimatorItem>(ComType::Animator);
    // Has no record, since it is added on demand by GetOrAddNodeDispatcher. That method and
    // OnDispatchEvent both fetch this ComType and cast the result to this class, so the row must
    // keep the two together.
    RGUIComTable::Add<RGUIAnimatorEventDispatcher>(ComType::AnimatorEventDispatcher);
    // Has no record either: what it keeps is taken from the animator while the game runs.
    RGUIComTable::Add<RGUIPreserveAnimatorOnDisable>(ComType::PreserveAnimatorOnDisable);
    // A director's data is split over two rows: this one carries its play settings, and the attach
    // row below carries the timeline, its tracks and its bindings.
    RGUIComTable::Add<RGUIPlayableDirector, PlayableDirectorItem>(ComType::PlayableDirector);
    RGUIComTable::Add<RGUITimelineAssetAttach, TimelineAssetAttachItem>(ComType::TimelineAssetAttach);
}

void RegisterUtilities() {
    RGUIComTable::Add<RGUINameTable, NameTableItem>(ComType::NameTable).Key("Korbelt.UINameTable");
    // The record type must be the one that the component asks GetItem for, here
    // AsyncCreatePolicyItem in ReadInPool. Change the two together.
    RGUIComTable::Add<RGUIAsyncCreatePolicy, AsyncCreatePolicyItem>(ComType::AsyncCreatePolicy)
        .Tag("RGUIAsyncCreatePolicyDataPool");
    RGUIComTable::Add<RGUIUIBlock, UIBlockItem>(ComType::UIBlock);
    RGUIComTable::Add<RGUIPassPointerClickEvent, NoFields>(ComType::PassPointerClickEvent);
    RGUIComTable::Add<RGUIUIAttachName, UIAttachNameItem>(ComType::UIAttachName).Key("UIAttachName");
    RGUIComTable::Add<RGUIAttachTransform, AttachTransformItem>(ComType::AttachTransform).Key("AttachTransform");
    RGUIComTable::Add<RGUIWebGLWXAudioSource, WebGLWXAudioSourceDataItem>(ComType::WebGLWXAudioSource);
}

}  // namespace

void RegisterRGUISceneComs() {
    RegisterWrappers();
    RegisterAnimation();
    RegisterUtilities();
}

}  // namespace Lightfoot
