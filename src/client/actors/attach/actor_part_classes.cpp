/*
 * Makes the actors' parts known to the engine, to RGUI and to scripts. Register helpers file
 * engine classes in ClassRegistry and RGUI components in RGUIComTable under a ComType; Bind
 * helpers describe classes to the ScriptRegistry. The two public functions at the end run these
 * helpers in turn. Being registered does not make a class visible to scripts: RotateThis, for one,
 * is registered and not bound. Where an engine class and its RGUI twin offer the same methods, a
 * template binds both, so that scripts use them alike.
 */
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
    // Engine classes need only their type, and one call takes several. The RGUI components are
    // added one at a time, because each has its own ComType and most have an item struct for their
    // template data.
    ClassRegistry::Register<AttachTransform, RotateThis, SelfRotate>();
    RGUIComTable::Add<RGUIRotateThis, RGUIRotateThis::RotateThisItem>(ComType::RotateThis);
    RGUIComTable::Add<RGUISelfRotate, RGUISelfRotate::SelfRotateItem>(ComType::SelfRotate);
    // In this file a Key goes with the RGUI components whose class is also bound for scripts;
    // RotateThis and DelaySetDisactive have neither. The Key is a string of its own, so renaming
    // the class or the ComType does not change it.
    RGUIComTable::Add<RGUIFloatTween, FloatTweenItem>(ComType::FloatTween).Key("FloatTween");
    RGUIComTable::Add<RGUIRotateFloatTween>(ComType::RotateFloatTween).Key("RotateFloatTween");
    RGUIComTable::Add<RGUIDelaySetDisactive, DelaySetDisactiveItem>(ComType::DelaySetDisactive);
    RGUIComTable::Add<RGUIFPSSampler, FPSSamplerItem>(ComType::FPSSampler).Key("FPSSampler");
}

void BindMotion(ScriptRegistry& registry) {
    registry.Class<AttachTransform, Behaviour>("AttachTransform")
        .Describe(
            "Keeps its object at an offset and an extra rotation from a target, late in the frame so that it follows "
            "animated bones.")
        .Field("target", &AttachTransform::target)
        .Describe("the transform to follow, or nil to stay.");
    // speed sits in the static `shared`, so it is a static property whose functions take no
    // object, whereas distance and is_hor are reached through one component's own motion.settings.
    // Lambdas are used because none of the three is a direct member of the class. A distance of 10
    // lets the node travel 20 units from end to end.
    registry.Class<RGUIFloatTween, RGUICom>("RGUIFloatTween")
        .Describe(
            "Slides its node back and forth, for a label whose text is too long for its box; all of them move in step.")
        .Method("Release", &RGUIFloatTween::Release)
        .Describe("gives the component back to its pool, with its motion reset.")
        .Method("OnUpdate", &RGUIFloatTween::OnUpdate)
        .Describe("one frame's step of the slide; the interface calls it itself.")
        .StaticProperty(
            "speed", [] { return RGUIFloatTween::shared.speed; },
            [](int value) { RGUIFloatTween::shared.speed = value; })
        .Describe("shared by every float tween and put back to 1 at each release; nothing reads it.")
        .Property(
            "distance", [](const RGUIFloatTween& self) { return self.motion.settings.distance; },
            [](RGUIFloatTween& self, float value) { self.motion.settings.distance = value; })
        .Describe("half the travel, in local units; 10 by default.")
        .Property(
            "is_hor", [](const RGUIFloatTween& self) { return self.motion.settings.is_hor; },
            [](RGUIFloatTween& self, bool value) { self.motion.settings.is_hor = value; })
        .Describe("whether the node slides along x rather than y.");
    registry.Class<RGUIRotateFloatTween, RGUICom>("RGUIRotateFloatTween")
        .Describe("Wobbles its node about its z axis, in step with every other one.")
        .Method("Release", &RGUIRotateFloatTween::Release)
        .Describe("gives the component back to its pool, with its motion reset.")
        .Method("OnUpdate", &RGUIRotateFloatTween::OnUpdate)
        .Describe("one frame's step of the wobble; the interface calls it itself.");
    // The two settings live in the sampler inside the component, hence the lambdas, while FPSEvent
    // is a member of the component and is bound directly. With the default threshold of 0.1, a
    // frame that took 0.4 seconds counts as 0.1, so one long hitch does not weigh fully on the
    // result.
    registry.Class<RGUIFPSSampler, RGUICom>("RGUIFPSSampler")
        .Describe("Measures the frame rate over a period of unscaled time and tells its listeners.")
        .Property(
            "SamplePeriod", [](const RGUIFPSSampler& self) { return self.sampler.samplePeriod; },
            [](RGUIFPSSampler& self, float value) { self.sampler.samplePeriod = value; })
        .Describe("the seconds of each period, 60 by default; a change holds from the next period.")
        .Property(
            "ThresholdDeltaTime", [](const RGUIFPSSampler& self) { return self.sampler.thresholdDeltaTime; },
            [](RGUIFPSSampler& self, float value) { self.sampler.thresholdDeltaTime = value; })
        .Describe("the longest that a frame counts for, in seconds; 0.1 by default.")
        .Event("FPSEvent", &RGUIFPSSampler::FPSEvent)
        .Describe("raised with the frames a second, rounded, as each period ends.");
}

