/*
 * Reads the records of a timeline director and of its attached timeline, and drives the loading of
 * that timeline while its node is enabled. The director's component applies plain settings only.
 * The attach component copies its record in ReadInPool, turns link ids into objects at linking,
 * and from then on leaves the work to its base class, once at enable and again at each update.
 */
#include "client/rgui/scene/animation/rgui_timeline.h"

#include "client/rgui/core/components/rgui_runners.h"

namespace Lightfoot {

static void Fields(RGUIArchive& archive, TimelineAssetAttachBase::TrackItem& track) {
    archive.Value("trackType", track.trackType);
    archive.Array("clips", track.assetGuidStrIds, kAsByte, [&](int32_t& id) { archive.Guid({}, id); });
}

void Fields(RGUIArchive& archive, PlayableDirectorItem& item) {
    archive.Value("updateMode", item.updateMode);
    archive.Value("playOnAwake", item.playOnAwake);
    archive.Value("wrapMode", item.wrapMode);
    archive.Value("initialTime", item.initialTime);
}

void Fields(RGUIArchive& archive, TimelineAssetAttachItem& item) {
    archive.Guid("timeline", item.playableAssetGuidStrId);
    archive.Array("tracks", item.tracks, kAsByte);
    archive.Links("bindings", item.bindingObjectLinkIds, kAsByte, kAsUInt16);
}

void RGUIPlayableDirector::Apply(PlayableDirector& director, const PlayableDirectorItem& item) {
    director.timeUpdateMode = item.updateMode;
    director.playOnAwake = item.playOnAwake;
    director.extrapolationMode = item.wrapMode;
    director.initialTime = item.initialTime;
}

void RGUITimelineAssetAttach::ReadInPool(int index) {
    const auto& item = GetItem<TimelineAssetAttachItem>(index);
    playableAssetGuidStrId = item.playableAssetGuidStrId;
    tracks = item.tracks;
    bindingObjectLinkIds = item.bindingObjectLinkIds;
}

void RGUITimelineAssetAttach::OnLinkInNodeTree() {
    for (const RGUINode* linked : node->GetLinkEntityNodes(bindingObjectLinkIds)) {
        // A link that leads to no node still adds a null, so later objects keep their places:
        // three nodes with the second missing give an object, a null and an object.
        bindingObjects.push_back(linked ? linked->GetGameObject() : nullptr);
    }
}

void RGUITimelineAssetAttach::OnEnableInNodeTree() {
    TryInitialize();
    RGUIRunners::AddUpdate(this);
}

void RGUITimelineAssetAttach::OnDisableInNodeTree() {
    // Pairs with the AddUpdate at enable, so a disabled node does no loading work.
    RGUIRunners::RemoveUpdate(this);
}

void RGUITimelineAssetAttach::OnUpdate() {
    // Without a timeline to play them, the clips are not worth loading.
    if (!HasTimeline()) {
        return;
    }
    // Comes before the update, so that a load that has failed can be asked for again in the same
    // pass.
    ForgetFailedRequest();
    UpdateTimeline(*GetGameObject());
}

}  // namespace Lightfoot
