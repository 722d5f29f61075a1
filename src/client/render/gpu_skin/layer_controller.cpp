/*
 * Runs one layer's states: which clip plays, when a transition starts, how far it has blended and
 * when its destination takes over. PlayState starts a clip or schedules a transition. Each frame,
 * Update turns the state into shader values, and after these have been read FinishState makes the
 * switch. States keep pointers to clips and transitions of the controller. An upper layer fades
 * against the base layer through the single blend slot that the values have.
 */
#include "client/render/gpu_skin/layer_controller.h"

#include "base/log.h"
#include "engine/scene/time.h"

namespace Lightfoot::GPUSkin {
namespace {

constexpr float kLayerFadeSeconds = 0.2f;

}  // namespace

float GPUSkinUtil::Time() {
    return Vellum::Time::GetTime();
}

float GPUSkinUtil::InOutCurve(float share) {
    // The heights of the two inner control points of a cubic curve.
    constexpr float kFirst = 0.2f;
    constexpr float kSecond = 0.6f;
    // Callers pass shares beyond both ends: a finished blend gives more than 1, and a layer fade
    // that is over gives less than 0.
    const float done = Clamp(share, 0.0f, 1.0f);
    const float left = 1.0f - done;
    // A share of 0.5 gives 0.3 + 0.125 = 0.425, so the first half rises more slowly than the
    // second.
    return 3.0f * done * left * (kFirst * left + kSecond * done) + done * done * done;
}

void GPUSkinAnimState::SetAnimData(const AnimClipData& clip) {
    *this = {.statePlayType = StatePlayType::Playing, .animClipData = &clip, .setStateTime = GPUSkinUtil::Time()};
    // Transitions with conditions are passed over here; they start only when PlayState asks for
    // their destination.
    const auto automatic = std::ranges::find(clip.transitionDatas, false, &AnimClipTransitionData::hasComditions);
    if (automatic != clip.transitionDatas.end()) {
        SetBlend(*automatic, false);
    }
}

// A clip must be set. One of 2 s that began at 10, with an exit time of 0.75 and a relative
// duration of 0.25, starts its blend at 11.5 and ends it at 12.
void GPUSkinAnimState::SetBlend(const AnimClipTransitionData& transition, bool isImpExit) {
    const float length = animClipData->GetLength();
    currentDestTransition = &transition;
    isCrossFade = isImpExit;
    blendDurationTime = transition.hasFixedDuration ? transition.duration : length * transition.duration;
    blendStartTime = isImpExit ? GPUSkinUtil::Time() : setStateTime + length * transition.exitTime;
    // A looping clip may have ended on a transition that led nowhere, and this one is still to be played.
    isStateEnd = false;
}

void GPUSkinAnimState::Update() {
    if (!animClipData || isStateEnd) {
        return;
    }
    const float now = GPUSkinUtil::Time();
    if (!currentDestTransition) {
        // Without any transition, the shader holds the last frame.
        isStateEnd = !animClipData->isLooping && !animClipData->transitionDatas.empty() &&
                     now - setStateTime >= animClipData->GetLength();
        return;
    }
    if (now >= blendStartTime) {
        statePlayType = StatePlayType::Blending;
        // A duration of 0 counts as complete, which also avoids dividing by it. The state then
        // ends in this same call.
        const float share = blendDurationTime == 0.0f ? 1.0f : (now - blendStartTime) / blendDurationTime;
        blendProgress = GPUSkinUtil::InOutCurve(share);
    }
    isStateEnd = now >= blendStartTime + blendDurationTime;
}

GPUSkinLayerController::GPUSkinLayerController(GPUSkinAnimController& controller, int layerIndex)
    : animController(&controller), layer(layerIndex) {}

bool GPUSkinLayerController::PlayState(int destNameHash) {
    const AnimClipData* clip = GetData().GetAnimClipData(destNameHash);
    if (!clip) {
        // Stopping still returns false, so that a caller going through the layers carries on to
        // the next.
        if (destNameHash == EMPTY_STATE_HASH) {
            ForceStateEnd();
        }
        return false;
    }
    Log::Info("GPUSkin 播放状态 : {0} frameCount : {1}", clip->stateName, Time::GetFrameCount());
    const AnimClipData* current = animState.animClipData;
    if (!current) {
        animState.SetAnimData(*clip);
        // Only an upper layer fades in, as there is nothing beneath the base.
        layerBlendTime = layer > 0 ? GPUSkinUtil::Time() + kLayerFadeSeconds : 0.0f;
        return true;
    }
    const auto way = std::ranges::find(current->transitionDatas, destNameHash, &AnimClipTransitionData::destNameHash);
    if (way != current->transitionDatas.end()) {
        // A looping clip is left at once, any other at the transition's exit time. If that has
        // passed, the blend begins partway through.
        animState.SetBlend(*way, current->isLooping);
    } else {
        animState.SetBlend(animController->GetCrossFadeCondition(destNameHash), true);
    }
    return true;
}

// There is no fade-out. `materialData` stays as it was, so a base layer that is stopped keeps its
// last pose.
void GPUSkinLayerController::ForceStateEnd() {
    animState.Clear();
    canRender = false;
}

void GPUSkinLayerController::Update() {
    animState.Update();
    canRender = animState.animClipData != nullptr;
    // The fade-out share counts for one frame only, and UpdateMaterialData sets it again while the
    // fade lasts.
    nullStateBlendWeight = 0.0f;
    if (canRender) {
        UpdateMaterialData();
    }
}

void GPUSkinLayerController::UpdateMaterialData() {
    const AnimClipData& clip = *animState.animClipData;
    // The whole struct is replaced, which also sets the blend of the frame before back to zero.
    materialData = {animController->boneCount, animController->GetBoneTexSize(clip.animGroupID), clip.animGroupID,
                    ClipPlayback::Of(clip, animState.setStateTime)};
    if (animState.statePlayType != StatePlayType::Blending) {
        return;
    }
    if (const AnimClipData* destination = FindDestination()) {
        // A blend at the exit time shows the destination's first frame until the switch.
        const float startTime = animState.isCrossFade ? animState.blendStartTime : GPUSkinUtil::Time();
        materialData.blend = ClipPlayback::Of(*destination, startTime);
        materialData.blendProgress = animState.blendProgress;
    } else if (animState.currentDestTransition->destNameHash == 0) {
        // A transition to 0 has no clip to mix in, so its progress becomes the share of the layer
        // beneath.
        nullStateBlendWeight = animState.blendProgress;
    }
}

void GPUSkinLayerController::FinishState() {
    if (!animState.isStateEnd) {
        return;
    }
    if (const AnimClipData* destination = FindDestination()) {
        // SetAnimData overwrites the state, so the old one is copied first for its start time.
        const GPUSkinAnimState ended = animState;
        animState.SetAnimData(*destination);
        if (ended.isCrossFade) {
            // The destination has been running since the blend began. If that was at 5.0 and the
            // switch comes at 5.2, its clock stays at 5.0 and the motion does not jump back.
            animState.ResetTime(ended.blendStartTime);
        }
    } else if (!animState.animClipData->isLooping) {
        // The layer becomes free for the ones below. A looping clip stays instead, and its state
        // rests until the next SetBlend.
        animState.Clear();
    }
}

const AnimClipData* GPUSkinLayerController::FindDestination() const {
    const AnimClipTransitionData* transition = animState.currentDestTransition;
    // Null covers three cases: nothing scheduled, a transition to 0, and a hash that the layer
    // does not have.
    return transition && transition->destNameHash != 0 ? GetData().GetAnimClipData(transition->destNameHash) : nullptr;
}

float GPUSkinLayerController::GetLayerBlendWeight() const {
    if (nullStateBlendWeight != 0.0f) {
        return nullStateBlendWeight;
    }
    // The base has the full share when the fade-in starts, 0.425 after 0.1 s, and none after 0.2
    // s. A `layerBlendTime` of 0 means no fade.
    return GPUSkinUtil::InOutCurve((layerBlendTime - GPUSkinUtil::Time()) / kLayerFadeSeconds);
}

// The base must have a clip, which ChooseValues checks through CanRender.
GPUSkinMaterialData GPUSkinLayerController::BlendBeneath(const GPUSkinLayerController& upper) {
    animState.ResetTime(GPUSkinUtil::Time());
    GPUSkinMaterialData values = materialData;
    // The upper clip takes the main slot and the base's clip the blend slot, so a blend between
    // two upper clips is not shown during a layer fade.
    values.main = upper.materialData.main;
    values.blend = ClipPlayback::Of(*animState.animClipData, animState.setStateTime);
    values.blendProgress = upper.GetLayerBlendWeight();
    return values;
}

}  // namespace Lightfoot::GPUSkin