void RegisterProjectiles() {
    // Projectile is absent from this list although scripts see it: it is bound below as the script
    // base of the two kinds.
    ClassRegistry::Register<Korbelt::LookTarget, ProjectileMulitiply, ProjectileSingle>();
    RGUIComTable::Add<RGUIProjectileSingle, ProjectileSingleItem>(ComType::ProjectileSingle).Key("Projectile");
    RGUIComTable::Add<RGUILookTarget, LookTargetItem>(ComType::LookTarget);
    // Shares LookTargetItem with LookTarget, so a change to that struct alters the template data
    // of both components.
    RGUIComTable::Add<RGUILookAtConstraint, LookTargetItem>(ComType::LookAtConstraint);
    RGUIComTable::Add<RGUIBillboard, BillboardItem>(ComType::Billboard);
}

void BindProjectiles(ScriptRegistry& registry) {
    // Bases are bound before the classes that name them as base, here and for RGUIProjectile
    // below; keep that order when adding a kind.
    registry.Class<Projectile, Behaviour>("Projectile")
        .Describe(
            "A skill's projectile: it flies from where its object stands to a target that may move, and reports the "
            "hit and the end.")
        .Method("Play", &Projectile::Play)
        .Describe(
            "flies toward a target at a source scale on a layer; hited is called once at the first arrival and "
            "complete once as the play ends.");
    // Play is not bound again here or on ProjectileMulitiply; scripts reach it through the
    // Projectile base.
    registry.Class<ProjectileSingle, Projectile>("ProjectileSingle")
        .Describe(
            "A projectile that is its own object; on arrival it can load a hit effect under itself. A new play "
            "replaces a pending one, whose functions are never called.");
    registry.Class<ProjectileMulitiply, Projectile>("ProjectileMulitiply")
        .Describe(
            "A projectile that launches several objects, each with its own delay and speed; the first arrival is the "
            "hit, and the play ends with the last.");
    registry.Class<Korbelt::LookTarget, Behaviour>("Korbelt.LookTarget")
        .Describe("Turns its object toward a target after all per-frame updates.");
    registry.Class<RGUIProjectile, RGUICom>("RGUIProjectile")
        .Describe("A skill's projectile in an RGUI template.")
        .Method("Play", &RGUIProjectile::Play)
        .Describe(
            "flies toward a target at a source scale on a layer; hited is called once at the first arrival and "
            "complete once as the play ends.");
    // Unlike its engine twin, this class binds Play again, with a pointer to its own member. The
    // text repeats that of RGUIProjectile, so a change to one has to be made in both.
    registry.Class<RGUIProjectileSingle, RGUIProjectile>("RGUIProjectileSingle")
        .Describe(
            "An RGUI projectile that is its own node; a pending play survives a disable and goes on once enabled.")
        .Method("Play", &RGUIProjectileSingle::Play)
        .Describe(
            "flies toward a target at a source scale on a layer; hited is called once at the first arrival and "
            "complete once as the play ends.");
}

