/*
 * Finds baked clips by hash or by name for the playback layers, and lists the fields that the
 * asset stores. The first user of a layer builds its index from hash to clip and the last one to
 * leave closes it, so both lookups give null outside that span. A controller passes each count on
 * to all of its layers. It also makes instant transitions on demand and keeps them, because
 * playing states hold pointers to them.
 */
#include "client/render/gpu_skin/anim_controller.h"

#include "base/log.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot::GPUSkin {

void GPUSkinAnimLayerController::IncRef() {
    ++refCount;
    // Only the first user since the last release builds the index. Clips added later are not found
    // by hash until it is built again.
    if (std::exchange(isInit, true)) {
        return;
    }
    stateIndexDic.clear();
    for (size_t index = 0; index < animClipDatas.size(); ++index) {
        // A repeated hash keeps its first index: the hashes 7, 9, 7 give 7 at 0 and 9 at 1.
        stateIndexDic.try_emplace(animClipDatas[index].nameHash, index);
    }
}

void GPUSkinAnimLayerController::DecRef() {
    if (--refCount < 0) {
        Log::Error("[ActorAnimControllerSetting] BigBug!!! ，引用小于0");
    }
    if (refCount <= 0) {
        ReleaseAll();
    }
}

const AnimClipData* GPUSkinAnimLayerController::GetAnimClipData(int nameHash) const {
    const auto found = stateIndexDic.find(nameHash);
    // The result points into `animClipDatas`, so it is good only until that vector changes.
    return isInit && found != stateIndexDic.end() ? &animClipDatas[found->second] : nullptr;
}

const AnimClipData* GPUSkinAnimLayerController::TryGetAnimClipData(std::string_view stateName) const {
    // Names have no index, so this walks the clips in order.
    const auto found = std::ranges::find(animClipDatas, stateName, &AnimClipData::stateName);
    return isInit && found != animClipDatas.end() ? &*found : nullptr;
}

void GPUSkinAnimController::IncRef() {
    std::ranges::for_each(layerControllers, &GPUSkinAnimLayerController::IncRef);
}

void GPUSkinAnimController::DecRef() {
    std::ranges::for_each(layerControllers, &GPUSkinAnimLayerController::DecRef);
}

Vector2Int GPUSkinAnimController::GetBoneTexSize(int texID) const {
    return IsIndexOf(texID, animTexDatas) ? animTexDatas[texID].texSize : Vector2Int();
}

const AnimClipTransitionData& GPUSkinAnimController::GetCrossFadeCondition(int destNameHash) {
    constexpr float kExitTime = 0.9f;
    // The duration stays 0, so the blend is complete in the frame in which it starts.
    const AnimClipTransitionData instant{.destNameHash = destNameHash, .hasFixedDuration = true, .exitTime = kExitTime};
    // Elements of an unordered map stay in place when it grows, so references given out earlier
    // remain valid.
    return crossFadeConditionDic.try_emplace(destNameHash, instant).first->second;
}

void Fields(FieldArchive& archive, AnimClipTransitionData& transition) {
    archive.Value("destNameHash", transition.destNameHash);
    archive.Value("destStateTime", transition.destStateTime);
    archive.Value("duration", transition.duration);
    archive.Value("offset", transition.offset);
    archive.Value("orderedInterruption", transition.orderedInterruption);
    archive.Value("exitTime", transition.exitTime);
    archive.Value("hasExitTime", transition.hasExitTime);
    archive.Value("hasFixedDuration", transition.hasFixedDuration);
    archive.Value("canTransitionToSelf", transition.canTransitionToSelf);
    // The key has the same spelling as the field. Data stored under it would not match another
    // key.
    archive.Value("hasComditions", transition.hasComditions);
}

void Fields(FieldArchive& archive, AnimClipData& clip) {
    archive.Value("isFrameRate60", clip.isFrameRate60);
    archive.Value("isLooping", clip.isLooping);
    archive.Value("layer", clip.layer);
    archive.Value("nameHash", clip.nameHash);
    archive.Value("frameLength", clip.frameLength);
    archive.Value("animPosIndex", clip.animPosIndex);
    archive.Value("animGroupID", clip.animGroupID);
    archive.Value("stateName", clip.stateName);
    archive.Value("overrideClipNames", clip.overrideClipNames);
    archive.Value("transitionDatas", clip.transitionDatas);
}

void Fields(FieldArchive& archive, AnimTexData& texture) {
    archive.Value("groupID", texture.groupID);
    archive.Value("abName", texture.abName);
    archive.Value("assetName", texture.assetName);
    archive.Value("texSize", texture.texSize);
}

// The index, the count and `isInit` belong to the running game, and IncRef sets them up afresh.
void Fields(FieldArchive& archive, GPUSkinAnimLayerController& layer) {
    archive.Value("animClipDatas", layer.animClipDatas);
}

void Fields(FieldArchive& archive, GPUSkinAnimData& data) {
    archive.Value("isFrameRate60", data.isFrameRate60);
    archive.Value("boneCount", data.boneCount);
    archive.Value("animTexDatas", data.animTexDatas);
    archive.Value("layerControllers", data.layerControllers);
}

}  // namespace Lightfoot::GPUSkin
