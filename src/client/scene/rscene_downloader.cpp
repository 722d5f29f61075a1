/*
 * Downloads a scene's data file, works out from it which bundles the scene needs, and requests
 * them all. Callers queue in one list, and the state decides whether a call is answered at once,
 * joins the running download or starts one. The callbacks hold weak references, so the object must
 * be owned by a shared_ptr for any of them to reach it.
 */
#include "client/scene/rscene_downloader.h"

#include "base/ordered_map.h"
#include "client/assets/materials/material_datas.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/tables/webgl_database.h"
#include "client/scene/data/rscene_data.h"
#include "client/scene/data/rscene_datas.h"
#include "client/scene/streaming/mesh_streamer.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {
namespace {

// Gathers each bundle name once, however many assets share it. An id without a known path is
// passed over.
OrderedSet<std::string> FetchSceneBaseResAbs(std::string_view sceneName, const RSceneData& sceneData) {
    OrderedSet<std::string> abNameSet;
    const auto add = [&](int guidStrId) {
        if (const auto path = WebGLDatabase::GuidToPath(guidStrId)) {
            abNameSet.Add(path->abName);
        }
    };
    add(sceneData.sky.skyboxMeshGuidStrId);
    add(sceneData.sky.skyboxTextureGuidStrIdLod);
    // The low-detail shadow masks load beside the low-detail lightmaps when the scene switches, so they are fetched
    // too: the switch's first loads must find every bundle on hand.
    for (const std::vector<BakedTexture>* textures : {&sceneData.lightmaps, &sceneData.shadowMasks}) {
        for (const BakedTexture& texture : *textures) {
            add(texture.guidStrIdLod);
        }
    }
    add(sceneData.characterLight.probeTexGuidStrID);

    OrderedSet<int> materialIds;
    for (const RendererItem& renderer : sceneData.renderers) {
        // Material 0 is skipped, and a material shared by several renderers is looked up only
        // once.
        if (renderer.materialId == 0 || !materialIds.Add(renderer.materialId)) {
            continue;
        }
        for (const MaterialTexture& texture : MaterialDatas::GetSharedMaterialAttachTextures(renderer.materialId)) {
            add(texture.assetGuidStrIdLod1 > 0 ? texture.assetGuidStrIdLod1 : texture.assetGuidStrId);
        }
    }
    // Added without condition, so the set is never empty and the countdown in DownloadBaseResAb
    // has at least one bundle to end on.
    abNameSet.Add(
        MeshStreamer::GetBundleName(RSceneData::GetMeshFolder(sceneName), ToUnderlying(MeshSizeType::High), 0));
    return abNameSet;
}

}  // namespace

void RSceneDownloader::DownloadScene(LoadCompletion complete) {
    if (loadState == LoadState::LoadSucc) {
        complete(true);
        return;
    }
    completes.push_back(std::move(complete));
    // The state becomes Loading in either case; only a caller that finds it None or LoadFail goes
    // on to start a download.
    if (std::exchange(loadState, LoadState::Loading) == LoadState::Loading) {
        return;
    }
    const auto receive = [weakSelf = weak_from_this()](bool isSuccess, const SceneDataPtr& sceneData) {
        const auto self = weakSelf.lock();
        if (self && isSuccess) {
            self->DownloadBaseResAb(*sceneData);
        } else if (self) {
            self->OnDownloadComplete(false);
        }
    };
    RSceneDatas::DownloadSceneData(sceneName, LoadPriority::WxSync, receive);
}

void RSceneDownloader::DownloadBaseResAb(const RSceneData& sceneData) {
    const OrderedSet<std::string> abNameSet = FetchSceneBaseResAbs(sceneName, sceneData);
    // Set to the full count before the first request, so that a callback arriving during the loop
    // cannot reach zero early. With three bundles the third callback completes the download,
    // whatever the result of each.
    waitingBundleCount = abNameSet.size();
    // The reference that comes with each bundle is never given back, so that every later switch finds it open.
    const auto receive = [weakSelf = weak_from_this()](ILoadItem*, const BundlePtr&, LoadResult) {
        if (const auto self = weakSelf.lock(); self && --self->waitingBundleCount == 0) {
            self->OnDownloadComplete(true);
        }
    };
    for (const std::string& abName : abNameSet) {
        WebGLLoadUtility::DownloadAssetBundle(abName, receive, LoadPriority::WxSync);
    }
}

void RSceneDownloader::OnDownloadComplete(bool isSuccess) {
    loadState = isSuccess ? LoadState::LoadSucc : LoadState::LoadFail;
    // The list is emptied before the calls, so a completion that asks again after a failure joins
    // a new list and leaves the one being walked alone.
    for (const LoadCompletion& complete : std::exchange(completes, {})) {
        GuardedCall([&] { complete(isSuccess); });
    }
}

}  // namespace Lightfoot