void RegisterAttachments() {
    ClassRegistry::Register<ActorAttachEffect, ActorAttachment, AttachObject, AttachSkin, AttachSkinObject>();
    // The class is spelled RGUIGameObjecAttach, the ComType GameObjectAttach and the Key
    // "Game.GameObjectAttach". Scripts know it by the class spelling, so changing that in the
    // binding would break those that use it.
    RGUIComTable::Add<RGUIGameObjecAttach, GameObjAttachItem>(ComType::GameObjectAttach).Key("Game.GameObjectAttach");
    RGUIComTable::Add<RGUIActorAttachment, ActorAttachmentItem>(ComType::ActorAttachment).Key("ActorAttachment");
    RGUIComTable::Add<RGUIAttachObject, AttachObjectItem>(ComType::AttachObject).Key("AttachObject");
    RGUIComTable::Add<RGUIAvatarAttach, AvatarAttachItem>(ComType::AvatarAttach);
    RGUIComTable::Add<RGUIAvatarOffset, AvatarOffsetItem>(ComType::AvatarOffset).Tag("RGUIAvatarOffsetDataPool");
}

template <class Attachment, class Base>
void BindActorAttachment(ScriptRegistry& registry, std::string_view name) {
    // One body serves both twins, so each must have a `ride` with a `prof` and methods of these
    // names; a twin that lacks one fails to compile once BindAttachments asks for it. Prof has a
    // getter and no setter, which leaves it read-only to scripts. JumpUp and HasMount exist on
    // ActorAttachment but are not offered here; a nil from GetMount answers the second.
    registry.Class<Attachment, Base>(name)
        .Describe("Puts a rider actor on a mount actor without parenting, and gives scripts the actor's attach points.")
        .Property("Prof", [](const Attachment& self) { return self.ride.prof; })
        .Describe("the rider's profession, as the template gives it.")
        .Method("GetAttachPoint", &Attachment::GetAttachPoint)
        .Describe("the attach point at an index from 0, or the actor's own transform for an index outside the list.")
        .Method("GetMount", &Attachment::GetMount)
        .Describe("the mount that the actor rides, or nil.")
        .Method("SetMountUpTriggerEnable", &Attachment::SetMountUpTriggerEnable)
        .Describe("whether a dismount fires the animator trigger \"MountDown\"; true by default.")
        .Method("AddMount", &Attachment::AddMount)
        .Describe(
            "seats the actor on a mount at its node of that name, or at its root; a partner mount does not take the "
            "rider's gait.")
        .Method("AddFightMount", &Attachment::AddFightMount)
        .Describe("seats the actor on a mount for a fight, at its node of that name, or at its root.")
        .Method("RemoveMount", &Attachment::RemoveMount)
        .Describe("takes the actor off its mount.");
}

template <class Attach, class Base>
void BindAttachObject(ScriptRegistry& registry, std::string_view name) {
    // In AttachObject the target and the offset are stored apart, so a script may call SetAttached
    // and SetTransform in either order, and CleanAttached keeps the offset for the next target. An
    // unlisted profession leaves the old offset in force; CheckHasProf tells beforehand whether
    // that will happen.
    registry.Class<Attach, Base>(name)
        .Describe(
            "Glues an object, such as a weapon or wings, to a transform of an actor, at an offset chosen by "
            "profession.")
        .Method("SetAttached", &Attach::SetAttached)
        .Describe("the transform to follow.")
        .Method("CleanAttached", &Attach::CleanAttached)
        .Describe("stops following.")
        .Method("SetTransform", &Attach::SetTransform)
        .Describe("takes the offset that the template lists for a profession; nothing for one that it does not list.")
        .Method("CheckHasProf", &Attach::CheckHasProf)
        .Describe("whether the template lists an offset for a profession.");
}

