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
    static constexpr ScriptType kType = ScriptConvert<ScriptValue>::kType;

    static AnimatorId Read(ScriptStack& stack, int index) {
        if (lua_type(stack.GetLua(), index) == LUA_TNUMBER) {
            return stack.Read<int>(index);
        }
        return stack.Read<std::string>(index);
    }
};

namespace {

void BindClips(ScriptRegistry& registry) {
    registry.Class<AnimationClip, Object>("Vellum.AnimationClip")
        .Property("length", &AnimationClip::GetLength)
        .Property("isLooping", &AnimationClip::IsLooping);

    registry.Class<Avatar, Object>("Vellum.Avatar");

    registry.Class<Animation, Behaviour>("Vellum.Animation")
        .Property(
            "clip", [](Animation& player) { return player.GetClip(); }, &Animation::SetClip)
        .Property("isPlaying", [](Animation& player) { return player.IsPlaying(); })
        .Field("playAutomatically", &Animation::playAutomatically)
        .Method("AddClip", &Animation::AddClip)
        .Method("RemoveClip", &Animation::RemoveClip)
        .Method("GetClip", [](Animation& player, std::string_view name) { return player.GetClip(name); })
        .Method("IsPlaying", [](Animation& player, std::string_view name) { return player.IsPlaying(name); })
        .Method("Play", [](Animation& player) { return player.Play(); })
        .Method("Play", [](Animation& player, std::string_view name) { return player.Play(name); })
        .Method("Stop", &Animation::Stop);
}

void BindControllers(ScriptRegistry& registry) {
    registry.Class<RuntimeAnimatorController, Object>("Vellum.RuntimeAnimatorController")
        .Property("animationClips", &RuntimeAnimatorController::GetAnimationClips);

    registry.Class<AnimatorStateInfo>("Vellum.AnimatorStateInfo")
        .ReadOnlyField("shortNameHash", &AnimatorStateInfo::shortNameHash)
        .ReadOnlyField("fullPathHash", &AnimatorStateInfo::fullPathHash)
        .ReadOnlyField("length", &AnimatorStateInfo::length)
        .ReadOnlyField("speed", &AnimatorStateInfo::speed)
        .ReadOnlyField("normalizedTime", &AnimatorStateInfo::normalizedTime)
        .ReadOnlyField("loop", &AnimatorStateInfo::loop)
        .Method("IsName", &AnimatorStateInfo::IsName);
}

void BindAnimator(ScriptRegistry& registry) {
    registry.Enum<AnimatorCullingMode>("Vellum.AnimatorCullingMode");

    registry.Class<Animator, Behaviour>("Vellum.Animator")
        .Static("StringToHash", &Animator::StringToHash)
        .Property("runtimeAnimatorController", &Animator::GetRuntimeAnimatorController,
                  &Animator::SetRuntimeAnimatorController)
        .Property("avatar", &Animator::GetAvatar, &Animator::SetAvatar)
        .Property("isInitialized", &Animator::IsInitialized)
        .Property("layerCount", &Animator::GetLayerCount)
        .Field("speed", &Animator::speed)
        .Field("cullingMode", &Animator::cullingMode)
        .Method("GetFloat", &Animator::GetFloat)
        .Method("GetInteger", &Animator::GetInteger)
        .Method("GetBool", &Animator::GetBool)
        .Method("SetFloat", &Animator::SetFloat)
        .Method("SetInteger", &Animator::SetInteger)
        .Method("SetBool", &Animator::SetBool)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("GetLayerWeight", &Animator::GetLayerWeight)
        .Method("SetLayerWeight", &Animator::SetLayerWeight)
        .Method("HasState", &Animator::HasState)
        .Method("Play", &Animator::Play, Animator::kAnyLayer, std::optional<float>())
        .Method("CrossFade", &Animator::CrossFade, Animator::kAnyLayer)
        .Method("CrossFadeInFixedTime", &Animator::CrossFadeInFixedTime, Animator::kAnyLayer)
        .Method("IsInTransition", &Animator::IsInTransition)
        .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo)
        .Method("GetNextAnimatorStateInfo", &Animator::GetNextAnimatorStateInfo);
}

void BindSkinning(ScriptRegistry& registry) {
    registry.Enum<SkinQuality>("Vellum.SkinQuality");

    registry.Class<SkinnedMeshRenderer, Renderer>("Vellum.SkinnedMeshRenderer")
        .Property("sharedMesh", &SkinnedMeshRenderer::GetSharedMesh, &SkinnedMeshRenderer::SetSharedMesh)
        .Property("bones", &SkinnedMeshRenderer::GetBones, &SkinnedMeshRenderer::SetBones)
        .Property("rootBone", &SkinnedMeshRenderer::GetRootBone, &SkinnedMeshRenderer::SetRootBone)
        .Field("localBounds", &SkinnedMeshRenderer::localBounds)
        .Field("quality", &SkinnedMeshRenderer::quality)
        .Method("BakeMesh", &SkinnedMeshRenderer::BakeMesh);

    registry.Class<LODGroup, Behaviour>("Vellum.LODGroup");
}

void BindTimeline(ScriptRegistry& registry) {
    registry.Class<TimelineAsset, Object>("Vellum.TimelineAsset").Property("duration", &TimelineAsset::GetDuration);

    registry.Class<PlayableDirector, Behaviour>("Vellum.PlayableDirector")
        .Property("playableAsset", &PlayableDirector::GetPlayableAsset, &PlayableDirector::SetPlayableAsset)
        .Property("isPlaying", [](PlayableDirector& director) { return director.GetState() == PlayState::Playing; })
        .Property("duration", &PlayableDirector::GetDuration)
        .Property("time", &PlayableDirector::GetTime, &PlayableDirector::SetTime)
        .Property("speed", &PlayableDirector::GetSpeed, &PlayableDirector::SetSpeed)
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Method("Play", &PlayableDirector::Play)
        .Method("Stop", &PlayableDirector::Stop)
        .Method("RebuildGraph", &PlayableDirector::RebuildGraph)
        .Method("Evaluate", &PlayableDirector::Evaluate);
}

}  // namespace

void BindAnimation(ScriptRegistry& registry) {
    BindClips(registry);
    BindControllers(registry);
    BindAnimator(registry);
    BindSkinning(registry);
    BindTimeline(registry);
}

}  // namespace Lightfoot
