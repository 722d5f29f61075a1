#include "client/actors/attach/actor_part_classes.h"

#include "client/actors/attach/actor_attachment.h"
#include "client/actors/attach/attach_skin.h"
#include "client/actors/attach/rgui_actor_attachment.h"
#include "client/actors/attach/rgui_game_objec_attach.h"
#include "client/actors/ghosts/character_ghost.h"
#include "client/actors/ghosts/rgui_skeleton_ghost_renderer.h"
#include "client/actors/motion/rgui_rotation.h"
#include "client/actors/motion/rgui_tweens.h"
#include "client/actors/motion/rotation.h"
#include "client/actors/projectiles/projectiles.h"
#include "client/actors/projectiles/rgui_projectiles.h"
#include "client/actors/render/actor_render.h"
#include "client/actors/render/rgui_actor_render.h"
#include "client/actors/skin/change_skin.h"
#include "client/actors/skin/rgui_change_skin.h"
#include "client/rgui/core/components/rgui_com_table.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

void RegisterMotion() {
    ClassRegistry::Register<AttachTransform, RotateThis, SelfRotate>();
    RGUIComTable::Add<RGUIRotateThis, RGUIRotateThis::RotateThisItem>(ComType::RotateThis);
    RGUIComTable::Add<RGUISelfRotate, RGUISelfRotate::SelfRotateItem>(ComType::SelfRotate);
    RGUIComTable::Add<RGUIFloatTween, FloatTweenItem>(ComType::FloatTween).Key("FloatTween");
    RGUIComTable::Add<RGUIRotateFloatTween>(ComType::RotateFloatTween).Key("RotateFloatTween");
    RGUIComTable::Add<RGUIDelaySetDisactive, DelaySetDisactiveItem>(ComType::DelaySetDisactive);
    RGUIComTable::Add<RGUIFPSSampler, FPSSamplerItem>(ComType::FPSSampler).Key("FPSSampler");
}

void BindMotion(ScriptRegistry& registry) {
    registry.Class<AttachTransform, Behaviour>("AttachTransform").Field("target", &AttachTransform::target);
    registry.Class<RGUIFloatTween, RGUICom>("RGUIFloatTween")
        .Method("Release", &RGUIFloatTween::Release)
        .Method("OnUpdate", &RGUIFloatTween::OnUpdate)
        .StaticProperty(
            "speed", [] { return RGUIFloatTween::shared.speed; },
            [](int value) { RGUIFloatTween::shared.speed = value; })
        .Property(
            "distance", [](const RGUIFloatTween& self) { return self.motion.settings.distance; },
            [](RGUIFloatTween& self, float value) { self.motion.settings.distance = value; })
        .Property(
            "is_hor", [](const RGUIFloatTween& self) { return self.motion.settings.is_hor; },
            [](RGUIFloatTween& self, bool value) { self.motion.settings.is_hor = value; });
    registry.Class<RGUIRotateFloatTween, RGUICom>("RGUIRotateFloatTween")
        .Method("Release", &RGUIRotateFloatTween::Release)
        .Method("OnUpdate", &RGUIRotateFloatTween::OnUpdate);
    registry.Class<RGUIFPSSampler, RGUICom>("RGUIFPSSampler")
        .Property(
            "SamplePeriod", [](const RGUIFPSSampler& self) { return self.sampler.samplePeriod; },
            [](RGUIFPSSampler& self, float value) { self.sampler.samplePeriod = value; })
        .Property(
            "ThresholdDeltaTime", [](const RGUIFPSSampler& self) { return self.sampler.thresholdDeltaTime; },
            [](RGUIFPSSampler& self, float value) { self.sampler.thresholdDeltaTime = value; })
        .Event("FPSEvent", &RGUIFPSSampler::FPSEvent);
}

void RegisterProjectiles() {
    ClassRegistry::Register<Korbelt::LookTarget, ProjectileMulitiply, ProjectileSingle>();
    RGUIComTable::Add<RGUIProjectileSingle, ProjectileSingleItem>(ComType::ProjectileSingle).Key("Projectile");
    RGUIComTable::Add<RGUILookTarget, LookTargetItem>(ComType::LookTarget);
    RGUIComTable::Add<RGUILookAtConstraint, LookTargetItem>(ComType::LookAtConstraint);
    RGUIComTable::Add<RGUIBillboard, BillboardItem>(ComType::Billboard);
}

void BindProjectiles(ScriptRegistry& registry) {
    registry.Class<Projectile, Behaviour>("Projectile").Method("Play", &Projectile::Play);
    registry.Class<ProjectileSingle, Projectile>("ProjectileSingle");
    registry.Class<ProjectileMulitiply, Projectile>("ProjectileMulitiply");
    registry.Class<Korbelt::LookTarget, Behaviour>("Korbelt.LookTarget");
    registry.Class<RGUIProjectile, RGUICom>("RGUIProjectile").Method("Play", &RGUIProjectile::Play);
    registry.Class<RGUIProjectileSingle, RGUIProjectile>("RGUIProjectileSingle")
        .Method("Play", &RGUIProjectileSingle::Play);
}

void RegisterAttachments() {
    ClassRegistry::Register<ActorAttachEffect, ActorAttachment, AttachObject, AttachSkin, AttachSkinObject>();
    RGUIComTable::Add<RGUIGameObjecAttach, GameObjAttachItem>(ComType::GameObjectAttach).Key("Game.GameObjectAttach");
    RGUIComTable::Add<RGUIActorAttachment, ActorAttachmentItem>(ComType::ActorAttachment).Key("ActorAttachment");
    RGUIComTable::Add<RGUIAttachObject, AttachObjectItem>(ComType::AttachObject).Key("AttachObject");
    RGUIComTable::Add<RGUIAvatarAttach, AvatarAttachItem>(ComType::AvatarAttach);
    RGUIComTable::Add<RGUIAvatarOffset, AvatarOffsetItem>(ComType::AvatarOffset).Tag("RGUIAvatarOffsetDataPool");
}

