/*
 * Swaps full clips into a shared override controller as actors play their short source clips. Work
 * goes by slot, an index into overrideClipItems: TryActiveClip starts a slot,
 * TryUpdateCheckClipLoad polls those still loading, and both go through TryGetOrLoadClip. A slot
 * moves from None to Loading to Override, or straight to Override when the pool already has its
 * clip. TryActiveClip does nothing before TryInitialize has succeeded, so an actor calls IncRef
 * first; the last DecRef puts every slot back to None.
 */
#include "client/rgui/scene/animation/actor_anim_controller_setting.h"

#include "base/log.h"
#include "client/assets/typed/animation_pools.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/timing/srp_time.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {

static void Fields(FieldArchive& archive, ActorAnimControllerSettingBase::OverrideClipItem& item) {
    archive.Value("clip", item.clip);
    archive.Value("overrideBundleName", item.overrideBundleName);
    archive.Value("overrideAssetName", item.overrideAssetName);
    archive.Value("length", item.length);
}

bool ActorAnimControllerSettingBase::IsActiveClip(const Handle<AnimationClip>& clip) const {
    const auto found = clipIndexDic.find(clip);
    // The index outlives a release while the states are reset to None, so a released setting
    // answers false here.
    return found != clipIndexDic.end() && overrideClipStates[found->second] == OverrideClipState::Override;
}

Handle<AnimationClip> ActorAnimControllerSettingBase::GetActiveClipInName(std::string_view clipName) const {
    for (const OverrideClipItem& item : overrideClipItems) {
        if (item.clip && item.clip->GetName() == clipName) {
            return item.clip;
        }
    }
    return {};
}

float ActorAnimControllerSettingBase::GetAnimationClipLength(const Handle<AnimationClip>& clip) {
    if (!clip) {
        return 0.0f;
    }
    TryInitialize();
    const auto found = clipIndexDic.find(clip);
    // The stored length answers for a full clip that has not been loaded yet. A clip outside the
    // table answers for itself.
    return found == clipIndexDic.end() ? clip->GetLength() : overrideClipItems[found->second].length;
}

void ActorAnimControllerSettingBase::SetLoadPriority(LoadPriority priority) {
    // The new value is stored even when it is not higher. A lower one thus applies to later loads,
    // while those under way keep theirs.
    if (priority <= std::exchange(loadPriority, priority)) {
        return;
    }
    for (auto slot = loadingSlotList.rbegin(); slot != loadingSlotList.rend(); ++slot) {
        const OverrideClipItem& item = overrideClipItems[*slot];
        AnimationClipPools::TryChangeLoadPriority(item.overrideBundleName, item.overrideAssetName, priority);
    }
}

void ActorAnimControllerSettingBase::IncRef() {
    TryInitialize();
    ++refCount;
}

void ActorAnimControllerSettingBase::DecRef() {
    // A release too many is reported and the count set back to 0, so that the next IncRef gives 1
    // and not 0.
    if (--refCount < 0) {
        Log::Error("[ActorAnimControllerSetting] BigBug!!! {0}，引用小于0", GetLabel());
        refCount = 0;
    }
    if (refCount == 0) {
        ReleaseAllClips();
    }
}

void ActorAnimControllerSettingBase::TryActiveClip(const Handle<AnimationClip>& clip) {
    if (!isInitialized || !clip) {
        return;
    }
    if (const auto found = clipIndexDic.find(clip); found == clipIndexDic.end()) {
        // Only fills an empty place, so a full clip that already serves as the default is not
        // pushed out by a clip from outside the table.
        defaultClip = defaultClip ? defaultClip : clip;
    } else if (overrideClipStates[found->second] == OverrideClipState::None) {
        TryGetOrLoadClip(found->second);
    }
}

