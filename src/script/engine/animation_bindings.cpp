/*
 * Registers the animation side of the engine with the script registry, so that scripts reach
 * clips, animators, skinned meshes and timelines under their "Vellum." names. BindAnimation is the
 * entry point; it passes one registry through five local steps, which chain their declarations
 * onto what Class and Enum return. A Describe call gives the text of the declaration just before
 * it, be that a class or a member, so a member and its text have to move together. The AnimatorId
 * conversion stands ahead of the steps because a template specialisation must be declared before
 * the code that would instantiate it.
 */
#include <lua.hpp>

#include "engine/animation/animator/animator.h"
#include "engine/animation/clips/animation.h"
#include "engine/animation/skinning/lod_group.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/animation/timeline/playable_director.h"
#include "script/engine/bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {

/// A name, or the hash of one.
template <>
struct ScriptConvert<AnimatorId> {
    // Read takes two Lua types, so neither the type of int nor that of std::string would describe
    // it alone; it borrows the one that ScriptValue declares.
    static constexpr ScriptType kType = ScriptConvert<ScriptValue>::kType;

    // Chooses by the argument's own Lua type: "Jump" is read as a name, while a number that
    // StringToHash returned earlier is read as a hash. Both returns rely on an implicit conversion
    // to AnimatorId, so making its constructors explicit would stop this from compiling.
    static AnimatorId Read(ScriptStack& stack, int index) {
        // lua_type reports the actual type without converting. lua_isnumber would also accept text
        // that looks like a number, and a state named "12" would then be taken for a hash.
        if (lua_type(stack.GetLua(), index) == LUA_TNUMBER) {
            return stack.Read<int>(index);
        }
        // Whatever is not a number ends up here, nil and tables included, so the string conversion
        // decides what becomes of them.
        return stack.Read<std::string>(index);
    }
};

