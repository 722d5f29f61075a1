/*
 * Puts animation classes into the registry and hooks their updates into the frame loop.
 */
#include "engine/animation/animation_module.h"

#include "engine/animation/animator/animator.h"
#include "engine/animation/clips/animation.h"
#include "engine/animation/skinning/lod_group.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/scene/frame_loop.h"

namespace Vellum {

void StartAnimation() {
    ClassRegistry::Register<AnimationClip, Avatar, Animation>();
    ClassRegistry::Register<AnimatorController, AnimatorOverrideController, Animator>();
    ClassRegistry::Register<SkinnedMeshRenderer, LODGroup>();
    ClassRegistry::Register<TimelineAsset, GroupTrack, AnimationTrack, ControlTrack, PlayableDirector>();
    // Takes only the animators in AnimatePhysics mode, which Animator::UpdateAll leaves out, so
    // none is advanced by both.
    FrameLoop::Add(FramePhase::Physics, Animator::FixedUpdateAll);
    FrameLoop::Add(FramePhase::Animation, Animation::UpdateAll);
    FrameLoop::Add(FramePhase::Animation, Animator::UpdateAll);
    // Directors follow animators because timelines pose through PoseWith, and an animator posing
    // later would replace that result.
    FrameLoop::Add(FramePhase::Animation, PlayableDirector::UpdateAll);
}

}  // namespace Vellum