void BindAttachments(ScriptRegistry& registry) {
    // The script names are passed as text because the template does not derive them from its type,
    // and the base differs by toolkit: Behaviour for the engine twin, RGUICom for the other.
    BindActorAttachment<ActorAttachment, Behaviour>(registry, "ActorAttachment");
    BindActorAttachment<RGUIActorAttachment, RGUICom>(registry, "RGUIActorAttachment");
    BindAttachObject<AttachObject, Behaviour>(registry, "AttachObject");
    BindAttachObject<RGUIAttachObject, RGUICom>(registry, "RGUIAttachObject");
    registry.Class<AttachSkin, Behaviour>("Game.AttachSkin")
        .Describe(
            "Dresses an actor with skinned parts such as a weapon or a cloak, binding their meshes to the actor's "
            "bones by name.")
        .Method("AttachMesh", &AttachSkin::AttachMesh)
        .Describe(
            "makes an object the attached one and binds its skinned meshes and attach points to the actor's bones.");
    // The counterpart of AttachMesh above, but on the other side: AttachMesh belongs to the
    // actor's component and binds the object's meshes to the actor's bones, while ResetBone
    // belongs to the object and undoes that.
    registry.Class<AttachSkinObject, Behaviour>("Game.AttachSkinObject")
        .Describe(
            "Remembers the bones of an attachable object's skinned meshes, so that they can be put back once it is "
            "taken off.")
        .Method("ResetBone", &AttachSkinObject::ResetBone)
        .Describe("gives the object's skinned meshes their own bones back.");
    // Scripts use BundleName and AssetName, while the members are bundleName and assetName, so a
    // search by script name has to allow for the capital. ChangeAsset takes ids rather than these
    // names.
    registry.Class<RGUIGameObjecAttach, RGUICom>("RGUIGameObjecAttach")
        .Describe(
            "Keeps one pooled object, as a rule an effect, under its node while it is enabled, after its delay in real "
            "time.")
        .Field("BundleName", &RGUIGameObjecAttach::bundleName)
        .Describe("the bundle of the object to keep.")
        .Field("AssetName", &RGUIGameObjecAttach::assetName)
        .Describe("the template of the object to keep.")
        .Method("ChangeAsset", &RGUIGameObjecAttach::ChangeAsset)
        .Describe(
            "loads another template at once, by ids of StringPool.LuaStringToId, and calls back with (id, object); for "
            "the present names nothing happens.")
        .Method("OnLoadComplete", &RGUIGameObjecAttach::OnLoadComplete)
        .Describe("does nothing; this twin hands no quality level on.")
        .Method("SetIsDisableEffect", &RGUIGameObjecAttach::SetIsDisableEffect)
        .Describe("true drops the object at once and loads none; false loads it again.");
}

void RegisterSkins() {
    // CharacterGhost and the RGUI ghost renderer are registered along with the skins; binding, in
    // contrast, has a helper of its own for ghosts.
    ClassRegistry::Register<ChangeSkin, CharacterGhost>();
    RGUIComTable::Add<RGUISkeletonGhostRenderer, SkeletonGhostRendererItem>(ComType::SkeletonGhostRenderer);
    RGUIComTable::Add<RGUIChangeSkin, RGUIChangeSkinItem>(ComType::ChangeSkin).Key("ChangeSkin");
}

template <class Skin, class Base>
void BindChangeSkin(ScriptRegistry& registry, std::string_view name) {
    // ClearBoneArray is bound with Static and so needs no component; it is offered under both
    // script names, while the other methods act on one actor. ChangeBody, ChangeFace and
    // ChangeHair go by resource id, so repeating the id worn does nothing, whereas Change just
    // dresses the renderer it is given.
    registry.Class<Skin, Base>(name)
        .Describe(
            "Changes an actor's fashion parts: its renderer for a part takes over the part's mesh, bones, materials "
            "and attachments.")
        .Method("TryUseBoneOptimize", &Skin::TryUseBoneOptimize)
        .Describe(
            "starts stripping the actor's hidden bones once all three parts are known, when the template names the "
            "bones to keep.")
        .Method("IsBoneBeOptimized", &Skin::IsBoneBeOptimized)
        .Describe("whether the actor's bones are stripped but for the exposed ones.")
        .Method("GetSkinBoneResId", &Skin::GetSkinBoneResId)
        .Describe("the resource id of the part of a kind that the actor wears, or 0.")
        .Method("ChangeBody", &Skin::ChangeBody)
        .Describe("puts on the body of a part's actor render, by resource id; the id worn already changes nothing.")
        .Method("ChangeFace", &Skin::ChangeFace)
        .Describe("puts on the face of a part's actor render, by resource id; the id worn already changes nothing.")
        .Method("ChangeHair", &Skin::ChangeHair)
        .Describe("puts on the hair of a part's actor render, by resource id; the id worn already changes nothing.")
        .Method("Change", &Skin::Change)
        .Describe("gives an old renderer the mesh, bones and materials of a part of a kind, and nothing more.")
        .Static("ClearBoneArray", &Skin::ClearBoneArray)
        .Describe("forgets the bone arrays kept for part changes.");
}