namespace {

// The lambdas for GetClip, IsPlaying and Play settle which form is bound, since each of these is
// called both with and without a name. SetClip, AddClip, RemoveClip and Stop need no such choice
// and are bound by plain member pointers.
void BindClips(ScriptRegistry& registry) {
    // Both properties have a getter and no setter, so scripts can read a clip's length and looping
    // but not assign them here.
    registry.Class<AnimationClip, Object>("Vellum.AnimationClip")
        .Describe("Keyed curves that move the objects of a tree over time.")
        .Property("length", &AnimationClip::GetLength)
        .Describe("the clip's length in seconds.")
        .Property("isLooping", &AnimationClip::IsLooping)
        .Describe("whether the clip starts again when it ends.");

    // Declares no members of its own: to a script an avatar is a value to hold and to hand to
    // Animator.avatar.
    registry.Class<Avatar, Object>("Vellum.Avatar")
        .Describe("Says which objects of a tree are its skeleton, and how they lie when no clip moves them.");

    // Lua names are case-sensitive, which lets the property isPlaying (any clip) live beside the
    // method IsPlaying (the clip of one name). Play is registered twice under one name, and the
    // text after the first covers both forms. The default clip is assigned through SetClip, while
    // playAutomatically is bound to the data member itself, so writing it runs no setter.
    registry.Class<Animation, Behaviour>("Vellum.Animation")
        .Describe(
            "The clip player: plays one of its named clips at a time on its object's tree. Disabling it stops it.")
        .Property(
            "clip", [](Animation& player) { return player.GetClip(); }, &Animation::SetClip)
        .Describe("the default clip, which Play without a name plays; nil when none is set.")
        .Property("isPlaying", [](Animation& player) { return player.IsPlaying(); })
        .Describe("whether any clip is playing.")
        .Field("playAutomatically", &Animation::playAutomatically)
        .Describe("whether the default clip plays whenever the player is enabled; true by default.")
        .Method("AddClip", &Animation::AddClip)
        .Describe("adds a clip under a name, replacing a clip of that name; nil is ignored.")
        .Method("RemoveClip", &Animation::RemoveClip)
        .Describe("removes the clip under every name that it has, stopping it if it plays.")
        .Method("GetClip", [](Animation& player, std::string_view name) { return player.GetClip(name); })
        .Describe("the clip of that name, or nil.")
        .Method("IsPlaying", [](Animation& player, std::string_view name) { return player.IsPlaying(name); })
        .Describe("whether the clip of that name is the one playing.")
        .Method("Play", [](Animation& player) { return player.Play(); })
        .Describe(
            "plays the default clip, or the clip of a name; false when there is no such clip. A clip that is playing "
            "already goes on.")
        .Method("Play", [](Animation& player, std::string_view name) { return player.Play(name); })
        .Method("Stop", &Animation::Stop)
        .Describe("stops the clip that is playing, leaving the tree as it is.");
}

void BindControllers(ScriptRegistry& registry) {
    // A clip that several states share is listed once, so positions in the list do not match
    // positions of states: states that play A, B and A give A, B.
    registry.Class<RuntimeAnimatorController, Object>("Vellum.RuntimeAnimatorController")
        .Describe("The graph of states, transitions and parameters that an animator plays.")
        .Property("animationClips", &RuntimeAnimatorController::GetAnimationClips)
        .Describe("the clips that its states play, each once, in the order of the states.");

    // Registered without a base class, as a plain value. Its fields are read-only because a write
    // would change the copy and never reach the animator; a script that follows a state has to
    // fetch the info again. With a length of 4 seconds, a normalizedTime of 2.25 means two full
    // passes and one second into the third.
    registry.Class<AnimatorStateInfo>("Vellum.AnimatorStateInfo")
        .Describe("What one layer of an animator is playing; a copy.")
        .ReadOnlyField("shortNameHash", &AnimatorStateInfo::shortNameHash)
        .Describe("the hash of the state's name, as Animator.StringToHash gives it.")
        .ReadOnlyField("fullPathHash", &AnimatorStateInfo::fullPathHash)
        .Describe("the hash of \"Layer.State\".")
        .ReadOnlyField("length", &AnimatorStateInfo::length)
        .Describe("the length of the state's clip in seconds; 1 for a state without one.")
        .ReadOnlyField("speed", &AnimatorStateInfo::speed)
        .Describe("the state's own speed factor as its controller gives it, without the animator's speed.")
        .ReadOnlyField("normalizedTime", &AnimatorStateInfo::normalizedTime)
        .Describe("the passes of the clip played so far; grows past 1, whether the clip loops or not.")
        .ReadOnlyField("loop", &AnimatorStateInfo::loop)
        .Describe("whether the state's clip loops.")
        .Method("IsName", &AnimatorStateInfo::IsName)
        .Describe("true when the state has that name or that \"Layer.State\" path.");
}

// Values after a member pointer in Method are the defaults of its last parameters. Play has two,
// so Play("Run") searches the layers and passes no time, which lets a state that is playing go on,
// whereas an explicit time of 0 starts it over. The empty optional keeps these two cases apart; a
// default of 0 would merge them. The cross-fades have a default for the layer alone, so their
// duration must be given.
void BindAnimator(ScriptRegistry& registry) {
    registry.Enum<AnimatorCullingMode>("Vellum.AnimatorCullingMode")
        .Describe(
            "What an animator leaves undone while no camera sees its renderers: nothing, the posing, or everything.");

    // The controller and the avatar go through setters because assigning them has effects: a
    // restart, or a new search for bones. speed and cullingMode are plain members. A misspelt
    // parameter raises no error and reads as zero, so HasState is the way to find out whether a
    // state exists. The two fades differ in their unit: with a current state of 2 seconds,
    // CrossFade with 0.25 blends for half a second, and CrossFadeInFixedTime with 0.25 for a
    // quarter.
    registry.Class<Animator, Behaviour>("Vellum.Animator")
        .Describe(
            "Plays a controller's states on its object's tree. States and parameters are named by text or hash; ones "
            "that do not exist are ignored and read as zero.")
        .Static("StringToHash", &Animator::StringToHash)
        .Describe("the hash of a state or parameter name, which any method takes in its place.")
        .Property("runtimeAnimatorController", &Animator::GetRuntimeAnimatorController,
                  &Animator::SetRuntimeAnimatorController)
        .Describe("the controller, or nil; one with another graph restarts the animator.")
        .Property("avatar", &Animator::GetAvatar, &Animator::SetAvatar)
        .Describe("the avatar that names the skeleton, or nil; assigning finds the bones anew.")
        .Property("isInitialized", &Animator::IsInitialized)
        .Describe("whether it is on an active object and has something to play.")
        .Property("layerCount", &Animator::GetLayerCount)
        .Describe("the number of layers of its controller.")
        .Field("speed", &Animator::speed)
        .Describe("a factor on the speed of every state, 1 by default.")
        .Field("cullingMode", &Animator::cullingMode)
        .Describe("what it leaves undone while no camera sees its renderers.")
        .Method("GetFloat", &Animator::GetFloat)
        .Describe("the value of a number parameter.")
        .Method("GetInteger", &Animator::GetInteger)
        .Describe("the value of an integer parameter.")
        .Method("GetBool", &Animator::GetBool)
        .Describe("the value of a boolean or trigger parameter.")
        .Method("SetFloat", &Animator::SetFloat)
        .Describe("sets a number parameter.")
        .Method("SetInteger", &Animator::SetInteger)
        .Describe("sets an integer parameter.")
        .Method("SetBool", &Animator::SetBool)
        .Describe("sets a boolean parameter.")
        .Method("SetTrigger", &Animator::SetTrigger)
        .Describe("sets a trigger, which stays set until a transition uses it.")
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Describe("clears a trigger.")
        .Method("GetLayerWeight", &Animator::GetLayerWeight)
        .Describe(
            "the weight of a layer, 0 to 1; the first layer's is always 1, and a layer that does not exist reads 0.")
        .Method("SetLayerWeight", &Animator::SetLayerWeight)
        .Describe(
            "sets the weight of a layer, clamped to 0..1; the first layer and ones that do not exist are left alone.")
        .Method("HasState", &Animator::HasState)
        .Describe("true when the layer holds the state.")
        .Method("Play", &Animator::Play, Animator::kAnyLayer, std::optional<float>())
        .Describe(
            "plays a state on a layer (default: the first that holds it) from a normalised time; without a time a "
            "state already playing goes on and any other starts from its beginning.")
        .Method("CrossFade", &Animator::CrossFade, Animator::kAnyLayer)
        .Describe("blends into a state over a duration given in lengths of the current state.")
        .Method("CrossFadeInFixedTime", &Animator::CrossFadeInFixedTime, Animator::kAnyLayer)
        .Describe("blends into a state over a duration in seconds.")
        .Method("IsInTransition", &Animator::IsInTransition)
        .Describe("whether the layer is blending from one state into another.")
        .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo)
        .Describe("what the layer plays now; during a blend, the state that is left.")
        .Method("GetNextAnimatorStateInfo", &Animator::GetNextAnimatorStateInfo)
        .Describe("during a blend, the state that the layer enters.");
}