template <class Attachment, class Base>
void BindActorAttachment(ScriptRegistry& registry, std::string_view name) {
    registry.Class<Attachment, Base>(name)
        .Property("Prof", [](const Attachment& self) { return self.ride.prof; })
        .Method("GetAttachPoint", &Attachment::GetAttachPoint)
        .Method("GetMount", &Attachment::GetMount)
        .Method("SetMountUpTriggerEnable", &Attachment::SetMountUpTriggerEnable)
        .Method("AddMount", &Attachment::AddMount)
        .Method("AddFightMount", &Attachment::AddFightMount)
        .Method("RemoveMount", &Attachment::RemoveMount);
}

template <class Attach, class Base>
void BindAttachObject(ScriptRegistry& registry, std::string_view name) {
    registry.Class<Attach, Base>(name)
        .Method("SetAttached", &Attach::SetAttached)
        .Method("CleanAttached", &Attach::CleanAttached)
        .Method("SetTransform", &Attach::SetTransform)
        .Method("CheckHasProf", &Attach::CheckHasProf);
}

void BindAttachments(ScriptRegistry& registry) {
    BindActorAttachment<ActorAttachment, Behaviour>(registry, "ActorAttachment");
    BindActorAttachment<RGUIActorAttachment, RGUICom>(registry, "RGUIActorAttachment");
    BindAttachObject<AttachObject, Behaviour>(registry, "AttachObject");
    BindAttachObject<RGUIAttachObject, RGUICom>(registry, "RGUIAttachObject");
    registry.Class<AttachSkin, Behaviour>("Game.AttachSkin").Method("AttachMesh", &AttachSkin::AttachMesh);
    registry.Class<AttachSkinObject, Behaviour>("Game.AttachSkinObject")
        .Method("ResetBone", &AttachSkinObject::ResetBone);
    registry.Class<RGUIGameObjecAttach, RGUICom>("RGUIGameObjecAttach")
        .Field("BundleName", &RGUIGameObjecAttach::bundleName)
        .Field("AssetName", &RGUIGameObjecAttach::assetName)
        .Method("ChangeAsset", &RGUIGameObjecAttach::ChangeAsset)
        .Method("OnLoadComplete", &RGUIGameObjecAttach::OnLoadComplete)
        .Method("SetIsDisableEffect", &RGUIGameObjecAttach::SetIsDisableEffect);
}

void RegisterSkins() {
    ClassRegistry::Register<ChangeSkin, CharacterGhost>();
    RGUIComTable::Add<RGUISkeletonGhostRenderer, SkeletonGhostRendererItem>(ComType::SkeletonGhostRenderer);
    RGUIComTable::Add<RGUIChangeSkin, RGUIChangeSkinItem>(ComType::ChangeSkin).Key("ChangeSkin");
}

template <class Skin, class Base>
void BindChangeSkin(ScriptRegistry& registry, std::string_view name) {
    registry.Class<Skin, Base>(name)
        .Method("TryUseBoneOptimize", &Skin::TryUseBoneOptimize)
        .Method("IsBoneBeOptimized", &Skin::IsBoneBeOptimized)
        .Method("GetSkinBoneResId", &Skin::GetSkinBoneResId)
        .Method("ChangeBody", &Skin::ChangeBody)
        .Method("ChangeFace", &Skin::ChangeFace)
        .Method("ChangeHair", &Skin::ChangeHair)
        .Method("Change", &Skin::Change)
        .Static("ClearBoneArray", &Skin::ClearBoneArray);
}

void BindSkins(ScriptRegistry& registry) {
    BindChangeSkin<ChangeSkin, Behaviour>(registry, "ChangeSkin");
    BindChangeSkin<RGUIChangeSkin, RGUICom>(registry, "RGUIChangeSkin");
    registry.StaticClass("ChangeSkinBones")
        .Static("Upate", &ChangeSkinBones::Upate)
        .Static("OnGameStop", &ChangeSkinBones::OnGameStop)
        .Static("CreateInId", &ChangeSkinBones::CreateInId)
        .Static("CreateAndAttachInId", &ChangeSkinBones::CreateAndAttachInId)
        .Static("ChangeSkinAllPartAsync", &ChangeSkinBones::ChangeSkinAllPartAsync)
        .Static("CancelChangeSkinAllPart", &ChangeSkinBones::CancelChangeSkinAllPart);
}

/// Scripts start afterimages, as a jump or a dash begins.
void BindGhosts(ScriptRegistry& registry) {
    registry.Class<CharacterGhost, Behaviour>("CharacterGhost")
        .Method("ShowGhost", &CharacterGhost::ShowGhost)
        .Method("SetSpeedFactor", &CharacterGhost::SetSpeedFactor)
        .Method("GetGhostBakeRenderer", &CharacterGhost::GetGhostBakeRenderer)
        .Property("Root", &CharacterGhost::GetRoot, &CharacterGhost::SetRoot)
        .Static("Bind", &CharacterGhost::Bind);
}

}  // namespace

void RegisterActorPartClasses() {
    RegisterSkins();
    RegisterMotion();
    RegisterProjectiles();
    RegisterAttachments();
}

void BindActorParts(ScriptRegistry& registry) {
    BindMotion(registry);
    BindProjectiles(registry);
    BindAttachments(registry);
    BindSkins(registry);
    BindGhosts(registry);
}

}  // namespace Lightfoot
