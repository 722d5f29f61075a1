/*
 * Streams the meshes of a scene's static renderers out of asset bundles. A renderer that comes
 * into range takes its mesh from the pools or else queues the bundle and waits in the list of its
 * rank; Update starts downloads, retries failed ones and loads meshes within limits for each
 * frame. Renderers share mesh items, and mesh items share bundles, through pointers into the two
 * maps, whose entries must therefore stay in place. Nothing is downloaded before StartLoadMesh,
 * and the completion given there holds back the lower ranks until the high one is through.
 */
#include "client/scene/streaming/mesh_streamer.h"

#include "base/format.h"
#include "client/assets/renderers/renderers.h"
#include "client/assets/scenes/scene_mesh_pools.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/render/settings/render_enums.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/timing/srp_time.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/physics/colliders.h"

namespace Lightfoot {
namespace {

constexpr int kBaseSizeType = 0;
constexpr int kHighSizeType = 2;
// This limit and the next are compared with the downloads of all ranks together. With two under
// way no Low download starts, while a Normal one still may.
constexpr int kMaxNormalDownloads = 5;
constexpr int kMaxLowDownloads = 2;
constexpr int kMaxHighLoadsPerFrame = 100;
constexpr int kMaxLowLoadsPerFrame = 3;
// Counted after the first attempt, so a bundle is given up when its ninth download fails.
constexpr int kMaxRetries = 8;

}  // namespace

std::string MeshStreamer::GetMeshName(int meshSizeType, int meshId) {
    return Format("{0}_{1}", meshSizeType, meshId);
}

std::string MeshStreamer::GetBundleName(std::string_view folder, int meshSizeType, int meshId) {
    // Two sizes share one bundle for the whole folder, and any other size has a bundle for each
    // mesh. Mesh 42 of size 1 in folder "a" lies in "a/1_42", and of size 2 in "a/high".
    switch (meshSizeType) {
        case kBaseSizeType:
            return Format("{0}/base", folder);
        case kHighSizeType:
            return Format("{0}/high", folder);
        default:
            return Format("{0}/{1}", folder, GetMeshName(meshSizeType, meshId));
    }
}

void MeshStreamer::MeshRendererItem::SetLoadState(LoadState state) {
    // Keeps the asset's count of waiting renderers: entering WaitLoad adds 1, leaving it takes 1
    // away, and setting it twice changes nothing. State changes must go through here, because
    // TryCancelLoadMesh relies on the count.
    asset->waitingCount += (state == LoadState::WaitLoad) - (loadState == LoadState::WaitLoad);
    loadState = state;
}

void MeshStreamer::MeshRendererItem::UseMesh() {
    // Renderers of a missing mesh come here too, so that they stop asking for it.
    SetLoadState(LoadState::LoadSucc);
    if (holder.meshFilter) {
        holder.meshFilter->SetSharedMesh(asset->mesh);
    }
    if (holder.collider) {
        // The collider gets its mesh before it is switched on.
        holder.collider->SetSharedMesh(asset->mesh);
        holder.collider->SetEnabled(true);
    }
}

void MeshStreamer::AddRenderer(const Holder& holder, std::string_view folder, int meshSizeType, int meshId) {
    // Renderers of one mesh tend to stand together, so the item found last is tried first. Another is found by a call
    // of its own, after which this one starts again, so that the common path needs no stack frame: a scene switch adds
    // thousands of renderers.
    if (!lastAdded || lastAddedMeshId != meshId || renderers.size() == renderers.capacity()) [[unlikely]] {
        AddAfterPreparing(holder, folder, meshSizeType, meshId);
        return;
    }
    renderers.emplace_back(holder, lastAdded);
    // ForgetRenderers takes this registration back.
    Renderers::Add(holder.meshRenderer, Renderers::RendererTag::Scene);
}

[[gnu::noinline]] void MeshStreamer::AddAfterPreparing(const Holder& holder, std::string_view folder, int meshSizeType,
                                                       int meshId) {
    if (renderers.size() == renderers.capacity()) {
        renderers.reserve(std::max<size_t>(1, 2 * renderers.size()));
    }
    if (!lastAdded || lastAddedMeshId != meshId) {
        lastAdded = &meshAssetDic[meshId];
        lastAddedMeshId = meshId;
    }
    // An asset without a bundle has just been created by the map. The folder and size of the first
    // renderer decide the bundle for this mesh id, and later renderers share it.
    if (MeshAssetItem& asset = *lastAdded; !asset.bundle) {
        const std::string abName = GetBundleName(folder, meshSizeType, meshId);
        // TryAdd leaves an existing entry alone, since many meshes may lie in one bundle.
        assetBundlePool.TryAdd(abName, {abName});
        asset = {&assetBundlePool.At(abName), GetMeshName(meshSizeType, meshId).append(rules.assetSuffix)};
    }
    // The item is found and there is room now, so the common path finishes the work.
    AddRenderer(holder, folder, meshSizeType, meshId);
}

void MeshStreamer::StartLoadMesh(LoadCompletion complete) {
    highPriorityMeshLoadComplete = std::move(complete);
    if (!generation) {
        // Downloads hold this token weakly, and Update does nothing without it. It stores the
        // address of the streamer, which must not move while downloads are under way.
        generation = std::make_shared<MeshStreamer*>(this);
    }
}

MeshStreamer::Rank MeshStreamer::GetRank(const Renderer& renderer) const {
    const uint32_t mask = renderer.GetRenderingLayerMask();
    if (mask & ToUnderlying(RenderingLayerMask::HighPriorityLoad)) {
        // The high bit wins when a renderer carries both. Without hasLowPriority in the rules, the
        // low bit counts as Normal.
        return High;
    }
    return rules.hasLowPriority && (mask & ToUnderlying(RenderingLayerMask::LowPriorityLoad)) ? Low : Normal;
}

void MeshStreamer::OnRangeChanged(int rendererIndex, bool isInRange) {
    if (isInRange) {
        TryLoadMesh(rendererIndex);
    } else {
        TryCancelLoadMesh(rendererIndex);
    }
}

void MeshStreamer::TryLoadMesh(int rendererIndex) {
    MeshRendererItem& item = renderers.at(rendererIndex);
    // There is nothing to do for a renderer that has its mesh or no longer exists.
    if (item.loadState == LoadState::LoadSucc || !item.holder.meshRenderer) {
        return;
    }
    MeshAssetItem& asset = *item.asset;
    if (!asset.mesh) {
        // A mesh that is in the pools already saves the download.
        asset.mesh = SceneMeshPools::GetMesh(asset.bundle->abName, asset.assetName);
    }
    if (asset.mesh || asset.isMissing) {
        item.UseMesh();
        return;
    }
    const Rank rank = GetRank(*item.holder.meshRenderer);
    QueueBundle(*asset.bundle, rank);
    item.SetLoadState(LoadState::WaitLoad);
    // A cancelled renderer stays listed until the next UpdateLoading, so one that comes back in
    // between must not be added twice.
    if (!std::exchange(item.isListed, true)) {
        waitLoadMeshLists[rank].push_back(rendererIndex);
    }
}

void MeshStreamer::QueueBundle(MeshAbItem& bundle, Rank rank) {
    // Only an untouched bundle is queued, so further renderers that want it add no second
    // download.
    if (bundle.loadState == LoadState::None) {
        bundle.loadState = LoadState::WaitLoad;
        bundle.totalAssetCount = WebGLAssetBundleManifest::GetABAssetCount(bundle.abName);
        downloadQueues[rank].push_back(&bundle);
    }
    // The rest runs once for a bundle, when its first high-priority renderer asks.
    if (rank != High || std::exchange(bundle.highPriority, true)) {
        return;
    }
    if (bundle.loadState == LoadState::WaitLoad) {
        // The bundle may sit in a slower queue, or in the high one from a few steps above, so it
        // is taken out before it is added.
        Unqueue(bundle);
        downloadQueues[High].push_back(&bundle);
    } else if (bundle.loadState == LoadState::Loading) {
        // This download started without being counted as high. It is counted now, because
        // OnDownloadComplete will subtract it by the new flag.
        ++highPriorityDownloadingCount;
    }
}

void MeshStreamer::Unqueue(const MeshAbItem& bundle) {
    for (std::deque<MeshAbItem*>& queue : downloadQueues) {
        std::erase(queue, &bundle);
    }
}

void MeshStreamer::TryCancelLoadMesh(int rendererIndex) {
    MeshRendererItem& item = renderers.at(rendererIndex);
    MeshAbItem& bundle = *item.asset->bundle;
    // Bundles that are urgent or hold several assets are not cancelled, and their renderers go on
    // waiting although they are out of range.
    if (item.loadState != LoadState::WaitLoad || bundle.highPriority || bundle.totalAssetCount > 1) {
        return;
    }
    item.SetLoadState(LoadState::LoadBeCancel);
    // A queued bundle is dropped only when no other renderer waits for its single mesh. One that
    // is already downloading runs on, and is there if the renderer returns.
    if (bundle.loadState == LoadState::WaitLoad && item.asset->waitingCount == 0) {
        Unqueue(bundle);
        // Back to the untouched state, in which QueueBundle accepts it again.
        bundle = {bundle.abName};
    }
}

void MeshStreamer::Update() {
    if (!generation) {
        return;
    }
    UpdateDownloading(High, INT_MAX);
    // Unless the rules allow it, other ranks do not start downloads until the completion has been
    // called.
    if (rules.downloadsBeforeReport || !highPriorityMeshLoadComplete) {
        UpdateDownloading(Normal, kMaxNormalDownloads);
        if (downloadQueues[Normal].empty()) {
            UpdateDownloading(Low, kMaxLowDownloads);
        }
    }
    UpdateRetryReqDownload();
    UpdateLoading(High, kMaxHighLoadsPerFrame);
    // Checked after the high-priority loading, so meshes whose bundles have arrived get their
    // chance before the report.
    if (downloadQueues[High].empty() && highPriorityDownloadingCount == 0) {
        Complete(highPriorityMeshLoadComplete, true);
    }
    // Until the report is out, the frame's loading is left to the high rank.
    if (!highPriorityMeshLoadComplete) {
        UpdateLoading(Normal, rules.maxNormalLoadsPerFrame);
        if (waitLoadMeshLists[Normal].empty()) {
            UpdateLoading(Low, kMaxLowLoadsPerFrame);
        }
    }
}

void MeshStreamer::UpdateDownloading(Rank rank, int maxDownloadingCount) {
    std::deque<MeshAbItem*>& queue = downloadQueues[rank];
    while (!queue.empty() && downloadingCount < maxDownloadingCount) {
        MeshAbItem& bundle = *queue.front();
        queue.pop_front();
        ReqDownloadAssetBundle(bundle);
    }
}

void MeshStreamer::ReqDownloadAssetBundle(MeshAbItem& bundle) {
    // Counts and state are set before the request, so that they are right even if the answer comes
    // within the call.
    ++downloadingCount;
    highPriorityDownloadingCount += bundle.highPriority;
    bundle.loadState = LoadState::Loading;
    // Kept for CancelDownloads, which must name the same requester even if the bundle has become
    // urgent since.
    bundle.requester = bundle.highPriority ? LoadRequester::SceneMeshHighLoader : LoadRequester::SceneMeshLoader;
    // If the token has gone, the item has gone with it, so the lambda carries its own copy of the
    // name and gives an opened bundle straight back.
    const auto receive = [owner = std::weak_ptr(generation), item = &bundle, abName = bundle.abName](
                             ILoadItem*, const BundlePtr& opened, LoadResult) {
        if (const auto streamer = owner.lock()) {
            (*streamer)->OnDownloadComplete(*item, opened);
        } else if (opened) {
            WebGLBundleCache::ReleaseAssetBundle(abName);
        }
    };
    WebGLLoadUtility::DownloadAssetBundle(
        bundle.abName, receive, bundle.highPriority ? LoadPriority::WxSync : LoadPriority::Normal, bundle.requester);
}

void MeshStreamer::OnDownloadComplete(MeshAbItem& bundle, const BundlePtr& opened) {
    --downloadingCount;
    highPriorityDownloadingCount -= bundle.highPriority;
    bundle.loadState = opened ? LoadState::LoadSucc : LoadState::LoadFail;
    if (opened) {
        bundle.ab.Keep(bundle.abName, opened);
        return;
    }
    if (bundle.downloadRetryCount >= kMaxRetries) {
        WebGLLogs::LogError(WebGLLogType::Error_One, Log::Line(rules.downloadFailedMessage, bundle.abName));
        return;
    }
    ++bundle.downloadRetryCount;
    // The time is cut to a whole number and raised by 1: a failure at 12.7 may be retried from 13,
    // one at 12.0 also from 13.
    bundle.downloadNextRetryTime = static_cast<int>(SRPTime::GetFrameTime()) + 1;
    downloadFailList.push_back(&bundle);
}

void MeshStreamer::UpdateRetryReqDownload() {
    // Runs backwards, so that erasing an entry does not shift those still to be visited.
    for (size_t index = downloadFailList.size(); index-- > 0;) {
        MeshAbItem& bundle = *downloadFailList[index];
        if (SRPTime::GetFrameTime() >= static_cast<float>(bundle.downloadNextRetryTime)) {
            bundle.loadState = LoadState::WaitLoad;
            // A bundle of the Low rank is retried as Normal, because it records only whether it is
            // urgent.
            downloadQueues[bundle.highPriority ? High : Normal].push_back(&bundle);
            downloadFailList.erase(downloadFailList.begin() + index);
        }
    }
}

void MeshStreamer::UpdateLoading(Rank rank, int maxLoadingCount) {
    int loadCount = 0;
    std::vector<int>& waitList = waitLoadMeshLists[rank];
    for (const int index : waitList) {
        MeshRendererItem& item = renderers[index];
        MeshAssetItem& asset = *item.asset;
        // Cancelled renderers leave the list here. A later TryLoadMesh may list them again.
        if (item.loadState != LoadState::WaitLoad) {
            item.isListed = false;
            continue;
        }
        // The limit counts loaded meshes, not renderers. If 50 renderers wait for one mesh, the
        // first loads it and the other 49 take it in the same pass.
        if (!asset.mesh && !asset.isMissing && asset.bundle->ab.IsHeld() && loadCount < maxLoadingCount) {
            LoadMesh(asset);
            ++loadCount;
        }
        if (asset.mesh || asset.isMissing) {
            item.UseMesh();
            item.isListed = false;
        }
    }
    // Entries are removed after the loop, which is still walking the list until then.
    std::erase_if(waitList, [this](int index) { return !renderers[index].isListed; });
}

void MeshStreamer::LoadMesh(MeshAssetItem& asset) const {
    MeshAbItem& bundle = *asset.bundle;
    asset.mesh = bundle.ab.Get()->LoadAsset<Mesh>(asset.assetName);
    if (asset.mesh) {
        SceneMeshPools::OnLoadMesh(bundle.abName, asset.assetName, asset.mesh);
    } else {
        // Remembered, so that the load is not tried again and the error is logged once for this
        // item.
        asset.isMissing = true;
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Log::Line(rules.loadFailedMessage, bundle.abName, asset.assetName));
    }
    // A bundle that someone else holds too cannot be closed yet, so its item keeps the reference for the release.
    if (++bundle.loadedAssetCount >= bundle.totalAssetCount && bundle.ab.TryCloseKeepingAssets()) {
        bundle = {bundle.abName};
    }
}

