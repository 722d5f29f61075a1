/*
 * Keeps an animator's clips loaded on demand and decides when its actor may be seen. TryInitialize
 * takes a reference on the setting and leaves a scan for the first OnFrame; OnStateChange then
 * asks for clips as the animator changes state, and PreActiveClip queues clips by name.
 * UpdateActorAnimationClip, run by OnFrame and by PreActiveClip itself, drains the two queues and
 * fires the pending callback once both are empty. TryDestroy gives the reference back. Lookups of
 * the animator, setting and render may return null, so the steps test them each time.
 */
#include "client/actors/animation/actor_anim_controller_base.h"

#include "base/format.h"
#include "client/actors/render/actor_render_base.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/render/frame/cameras.h"
#include "client/rgui/scene/animation/actor_anim_controller_setting.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/system_infos.h"

namespace Lightfoot {
namespace {

/// The clips of one layer, for scans, which may not allocate. Nothing that a scan calls scans again.
std::vector<AnimatorClipInfo>& ScanList() {
    // One buffer shared by all controllers, so its capacity is reused from scan to scan. The
    // reference is good only until the next call, which empties it.
    static std::vector<AnimatorClipInfo> clips;
    clips.clear();
    return clips;
}

void ActivateAll(ActorAnimControllerSettingBase& setting, const std::vector<AnimatorClipInfo>& clips) {
    for (const AnimatorClipInfo& info : clips) {
        setting.TryActiveClip(info.clip);
    }
}

}  // namespace

// Both lists are emptied but stay engaged, which the readers treat like an absent list. The
// initialized state and the reference on the setting are not touched; those end in TryDestroy.
void ActorAnimControllerBase::Clear() {
    preActiveAction = nullptr;
    isMainRole = false;
    isInUI = false;
    isAlwaysAnimate = false;
    isNeedUpdateAnimatorClipInfo = false;
    if (preActiveClipActiveList) {
        preActiveClipActiveList->clear();
    }
    if (onlyPreActiveClipList) {
        onlyPreActiveClipList->clear();
    }
    SetLoadPriority(LoadPriority::ActorAnimationClip);
}

void ActorAnimControllerBase::SetLoadPriority(LoadPriority priority) {
    if (ActorAnimControllerSettingBase* setting = FindSetting()) {
        setting->SetLoadPriority(priority);
    }
}

bool ActorAnimControllerBase::IsActiveClipsAllLoaded() {
    const ActorAnimControllerSettingBase* setting = FindSetting();
    return setting && setting->IsActiveClipsAllLoaded();
}

float ActorAnimControllerBase::GetAnimationClipLength(const Handle<AnimationClip>& clip) {
    if (!clip) {
        return 0.0f;
    }
    ActorAnimControllerSettingBase* setting = FindSetting();
    // The setting's table counts only in asset-bundle mode; otherwise the clip's own length is the
    // answer.
    if (!SystemInfos::GetIsAssetBundle() || !setting) {
        return clip->GetLength();
    }
    return setting->GetAnimationClipLength(clip);
}

void ActorAnimControllerBase::TryInitialize() {
    if (isInitialized || !SystemInfos::GetIsAssetBundle()) {
        return;
    }
    Animator* animator = FindAnimator();
    ActorAnimControllerSettingBase* setting = FindSetting();
    if (!animator || !setting) {
        WebGLLogs::LogError(WebGLLogType::Error_One, Log::Line("setting或animator为空请检查:{0}", GetReportName()));
        return;
    }
    // Set only once both parts are found, so a call that failed above can be repeated. From here
    // on TryDestroy has a Register and an IncRef to undo.
    isInitialized = true;
    Register();
    setting->IncRef();
    // Saved before OnFrame writes its first override, as this is the mode it returns to when no
    // condition holds.
    orignalCullingMode = animator->cullingMode;
    FindActorRender();
    isNeedUpdateAnimatorClipInfo = true;
}

void ActorAnimControllerBase::OnFrame() {
    if (!isInitialized) {
        return;
    }
    Animator* animator = FindAnimator();
    if (animator) {
        AnimatorCullingMode wanted = orignalCullingMode;
        // The first match wins: an actor in the UI animates even while the main camera is off, and
        // a disabled main camera outweighs isAlwaysAnimate.
        if (isInUI) {
            wanted = AnimatorCullingMode::AlwaysAnimate;
        } else if (!Cameras::IsMainCameraEnable()) {
            wanted = AnimatorCullingMode::CullCompletely;
        } else if (isAlwaysAnimate) {
            wanted = AnimatorCullingMode::AlwaysAnimate;
        }
        if (animator->cullingMode != wanted) {
            animator->cullingMode = wanted;
        }
    }
    UpdateActorAnimationClip();
    if (isNeedUpdateAnimatorClipInfo) {
        // The scan runs once per request. Hiding is worked out again after it, because
        // UpdateActorAnimationClip did so before these clips were asked for.
        isNeedUpdateAnimatorClipInfo = false;
        ScanPlayingClips();
        UpdateRenderingOff();
    }
}

void ActorAnimControllerBase::ScanPlayingClips() {
    Animator* animator = FindAnimator();
    ActorAnimControllerSettingBase* setting = FindSetting();
    if (!animator || !setting) {
        return;
    }
    const int layerCount = animator->GetLayerCount();
    for (int layer = 0; layer < layerCount; ++layer) {
        std::vector<AnimatorClipInfo>& clips = ScanList();
        animator->GetCurrentAnimatorClipInfo(layer, clips);
        ActivateAll(*setting, clips);
    }
}

void ActorAnimControllerBase::ActivateList(ActorAnimControllerSettingBase& setting,
                                           std::vector<Handle<AnimationClip>>& clips) {
    // Going backwards, an erase shifts only entries already visited. With three clips and the
    // middle one in place, index 2 is asked for, index 1 is erased and index 0 still comes next.
    // An empty list ends at the first test, before the wrapped index is used. A clip asked for
    // here stays listed until a later pass finds it active.
    for (size_t i = clips.size(); i-- > 0;) {
        if (setting.IsActiveClip(clips[i])) {
            clips.erase(clips.begin() + static_cast<ptrdiff_t>(i));
        } else {
            setting.TryActiveClip(clips[i]);
        }
    }
}

void ActorAnimControllerBase::UpdateActorAnimationClip() {
    ActorAnimControllerSettingBase* setting = FindSetting();
    if (!setting) {
        return;
    }
    setting->TryUpdateCheckClipLoad();
    const auto isEmpty = [](const auto& list) { return !list || list->empty(); };
    if (preActiveClipActiveList) {
        ActivateList(*setting, *preActiveClipActiveList);
    }
    // The clips that keep the actor hidden go first; the others are not asked for until that list
    // is empty.
    if (isEmpty(preActiveClipActiveList) && onlyPreActiveClipList) {
        ActivateList(*setting, *onlyPreActiveClipList);
    }
    if (isEmpty(preActiveClipActiveList) && isEmpty(onlyPreActiveClipList) && preActiveAction) {
        // Taken first: the callback may ask for more clips.
        const Callback callback = std::exchange(preActiveAction, nullptr);
        callback();
    }
    // Comes after the callback, so that clips it queued already count for the hiding.
    UpdateRenderingOff();
}

void ActorAnimControllerBase::UpdateRenderingOff() {
    ActorRenderBase* actorRender = FindActorRender();
    ActorAnimControllerSettingBase* setting = FindSetting();
    if (!actorRender || !setting || !SystemInfos::GetIsAssetBundle()) {
        return;
    }
    // Only the list of forced hiding counts here; clips waiting in onlyPreActiveClipList leave the
    // actor visible.
    const bool isWaiting = preActiveClipActiveList && !preActiveClipActiveList->empty();
    actorRender->SetForceRenderingOffInAnim(!setting->IsHaveDefaultClip() || isWaiting);
}

void ActorAnimControllerBase::OnStateChange(int layerIndex, Animator& animator) {
    ActorAnimControllerSettingBase* setting = FindSetting();
    if (!isInitialized || !setting || setting->IsAllOVerrided()) {
        return;
    }
    std::vector<AnimatorClipInfo>& clips = ScanList();
    animator.GetCurrentAnimatorClipInfo(layerIndex, clips);
    ActivateAll(*setting, clips);
    // During a transition the incoming state's clips are reported as next, not current, so both
    // sets are asked for.
    animator.GetNextAnimatorClipInfo(layerIndex, clips);
    ActivateAll(*setting, clips);
}

void ActorAnimControllerBase::PreActiveClip(std::string_view clipNameStr, bool isForceRenderingOff, Callback callback) {
    ActorAnimControllerSettingBase* setting = FindSetting();
    // With nothing to load the caller would otherwise wait for ever.
    if (!setting || setting->IsAllOVerrided() || !SystemInfos::GetIsAssetBundle()) {
        if (callback) {
            callback();
        }
        return;
    }
    std::optional<std::vector<Handle<AnimationClip>>>& list =
        isForceRenderingOff ? preActiveClipActiveList : onlyPreActiveClipList;
    size_t start = 0;
    // The bound includes the size, so the last name needs no comma after it. For "a,b" start goes
    // 0, 2, 4: the names are "a" and "b", and 4 is past the size of 3. An empty text or a trailing
    // comma gives an empty name, which is skipped. Spaces are not trimmed, and a name without a
    // clip is left out.
    while (start <= clipNameStr.size()) {
        const size_t comma = std::min(clipNameStr.find(',', start), clipNameStr.size());
        const std::string_view name = clipNameStr.substr(start, comma - start);
        if (const Handle<AnimationClip> clip = name.empty() ? nullptr : setting->GetActiveClipInName(name)) {
            if (!list) {
                list.emplace();
            }
            // Added to what an earlier request left in this list, so the new callback waits for
            // those clips as well.
            list->push_back(clip);
        }
        start = comma + 1;
    }
    preActiveAction = std::move(callback);
    // Run at once: if no name gave a clip and nothing else is pending, the callback comes before
    // this returns.
    UpdateActorAnimationClip();
}

bool ActorAnimControllerBase::IsReleasedOnDisable() const {
    return !isMainRole && WebGLMemory::memoryCapacity != WebGLMemory::MemoryCapacity::Big;
}

void ActorAnimControllerBase::TryDestroy() {
    if (!isInitialized) {
        return;
    }
    isInitialized = false;
    Unregister();
    if (ActorAnimControllerSettingBase* setting = FindSetting()) {
        setting->DecRef();
    }
    // Lifts the hiding, since no further OnFrame pass would do so for a render that outlives this
    // controller.
    if (ActorRenderBase* actorRender = FindActorRender(); actorRender && SystemInfos::GetIsAssetBundle()) {
        actorRender->SetForceRenderingOffInAnim(false);
    }
}

}  // namespace Lightfoot
