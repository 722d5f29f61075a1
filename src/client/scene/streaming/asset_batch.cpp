/*
 * Loads groups of pool assets by polling, and runs two such groups as a low stage followed by a
 * full one. StartStage picks the batch and makes the first Update itself; later Updates ask the
 * pools again until the batch is done, hand it to Apply and report through the completion. The
 * assets stay held until ReleaseStages.
 */
#include "client/scene/streaming/asset_batch.h"

#include "base/log.h"
#include "client/assets/pools/webgl_asset_pools.h"
#include "client/loading/tables/webgl_database.h"

namespace Lightfoot {

void Complete(LoadCompletion& completion, bool isSuccess) {
    // The callback leaves its place before it runs, so it may store a new completion there, and a
    // second call finds nothing to run.
    if (const LoadCompletion taken = std::exchange(completion, nullptr)) {
        taken(isSuccess);
    }
}

bool AssetBatch::Add(WebGLAssetPools& pools, int guidStrId, int purpose) {
    const auto path = WebGLDatabase::GuidToPath(guidStrId);
    if (path) {
        items.push_back({&pools, path->abName, path->assetName, purpose});
    }
    return path.has_value();
}

bool AssetBatch::Load(LoadPriority priority, OnFailure onFailure) {
    for (LoadItem& item : items) {
        const auto hasFailed = [&item] { return item.assetPools->IsLoadAssetFail(item.abName, item.assetName); };
        // A request fetches a failed bundle again, and so hides the failure. The first one is meant to.
        if (item.isDone || (onFailure == OnFailure::GiveUp && item.wasRequested && hasFailed())) {
            item.isDone = true;
            continue;
        }
        item.wasRequested = true;
        item.asset = item.assetPools->TryGetOrLoadAsset(item.abName, item.assetName, priority, true);
        // A failed asset counts as done except under KeepAsking, which leaves the batch unfinished
        // until the asset arrives.
        item.isDone = item.asset || (onFailure != OnFailure::KeepAsking && hasFailed());
    }
    // An empty batch is done at once.
    return std::ranges::all_of(items, &LoadItem::isDone);
}

void AssetBatch::Release() {
    for (const LoadItem& item : std::exchange(items, {})) {
        if (item.asset) {
            item.assetPools->ReleaseAsset(item.abName, item.assetName);
        }
    }
}

bool AssetBatch::HasAllAssets() const {
    return std::ranges::all_of(items, [](const LoadItem& item) { return !item.asset.IsEmpty(); });
}

constinit const TwoStageLoad::Rules TwoStageLoad::kLightmapRules{
    .noLodMessage = "[SceneLightmap] 资源需要重新提取, 否则将影响渲染效果! {0}",
    .tooEarlyMessage = "[SceneLightmap] LoadLightmaps失败，清晰图必须在LOD加载完成后才能启动, {0}, {1}",
};

constinit const TwoStageLoad::Rules TwoStageLoad::kSkyRules{
    .noLodMessage = "[SceneSkybox] 资源需要重新提取, 否则将影响渲染效果! {0}",
    .tooEarlyMessage = "[SceneSkybox] LoadSkyboxAsset失败，清晰图必须在LOD加载完成后才能启动, {0}, {1}",
    .isFailureAccepted = true,
};

void TwoStageLoad::StartStage(bool isLod, std::string_view sceneName, LoadCompletion complete) {
    if (!isLod && loadState != LoadState::LoadSucc) {
        Log::Error(rules.tooEarlyMessage, sceneName, loadState);
        return;
    }
    isUseLod = isLod;
    if (isUseLod && loadLodAssetList.GetItems().empty()) {
        Log::Error(rules.noLodMessage, sceneName);
        // The low stage counts as ended even with nothing to show, so that the full stage may
        // still start.
        loadState = LoadState::LoadSucc;
        Complete(complete, false);
        return;
    }
    loadCompleteCallback = std::move(complete);
    loadState = LoadState::Loading;
    // A stage whose items are all done at the first ask completes within this call.
    Update();
}

void TwoStageLoad::Update() {
    if (loadState != LoadState::Loading) {
        return;
    }
    using enum AssetBatch::OnFailure;
    AssetBatch& stage = isUseLod ? loadLodAssetList : loadAssetList;
    const LoadPriority priority = isUseLod ? LoadPriority::WxSync : LoadPriority::High;
    const AssetBatch::OnFailure inFullStage = rules.isFailureAccepted ? RetryDownloads : KeepAsking;
    if (stage.Load(priority, isUseLod ? GiveUp : inFullStage)) {
        // Set before the completion runs, because that callback may start the full stage, which
        // StartStage accepts only in this state.
        loadState = LoadState::LoadSucc;
        newestStage = &stage;
        Apply(stage);
        Complete(loadCompleteCallback, rules.isFailureAccepted || stage.HasAllAssets());
    }
}

void TwoStageLoad::ReleaseStages() {
    // Dropped first, so a stage that is released while loading never reports.
    loadCompleteCallback = nullptr;
    loadState = LoadState::None;
    newestStage = nullptr;
    loadAssetList.Release();
    loadLodAssetList.Release();
}

}  // namespace Lightfoot