void BindSkinning(ScriptRegistry& registry) {
    registry.Enum<SkinQuality>("Vellum.SkinQuality")
        .Describe("How many bones move a vertex at most; Auto leaves it to the quality settings.");

    // Because bones is a copy, changing an entry of the list does nothing until the whole list is
    // assigned back. Entries match bind poses by position, so a nil for a stripped bone has to
    // stay in its place; dropping it would shift every later bone onto the wrong pose. BakeMesh
    // fills a mesh that the caller supplies rather than returning a new one.
    registry.Class<SkinnedMeshRenderer, Renderer>("Vellum.SkinnedMeshRenderer")
        .Describe("Draws a mesh that bones deform. Bone N moves what is bound to the mesh's bind pose N.")
        .Property("sharedMesh", &SkinnedMeshRenderer::GetSharedMesh, &SkinnedMeshRenderer::SetSharedMesh)
        .Describe("the mesh, or nil.")
        .Property("bones", &SkinnedMeshRenderer::GetBones, &SkinnedMeshRenderer::SetBones)
        .Describe("the bone transforms in the order of the bind poses, as a copy; a stripped bone reads as nil.")
        .Property("rootBone", &SkinnedMeshRenderer::GetRootBone, &SkinnedMeshRenderer::SetRootBone)
        .Describe("the bone that the bounds follow, or nil.")
        .Field("localBounds", &SkinnedMeshRenderer::localBounds)
        .Describe(
            "the box around the root bone (or the object) that culling uses; while it has no size, the bounds are the "
            "boxes that the mesh keeps for its bones, as the bones are posed, or else the mesh's own.")
        .Field("quality", &SkinnedMeshRenderer::quality)
        .Describe("how many bones move a vertex at most.")
        .Method("BakeMesh", &SkinnedMeshRenderer::BakeMesh)
        .Describe(
            "replaces a mesh's contents by this one as it is posed now; logs an error and changes nothing when the "
            "mesh is missing or not readable.");

    // No members are declared here, so a script has on a group what its base class offers.
    registry.Class<LODGroup, Behaviour>("Vellum.LODGroup")
        .Describe(
            "Lets each camera draw the most detailed of its levels that the group is large enough on screen for, and "
            "none when too small for all.");
}