void BindSkins(ScriptRegistry& registry) {
    BindChangeSkin<ChangeSkin, Behaviour>(registry, "ChangeSkin");
    BindChangeSkin<RGUIChangeSkin, RGUICom>(registry, "RGUIChangeSkin");
    // A StaticClass has functions but no objects. Upate is the name that scripts call, and the
    // text and the C++ function share that spelling, so the two must be renamed together with the
    // scripts. As one step runs one queued change, three actors queued together need three calls,
    // that is, three frames.
    registry.StaticClass("ChangeSkinBones")
        .Describe("Steps the part changes of actors: at most one queued three-part change a frame.")
        .Static("Upate", &ChangeSkinBones::Upate)
        .Describe("runs the next queued part change; the game calls it each frame.")
        .Static("OnGameStop", &ChangeSkinBones::OnGameStop)
        .Describe("drops every queued change as the game stops.")
        .Static("CreateInId", &ChangeSkinBones::CreateInId)
        .Describe(
            "like GameObjects.CreateInId, but a pooled actor is handed out only when its parts are those asked for by "
            "resource id, or its skeleton is whole.")
        .Static("CreateAndAttachInId", &ChangeSkinBones::CreateAndAttachInId)
        .Describe("as CreateInId, calling back only once the assets attached to the template have come too.")
        .Static("ChangeSkinAllPartAsync", &ChangeSkinBones::ChangeSkinAllPartAsync)
        .Describe(
            "queues a change of all three parts of an actor to the given part actors and resource ids; the latest "
            "request before the next step wins.")
        .Static("CancelChangeSkinAllPart", &ChangeSkinBones::CancelChangeSkinAllPart)
        .Describe("cancels an actor's queued change.");
}

/// Scripts start afterimages, as a jump or a dash begins.
void BindGhosts(ScriptRegistry& registry) {
    // ShowGhost with maxGhostNum 5 and timeInterval 0.1 makes five afterimages, a tenth of a
    // second apart. A speed factor of 2 takes an alpha of 1 to 0 in half a second. Bind works from
    // an object, so a script can start afterimages on an actor whose template has no such
    // component.
    registry.Class<CharacterGhost, Behaviour>("CharacterGhost")
        .Describe("Leaves a trail of afterimages of an actor's body while a run lasts, fading each out.")
        .Method("ShowGhost", &CharacterGhost::ShowGhost)
        .Describe(
            "starts a run of maxGhostNum afterimages of a type, one each timeInterval seconds; maxConcurrentGhostNum "
            "has no effect.")
        .Method("SetSpeedFactor", &CharacterGhost::SetSpeedFactor)
        .Describe("how fast the afterimages fade, in alpha a second.")
        .Method("GetGhostBakeRenderer", &CharacterGhost::GetGhostBakeRenderer)
        .Describe("the skinned renderer of the body that is baked, or nil.")
        .Property("Root", &CharacterGhost::GetRoot, &CharacterGhost::SetRoot)
        .Describe("the transform at which the afterimages are placed.")
        .Static("Bind", &CharacterGhost::Bind)
        .Describe("the object's afterimage component, added when it has none.");
}

}  // namespace

void RegisterActorPartClasses() {
    RegisterSkins();
    RegisterMotion();
    RegisterProjectiles();
    RegisterAttachments();
}

// The helpers sit in an anonymous namespace, so this function and RegisterActorPartClasses are the
// only way to them from outside: a new helper has no effect until one of the two calls it.
void BindActorParts(ScriptRegistry& registry) {
    BindMotion(registry);
    BindProjectiles(registry);
    BindAttachments(registry);
    BindSkins(registry);
    BindGhosts(registry);
}

}  // namespace Lightfoot
