#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/assets/attach/asset_slot.h"
#include "client/assets/requests/webgl_pre_load.h"

namespace Vellum {
class PlayableDirector;
class TrackAsset;
}  // namespace Vellum

namespace Lightfoot {

/// Loads a timeline and the clips of its animation tracks for a template of either toolkit, and hands them to the
/// director together. They are held until the host is destroyed. Main thread only.
class TimelineAssetAttachBase : public IAttachAssetSource {
public:
    LIGHTFOOT_MEMBER_ENUM(TrackType, uint8_t, AnimationTrack);

    struct TrackItem {
        TrackType trackType = TrackType::AnimationTrack;
        std::vector<int> assetGuidStrIds;  ///< In the order of the track's clips.
    };

    void ListAttachAssets(std::vector<AttachAsset>& assets) override;

    int playableAssetGuidStrId = 0;
    /// One for each animation track, and one object for each track that is not a control track.
    std::vector<TrackItem> tracks;
    std::vector<Handle<Object>> bindingObjects;

protected:
    ~TimelineAssetAttachBase() = default;

    // As the host is enabled, in each frame, and as it is destroyed. The director is on the owner or beneath it.
    void TryInitialize();
    void UpdateTimeline(const GameObject& owner);
    void ReleaseTimeline();

    /// Has the next update ask for the timeline again, if its load has failed.
    void ForgetFailedRequest();

    /// False before the first enable, and for a timeline that the database lacks.
    bool HasTimeline() const { return timelinePath.has_value(); }

private:
    struct AssetLoadItem {
        int guidStrId = 0;
        AssetSlot slot;
    };

    struct TimelinePath {
        std::string abName;
        std::string assetName;
    };

    const AssetLoadItem* FindClip(int guidStrId) const;
    void RequestTimeline();
    void ApplyAllAssets(PlayableDirector& director, const GameObject& owner);
    void SetClips(TrackAsset& track, const TrackItem& item, const GameObject& owner) const;

    std::vector<AssetLoadItem> clipLoads;
    std::optional<TimelinePath> timelinePath;
    /// Made with the request, and filled by its completion, which may outlive this and so holds it weakly.
    std::shared_ptr<std::optional<Handle<Object>>> timeline;
    int loadId = 0;
    bool isInitialized = false;
    bool isApplied = false;
};

/// Stands in an engine template in place of its director's timeline.
class TimelineAssetAttach : public Behaviour, public TimelineAssetAttachBase {
    VELLUM_CLASS(TimelineAssetAttach, Behaviour)
protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override { TryInitialize(); }
    void OnDestroy() override { ReleaseTimeline(); }

private:
    void Update() override { UpdateTimeline(*GetGameObject()); }
};

}  // namespace Lightfoot