void BindTimeline(ScriptRegistry& registry) {
    // The duration is an end time, not a sum: clips that run from 0 to 2 and from 5 to 8 seconds
    // give 8.
    registry.Class<TimelineAsset, Object>("Vellum.TimelineAsset")
        .Describe("The tracks of a cutscene.")
        .Property("duration", &TimelineAsset::GetDuration)
        .Describe("the end of its last clip, in seconds.");

    // isPlaying reduces the director's state to a yes or no, and stays true at speed 0. Play
    // resumes from the present time, so it starts from the initial time after Stop. RebuildGraph
    // resets the speed, so a script that wants another speed must set it afterwards. A time set
    // while the director is stopped is shown by calling Evaluate.
    registry.Class<PlayableDirector, Behaviour>("Vellum.PlayableDirector")
        .Describe("Plays a timeline on the objects bound to its tracks. Disabling it stops it.")
        .Property("playableAsset", &PlayableDirector::GetPlayableAsset, &PlayableDirector::SetPlayableAsset)
        .Describe("the timeline, or nil; another one stops the director.")
        .Property("isPlaying", [](PlayableDirector& director) { return director.GetState() == PlayState::Playing; })
        .Describe("whether the director is playing.")
        .Property("duration", &PlayableDirector::GetDuration)
        .Describe("the timeline's length in seconds, 0 without one.")
        .Property("time", &PlayableDirector::GetTime, &PlayableDirector::SetTime)
        .Describe("the time in the timeline, in seconds; a number that is not finite is ignored.")
        .Property("speed", &PlayableDirector::GetSpeed, &PlayableDirector::SetSpeed)
        .Describe("a factor on how fast the time runs, 1 by default; at 0 it stands still and is still playing.")
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Describe("whether it plays whenever it is enabled; true by default.")
        .Method("Play", &PlayableDirector::Play)
        .Describe("plays on from the present time; nothing happens without a timeline.")
        .Method("Stop", &PlayableDirector::Stop)
        .Describe("stops, goes back to the initial time and switches off the objects of its control tracks.")
        .Method("RebuildGraph", &PlayableDirector::RebuildGraph)
        .Describe("takes in which tracks are muted now, and sets the speed back to 1.")
        .Method("Evaluate", &PlayableDirector::Evaluate)
        .Describe("shows the present time at once, playing or not.");
}

}  // namespace

// Object, Behaviour and Renderer are named as bases by these steps but registered by none of them;
// BindEngine runs the scene and graphics steps before this one.
void BindAnimation(ScriptRegistry& registry) {
    // Goes first because later steps mention its types: controllers list AnimationClip objects and
    // Animator has an Avatar. BindControllers likewise precedes BindAnimator, which hands out
    // controllers and state infos.
    BindClips(registry);
    BindControllers(registry);
    BindAnimator(registry);
    BindSkinning(registry);
    BindTimeline(registry);
}

}  // namespace Lightfoot
