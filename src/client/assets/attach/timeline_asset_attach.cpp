/*
 * Loads a timeline and its animation clips and installs them on a director in one step.
 * TryInitialize turns guids into a path and slots. UpdateTimeline then polls the clips and
 * requests the timeline until both are there, and ApplyAllAssets writes the bindings and clips
 * into the tracks. ReleaseTimeline gives back the loaded clips and the timeline's request.
 */
#include "client/assets/attach/timeline_asset_attach.h"

#include "client/assets/typed/animation_pools.h"
#include "client/loading/tables/webgl_database.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/system_infos.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {

static void Fields(FieldArchive& archive, TimelineAssetAttachBase::TrackItem& item) {
    archive.Value("trackType", item.trackType);
    archive.Value("assetGuidStrIds", item.assetGuidStrIds);
}

void TimelineAssetAttachBase::ListAttachAssets(std::vector<AttachAsset>& assets) {
    assets.push_back({playableAssetGuidStrId, &ClassOf<TimelineAsset>()});
    for (const TrackItem& track : tracks) {
        if (track.trackType != TrackType::AnimationTrack) {
            Log::Error("[WebGLPreload] TryPreloadTimeAssetAttach，暂不支持资源类型！{0}", track.trackType);
            continue;
        }
        for (const int guidStrId : track.assetGuidStrIds) {
            assets.push_back({guidStrId, &ClassOf<AnimationClip>()});
        }
    }
}

void TimelineAssetAttachBase::TryInitialize() {
    // The mode is tested first, so outside asset bundle mode isInitialized stays false and
    // UpdateTimeline does nothing.
    if (!SystemInfos::GetIsAssetBundle() || std::exchange(isInitialized, true)) {
        return;
    }
    if (const auto path = WebGLDatabase::GuidToPath(playableAssetGuidStrId)) {
        timelinePath = {path->abName, path->assetName};
    }
    for (const TrackItem& track : tracks) {
        for (const int guidStrId : track.assetGuidStrIds) {
            // One slot serves every use of a clip: the ids 5, 7, 5 give two loads. An id that does
            // not resolve gets no entry, which SetClips reports later.
            if (AssetSlot slot(AnimationClipPools::pools); !FindClip(guidStrId) && slot.Resolve(guidStrId)) {
                clipLoads.push_back({guidStrId, std::move(slot)});
            }
        }
    }
}

void TimelineAssetAttachBase::UpdateTimeline(const GameObject& owner) {
    if (!isInitialized || isApplied) {
        return;
    }
    // Polled before the timeline is looked at, so that clips and timeline load side by side.
    const bool hasClips = PollAll(clipLoads, LoadPriority::WxSync);
    if (!timeline) {
        RequestTimeline();
    }
    // The place is empty while the load runs and holds a null handle if it failed. Both count as
    // not ready here.
    if (!hasClips || !timeline->value_or(nullptr)) {
        return;
    }
    // Set even if there is no director or no clip, so later frames do not search again.
    isApplied = true;
    if (const auto director = owner.GetComponentInChildren<PlayableDirector>(); director && !clipLoads.empty()) {
        ApplyAllAssets(*director, owner);
    }
}

void TimelineAssetAttachBase::ReleaseTimeline() {
    for (AssetLoadItem& clip : clipLoads) {
        clip.slot.ReleaseIfLoaded();
    }
    // Leaves 0 behind, so a second call does not release the same load again.
    AssetLoadPools::Release(std::exchange(loadId, 0));
    // A completion that comes later finds nothing to fill.
    timeline.reset();
}

void TimelineAssetAttachBase::ForgetFailedRequest() {
    // An empty place means that the load is still running, and is left alone. Only a completion
    // that brought a null asset counts as failed.
    if (timeline && timeline->has_value() && !timeline->value()) {
        timeline.reset();
        AssetLoadPools::Release(std::exchange(loadId, 0));
    }
}

const TimelineAssetAttachBase::AssetLoadItem* TimelineAssetAttachBase::FindClip(int guidStrId) const {
    const auto found = std::ranges::find(clipLoads, guidStrId, &AssetLoadItem::guidStrId);
    return found == clipLoads.end() ? nullptr : &*found;
}

void TimelineAssetAttachBase::RequestTimeline() {
    timeline = std::make_shared<std::optional<Handle<Object>>>();
    const auto complete = [weakTimeline = std::weak_ptr(timeline)](int, const Handle<Object>& asset) {
        if (const auto place = weakTimeline.lock()) {
            *place = asset;
        }
    };
    // Without a path the place stays empty, so nothing is applied, and no new request is made in
    // each frame.
    if (timelinePath) {
        loadId = AssetLoadPools::LoadAsset(timelinePath->abName, timelinePath->assetName, ClassOf<TimelineAsset>(),
                                           complete, LoadPriority::WxSync, /*isRetryDownloadAgain=*/true);
    }
}

void TimelineAssetAttachBase::ApplyAllAssets(PlayableDirector& director, const GameObject& owner) {
    director.SetPlayableAsset(timeline->value().As<TimelineAsset>());
    if (!director.GetPlayableAsset()) {
        return;
    }
    // The two lists advance at different rates. For the outputs control, animation and some other
    // track, the animation track takes the first binding and the first track item, and the other
    // track takes the second binding.
    auto binding = bindingObjects.begin();
    auto item = tracks.begin();
    for (const Handle<TrackAsset>& output : director.GetPlayableAsset()->GetOutputs()) {
        if (!output->Is<ControlTrack>() && binding != bindingObjects.end()) {
            director.SetGenericBinding(output, *binding++);
        }
        if (output->Is<AnimationTrack>() && item != tracks.end() && item->trackType == TrackType::AnimationTrack) {
            SetClips(*output, *item++, owner);
        }
    }
    // Comes last, so that playing starts with the bindings and clips in place.
    if (director.playOnAwake) {
        director.Stop();
        director.Play();
    }
}

void TimelineAssetAttachBase::SetClips(TrackAsset& track, const TrackItem& item, const GameObject& owner) const {
    for (size_t index = 0; index < track.clips.size(); ++index) {
        // The logged number is 1 if the track has more clips than listed ids, and 2 if a listed id
        // has no slot. Clips before the failing one are already set, and the rest stay as they
        // were.
        const bool isListed = index < item.assetGuidStrIds.size();
        const AssetLoadItem* clip = isListed ? FindClip(item.assetGuidStrIds[index]) : nullptr;
        if (!clip) {
            WebGLLogs::LogError(
                WebGLLogType::Error_One,
                Log::Line("[TrimelineAssetAttach] {0} ApplyAllAssets，animtionClip使用出错，请重新收集资源, {1}",
                          isListed ? 2 : 1, owner.GetName()));
            return;
        }
        track.clips[index].animationClip = clip->slot.GetAsset().As<AnimationClip>();
    }
}

void TimelineAssetAttach::Fields(FieldArchive& archive) {
    archive.Value("playableAssetGuidStrId", playableAssetGuidStrId);
    archive.Value("tracks", tracks);
    archive.Value("bindingObjects", bindingObjects);
}

}  // namespace Lightfoot
