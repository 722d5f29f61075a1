#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/handle.h"
#include "client/loading/load_types.h"

namespace Vellum {
class Object;
}

namespace Lightfoot {

class WebGLAssetPools;

using LoadCompletion = std::function<void(bool isSuccess)>;

/// Calls the completion, if there is one, after taking it out of its place.
void Complete(LoadCompletion& completion, bool isSuccess);

/// Assets of the pools that are wanted together, and held until Release.
class AssetBatch {
public:
    enum class OnFailure {
        KeepAsking,
        /// Gives up an asset that cannot be loaded, but fetches a bundle again for as long as that fails.
        RetryDownloads,
        /// Also gives up when the download that its own request has started fails.
        GiveUp,
    };

    struct LoadItem {
        WebGLAssetPools* assetPools = nullptr;
        std::string abName;
        std::string assetName;
        /// The owner's word for what the asset is for.
        int purpose = 0;
        /// Empty until it is loaded, and after a failure.
        Handle<Object> asset = {};
        bool wasRequested = false;
        bool isDone = false;
    };

    /// False, and nothing is added, when the guid names no asset.
    bool Add(WebGLAssetPools& pools, int guidStrId, int purpose = 0);

    /// Asks for what is missing. Returns whether every item is done.
    bool Load(LoadPriority priority, OnFailure onFailure);
    void Release();

    const std::vector<LoadItem>& GetItems() const { return items; }
    bool HasAllAssets() const;

private:
    std::vector<LoadItem> items;
};

/// Content that comes first in low resolution, at once, and then in full over the following frames. The low stage ends
/// also when some of its assets fail.
class TwoStageLoad {
public:
    LIGHTFOOT_MEMBER_ENUM(LoadState, int, None, WaitLoad, Loading, LoadSucc);

    /// What differs between the kinds of content.
    struct Rules {
        /// Takes the scene's name.
        std::string_view noLodMessage;
        /// Takes the scene's name and the state.
        std::string_view tooEarlyMessage;
        /// Whether an asset that fails is simply left out, in either stage, with no one the wiser.
        bool isFailureAccepted = false;
    };

    static const Rules kLightmapRules;
    static const Rules kSkyRules;

    virtual ~TwoStageLoad() = default;

    void Update();

protected:
    explicit TwoStageLoad(Rules stageRules) : rules(stageRules) {}

    /// The full stage is refused until the low one has ended.
    void StartStage(bool isLod, std::string_view sceneName, LoadCompletion complete);
    void ReleaseStages();

    /// Puts the assets of a stage that has ended to use.
    virtual void Apply(const AssetBatch& assets) = 0;

    AssetBatch loadLodAssetList;
    AssetBatch loadAssetList;
    /// The stage that ended last; null before the first.
    const AssetBatch* newestStage = nullptr;

private:
    Rules rules;
    LoadState loadState = LoadState::None;
    bool isUseLod = false;
    LoadCompletion loadCompleteCallback;
};

}  // namespace Lightfoot
