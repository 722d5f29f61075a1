#pragma once

#include <memory>

#include "client/scene/streaming/asset_batch.h"

namespace Lightfoot {

struct RSceneData;

/// Fetches all that one scene needs for a switch within one frame: its data file and its base bundles. Those stay
/// cached for the rest of the run. A downloader that is destroyed calls nobody back. Main thread only.
class RSceneDownloader : public std::enable_shared_from_this<RSceneDownloader> {
public:
    LIGHTFOOT_MEMBER_ENUM(LoadState, int, None, Loading, LoadFail, LoadSucc);

    explicit RSceneDownloader(std::string_view name) : sceneName(name) {}

    /// Joins a running download, and starts again after a failed one. Only the data file can make it fail.
    void DownloadScene(LoadCompletion complete);
    bool IsDownloaded() const { return loadState == LoadState::LoadFail || loadState == LoadState::LoadSucc; }

private:
    void DownloadBaseResAb(const RSceneData& sceneData);
    void OnDownloadComplete(bool isSuccess);

    std::string sceneName;
    LoadState loadState = LoadState::None;
    size_t waitingBundleCount = 0;
    std::vector<LoadCompletion> completes;
};

}  // namespace Lightfoot
