#pragma once

#include <deque>
#include <unordered_map>

#include "base/ordered_map.h"
#include "client/loading/bundles/bundle_hold.h"
#include "client/scene/streaming/asset_batch.h"

namespace Vellum {
class Mesh;
class MeshCollider;
class MeshFilter;
class Renderer;
}  // namespace Vellum

namespace Lightfoot {

/// Gives the static renderers of one scene their meshes as they come into range, within limits on downloads and on
/// loads in a frame. Renderers of high priority come first, and the rest waits until they are reported. A mesh is
/// loaded once, and outlives the scene in SceneMeshPools. Main thread only.
class MeshStreamer {
public:
    /// What differs between the kinds of scene.
    struct Rules {
        /// Takes the bundle's name.
        std::string_view downloadFailedMessage;
        /// Takes the names of the bundle and of the asset.
        std::string_view loadFailedMessage;
        std::string_view assetSuffix = {};
        int maxNormalLoadsPerFrame = 0;
        /// Whether renderers may ask to come last.
        bool hasLowPriority = false;
        /// Whether the other bundles may be fetched while those of high priority are still on their way.
        bool downloadsBeforeReport = false;
    };

    /// The components that are to get a mesh. The collider may be empty.
    struct Holder {
        Handle<MeshFilter> meshFilter;
        Handle<Renderer> meshRenderer;
        Handle<MeshCollider> collider;
    };

    explicit MeshStreamer(Rules streamRules) : rules(streamRules) {}

    static std::string GetMeshName(int meshSizeType, int meshId);
    static std::string GetBundleName(std::string_view folder, int meshSizeType, int meshId);

    /// Renderers are known by the order in which they are added, from 0. The first to name a mesh id says where it is.
    void AddRenderer(const Holder& holder, std::string_view folder, int meshSizeType, int meshId);
    /// Makes room for that many renderers, which a release gives back.
    void ReserveRenderers(size_t count) { renderers.reserve(count); }

    /// Lets Update work. The report is always true, and comes once no download of high priority is left.
    void StartLoadMesh(LoadCompletion complete);
    void Update();

    /// For a renderer that comes into range, and one that leaves it.
    void OnRangeChanged(int rendererIndex, bool isInRange);

    /// Lets go of the renderers, which may then serve another scene, but keeps the meshes.
    void ForgetRenderers();
    void Release();

private:
    enum class LoadState { None, WaitLoad, Loading, LoadBeCancel, LoadFail, LoadSucc };
    enum Rank { High, Normal, Low, kRankCount };

    /// In the state None nobody wants the bundle.
    struct MeshAbItem {
        std::string abName;
        LoadState loadState = LoadState::None;
        /// From its delivery until every mesh is loaded from it, or the release.
        BundleHold ab = {};
        int totalAssetCount = 0;
        int loadedAssetCount = 0;
        int downloadRetryCount = 0;
        int downloadNextRetryTime = 0;
        bool highPriority = false;
        /// Whom the download under way was asked for.
        LoadRequester requester = LoadRequester::Unknown;
    };

    struct MeshAssetItem {
        MeshAbItem* bundle = nullptr;
        std::string assetName;
        Handle<Mesh> mesh = {};
        /// Its bundle has turned out not to hold it.
        bool isMissing = false;
        int waitingCount = 0;
    };

    struct MeshRendererItem {
        void UseMesh();
        void SetLoadState(LoadState state);

        Holder holder;
        MeshAssetItem* asset = nullptr;
        LoadState loadState = LoadState::None;
        bool isListed = false;
    };

    /// AddRenderer once its common path is ready for this mesh id: the asset, made on its first use, is the one found
    /// last, and the list has room.
    void AddAfterPreparing(const Holder& holder, std::string_view folder, int meshSizeType, int meshId);
    void TryLoadMesh(int rendererIndex);
    void TryCancelLoadMesh(int rendererIndex);
    Rank GetRank(const Renderer& renderer) const;
    void QueueBundle(MeshAbItem& bundle, Rank rank);
    void Unqueue(const MeshAbItem& bundle);
    void UpdateDownloading(Rank rank, int maxDownloadingCount);
    void ReqDownloadAssetBundle(MeshAbItem& bundle);
    void OnDownloadComplete(MeshAbItem& bundle, const BundlePtr& opened);
    void UpdateRetryReqDownload();
    void CancelDownloads() const;
    void UpdateLoading(Rank rank, int maxLoadingCount);
    void LoadMesh(MeshAssetItem& asset) const;

    Rules rules;
    std::vector<MeshRendererItem> renderers;
    OrderedMap<int, MeshAssetItem> meshAssetDic;
    MeshAssetItem* lastAdded = nullptr;
    int lastAddedMeshId = 0;
    OrderedMap<std::string, MeshAbItem> assetBundlePool;
    std::array<std::deque<MeshAbItem*>, kRankCount> downloadQueues;
    std::array<std::vector<int>, kRankCount> waitLoadMeshLists;
    std::vector<MeshAbItem*> downloadFailList;
    LoadCompletion highPriorityMeshLoadComplete;
    /// Lasts from the start to the release. A download that finds it gone is not wanted any more.
    std::shared_ptr<MeshStreamer*> generation;
    int highPriorityDownloadingCount = 0;
    int downloadingCount = 0;
};

}  // namespace Lightfoot
