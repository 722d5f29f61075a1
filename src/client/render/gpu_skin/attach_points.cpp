/*
 * Reads the place of an attach point from baked tracks, and gives back a layer's track assets when
 * its last user leaves. A lookup goes from the attach point's index to the first track that lists
 * it, then from the time to a frame of that track. Users are counted for each layer, and the
 * controller passes each count on to all of its layers.
 */
#include "client/render/gpu_skin/attach_points.h"

#include "base/log.h"
#include "client/assets/typed/animation_pools.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot::GPUSkin {

AttachPointData AnimAttachPointTrsData::Sample(float passTime) const {
    if (isStop) {
        return stopData;
    }
    const int frameCount = CountOf(attachPointArray);
    // This must come before the loop time is worked out: without frames the length is 0, and fmod
    // by 0 is not a number.
    if (frameCount == 0) {
        return {};
    }
    // With 30 frames at 30 per second, 2.51 s wraps to about 0.51 s when looping, which is frame
    // 15. Without looping it gives 75, and the clamp holds the last frame, 29.
    const float time = isLooping ? std::fmod(passTime, GetFramesLength(frameCount, isFrameRate60)) : passTime;
    const float frameRate = isFrameRate60 ? 60.0f : 30.0f;
    return attachPointArray[Clamp(ToInt(time * frameRate), 0, frameCount - 1)];
}

AttachPointData AnimAttachPointData::GetAttachPointData(int index, float passTime) const {
    // One track can serve several attach points, so the index is looked for in each track's own
    // list.
    const auto track = std::ranges::find_if(trsDataArray, [&](const AnimAttachPointTrsData& candidate) {
        return std::ranges::find(candidate.indexs, index) != candidate.indexs.end();
    });
    return track != trsDataArray.end() ? track->Sample(passTime) : AttachPointData();
}

void ActorAttachPointLayerController::DecRef() {
    if (--refCount < 0) {
        Log::Error("[ActorAnimControllerSetting] BigBug!!! {0}，引用小于0", "");
    }
    if (refCount <= 0) {
        ReleaseAll();
    }
}

void ActorAttachPointLayerController::ReleaseAll() {
    // The list is emptied before its slots are given back, so a second call cannot release the
    // same data twice.
    for (const int slot : std::exchange(loadedSlotList, {})) {
        const AttachPointABInfo& info = attachPointABInfos.at(slot);
        AttachPointPools::ReleaseData(info.abName, info.assetName);
    }
    // These slots have no data to give back yet, so their requests are cancelled instead.
    for (const int slot : std::exchange(loadingSlotList, {})) {
        const AttachPointABInfo& info = attachPointABInfos.at(slot);
        AttachPointPools::TryCancleLoadAsset(info.abName, info.assetName);
    }
}

void ActorAttachPointController::IncRef() {
    std::ranges::for_each(layerControllers, &ActorAttachPointLayerController::IncRef);
}

void ActorAttachPointController::DecRef() {
    std::ranges::for_each(layerControllers, &ActorAttachPointLayerController::DecRef);
}

void Fields(FieldArchive& archive, AttachPointData& point) {
    archive.Value("localPosition", point.localPosition);
    archive.Value("localEulerAngles", point.localEulerAngles);
    archive.Value("localScale", point.localScale);
}

// The number of frames is not stored; Sample takes it from the size of `attachPointArray`.
void Fields(FieldArchive& archive, AnimAttachPointTrsData& track) {
    archive.Value("isFrameRate60", track.isFrameRate60);
    archive.Value("isStop", track.isStop);
    archive.Value("indexs", track.indexs);
    archive.Value("isLooping", track.isLooping);
    archive.Value("attachPointArray", track.attachPointArray);
    archive.Value("stopData", track.stopData);
}

void AnimAttachPointData::Fields(FieldArchive& archive) {
    archive.Value("nameHash", nameHash);
    archive.Value("trsDataArray", trsDataArray);
}

void Fields(FieldArchive& archive, AttachPointABInfo& info) {
    archive.Value("nameHash", info.nameHash);
    archive.Value("abName", info.abName);
    archive.Value("assetName", info.assetName);
}

// The user count and both slot lists are left out, since they describe only the running game.
void Fields(FieldArchive& archive, ActorAttachPointLayerController& layer) {
    archive.Value("defaultNameHash", layer.defaultNameHash);
    archive.Value("isAttachPointFinish", layer.isAttachPointFinish);
    archive.Value("attachPointABInfos", layer.attachPointABInfos);
}

void ActorAttachPointController::Fields(FieldArchive& archive) {
    archive.Value("defaultNameHash", defaultNameHash);
    archive.Value("layerControllers", layerControllers);
    archive.Value("attachPointIndexs", attachPointIndexs);
}

}  // namespace Lightfoot::GPUSkin