void ActorAnimControllerSettingBase::TryUpdateCheckClipLoad() {
    const int frame = SRPTime::GetFrameCount();
    // The empty check comes first, so a call with nothing to load does not use up the frame's one
    // check.
    if (loadingSlotList.empty() || std::exchange(lastCheckFrameCount, frame) == frame) {
        return;
    }
    // Runs backwards because erasing moves later entries down. With slots 2, 5, 7 and only 5
    // ready, 7 moves to index 1, which has been passed, and 2 comes next. The list cannot grow
    // here, since its slots are past None.
    for (int index = CountOf(loadingSlotList) - 1; index >= 0; --index) {
        if (TryGetOrLoadClip(loadingSlotList[index])) {
            loadingSlotList.erase(loadingSlotList.begin() + index);
        }
    }
}

void ActorAnimControllerSettingBase::TryInitialize() {
    if (isInitialized) {
        return;
    }
    // isInitialized stays false, so a later call tries again once a controller has been bound.
    if (!sourceController) {
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Log::Line("[ActorAnimControllerSetting] 配置出错 {0}", GetLabel()));
        return;
    }
    isInitialized = true;
    overrideClipStates.resize(overrideClipItems.size());
    // The index is built once and kept through releases, which is why the table must not change:
    // its slots would point at other items.
    if (!clipIndexDic.empty()) {
        return;
    }
    for (size_t slot = 0; slot < overrideClipItems.size(); ++slot) {
        if (const Handle<AnimationClip>& clip = overrideClipItems[slot].clip) {
            // If two slots hold the same source clip, the first one keeps it.
            clipIndexDic.try_emplace(clip, slot);
            continue;
        }
        Log::Error(
            "[ActorAnimControllerSetting] TryInitialize失败！clip不存在，"
            "可能没有使用shared目录中的小clip, 而被打包时过滤: {0}, {1}",
            GetLabel(), slot);
    }
}

void ActorAnimControllerSettingBase::ReleaseAllClips() {
    isInitialized = false;
    defaultClip = {};
    // A loaded slot gives its clip back to the pool, whereas one still loading has its request
    // cancelled. A slot is in one of the two lists at most.
    for (const size_t slot : std::exchange(loadedOverrideSlotList, {})) {
        const OverrideClipItem& item = overrideClipItems[slot];
        AnimationClipPools::ReleaseClip(item.overrideBundleName, item.overrideAssetName);
        SetOverride(slot, {});
    }
    for (const size_t slot : std::exchange(loadingSlotList, {})) {
        const OverrideClipItem& item = overrideClipItems[slot];
        AnimationClipPools::TryCancleLoadAsset(item.overrideBundleName, item.overrideAssetName);
        SetOverride(slot, {});
    }
    std::ranges::fill(overrideClipStates, OverrideClipState::None);
}

// Returns true once the full clip is in place. The first play and the later polls both come here.
bool ActorAnimControllerSettingBase::TryGetOrLoadClip(size_t slot) {
    const OverrideClipItem& item = overrideClipItems[slot];
    if (const auto fullClip = AnimationClipPools::TryGetClip(item.overrideBundleName, item.overrideAssetName)) {
        overrideClipStates[slot] = OverrideClipState::Override;
        defaultClip = fullClip;
        SetOverride(slot, fullClip);
        loadedOverrideSlotList.push_back(slot);
        return true;
    }
    if (std::exchange(overrideClipStates[slot], OverrideClipState::Loading) == OverrideClipState::None) {
        SetOverride(slot, defaultClip);
        loadingSlotList.push_back(slot);
        AnimationClipPools::TryLoadClip(item.overrideBundleName, item.overrideAssetName, loadPriority,
                                        /*isRetryDownloadAgain=*/true);
    }
    return false;
}

void ActorAnimControllerSettingBase::SetOverride(size_t slot, const Handle<AnimationClip>& clip) {
    // A shared override controller is destroyed with its last animator, which may be before this is released.
    if (sourceController) {
        sourceController->SetOverride(overrideClipItems[slot].clip, clip);
    }
}

void ActorAnimControllerSetting::Fields(FieldArchive& archive) {
    SettingsAsset::Fields(archive);
    archive.Value("sourceController", sourceController);
    archive.Value("overrideClipItems", overrideClipItems);
}

}  // namespace Lightfoot