void MeshStreamer::ForgetRenderers() {
    for (const MeshRendererItem& item : renderers) {
        Renderers::Remove(item.holder.meshRenderer);
    }
    renderers.clear();
    // The wait lists hold indices into the renderers, so both must be emptied together.
    waitLoadMeshLists = {};
}

void MeshStreamer::CancelDownloads() const {
    for (const auto& [abName, bundle] : assetBundlePool) {
        if (bundle.loadState == LoadState::Loading) {
            WebGLLoadUtility::CancleDownload(abName, bundle.requester);
        }
    }
}

void MeshStreamer::Release() {
    // A download under way still arrives, and its bundle is given back then. Until it does, the scene that comes next
    // may ask for the same bundle as a request of its own.
    CancelDownloads();
    // Must come before the lists are replaced, because each renderer is still registered with
    // Renderers.
    ForgetRenderers();
    for (const auto& [meshId, asset] : meshAssetDic) {
        // One reference is given back for each mesh item, however many renderers used it.
        if (asset.mesh) {
            SceneMeshPools::ReleaseMesh(asset.bundle->abName, asset.assetName, asset.mesh);
        }
    }
    for (auto& [abName, bundle] : assetBundlePool) {
        // A bundle that the engine has unloaded under the scene took its reference with it.
        if (bundle.ab.IsHeld() && !bundle.ab.Get()->IsInvalid() && !bundle.ab.TryCloseKeepingAssets()) {
            bundle.ab.Release();
        }
    }
    // The next scene is often as large, so the emptied list keeps its room.
    std::vector<MeshRendererItem> emptied = std::move(renderers);
    *this = MeshStreamer(rules);
    // The reset has dropped the token, so downloads that arrive later no longer reach this
    // streamer.
    renderers = std::move(emptied);
}

}  // namespace Lightfoot
