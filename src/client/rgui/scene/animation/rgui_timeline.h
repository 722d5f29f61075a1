#pragma once

#include "client/assets/attach/timeline_asset_attach.h"
#include "client/rgui/scene/wrappers/rgui_record_wrapper.h"
#include "engine/animation/timeline/playable_director.h"

namespace Lightfoot {

struct PlayableDirectorItem {
    DirectorUpdateMode updateMode = DirectorUpdateMode::GameTime;
    bool playOnAwake = true;
    DirectorWrapMode wrapMode = DirectorWrapMode::None;
    float initialTime = 0.0f;
};

struct TimelineAssetAttachItem {
    int32_t playableAssetGuidStrId = 0;
    std::vector<TimelineAssetAttachBase::TrackItem> tracks;
    std::vector<uint16_t> bindingObjectLinkIds;
};

void Fields(RGUIArchive& archive, PlayableDirectorItem& item);
void Fields(RGUIArchive& archive, TimelineAssetAttachItem& item);

/// Sets the node's director from its record. The timeline comes from the attach component.
class RGUIPlayableDirector final : public RGUIRecordWrapper<PlayableDirector, PlayableDirectorItem> {
    void Apply(PlayableDirector& director, const PlayableDirectorItem& item) override;
    void Clean(PlayableDirector& director) override { director.SetPlayableAsset({}); }
};

/// Stands in an RGUI template in place of its director's timeline. It asks again after a load that has failed.
class RGUITimelineAssetAttach final : public RGUICom, public TimelineAssetAttachBase {
public:
    /// The tracks and the objects are the component's own.
    void GetInspectorInfo(int& playableAssetGuidStrId, const std::vector<TrackItem>*& tracks,
                          const std::vector<Handle<Object>>*& bindingObjects) const {
        playableAssetGuidStrId = this->playableAssetGuidStrId;
        tracks = &this->tracks;
        bindingObjects = &this->bindingObjects;
    }

    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override { ReleaseTimeline(); }
    void OnUpdate() override;

private:
    std::vector<uint16_t> bindingObjectLinkIds;
};

}  // namespace Lightfoot
