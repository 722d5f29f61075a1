/*
 * Holds assets by keeping the ids of their AssetLoadPools requests in an item until its time is
 * up. An item counts its open answers: the main asset's answer starts the requests for attached
 * assets, and the completion runs when the count reaches zero. Update later releases the ids and
 * recycles the item. Initialize must come first, and also gives WebGLStealLoad the functions
 * through which it loads in the background.
 */
#include "client/assets/requests/webgl_pre_load.h"

#include "base/arena.h"
#include "base/state_text.h"
#include "client/assets/lods/ui_lods.h"
#include "client/assets/native/rgui_sprite_atlas.h"
#include "client/assets/requests/asset_load_pools.h"
#include "client/loading/background/webgl_steal_load.h"
#include "client/loading/tables/webgl_database.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/shell/system_infos.h"
#include "client/shell/timing/srp_time.h"
#include "engine/animation/clips/animation_clip.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/texture.h"

namespace Lightfoot {
namespace {

/// One preload, and the requests through which it holds its assets.
struct PreloadItem : Pooled {
    LoadPriority loadPriority = LoadPriority::Steal;
    WebGLPreLoad::Completion loadComplete;
    // Failed loads are listed too, since they hold a record as well. A refused request adds 0,
    // which Release ignores.
    std::vector<int> requestIds;

    /// The answers that it waits for. Whoever is making requests counts as one, since an answer may come at once.
    int openCount = 1;
    // On the clock of SRPTime::GetFrameTime. While the main asset is still awaited this is 0, and
    // openCount alone keeps the item.
    float releaseTime = 0;
};

struct State {
    bool isInitialized = false;
    std::vector<PreloadItem*> waitUnloadList;

    bool operator==(const State&) const = default;
};

State state;
// Its records are recycled across a restart, as every arena's are.
Arena<PreloadItem> preloadItemObjPool;
const Base::ServiceStates::Entry entry{"WebGLPreLoad", state};

PreloadItem& AddItem(WebGLPreLoad::Completion complete, LoadPriority loadPriority) {
    PreloadItem& item = *state.waitUnloadList.emplace_back(preloadItemObjPool.Acquire());
    item.loadComplete = std::move(complete);
    item.loadPriority = loadPriority;
    return item;
}

void CountAnswer(const Ref<PreloadItem>& item) {
    if (!item || --item->openCount > 0) {
        return;
    }
    // The completion is moved out before it runs, so it can run only once, and the item no longer
    // refers to it during the call.
    if (const WebGLPreLoad::Completion complete = std::exchange(item->loadComplete, nullptr)) {
        complete();
    }
}

void ListRGUIAttachAssets(const RGUINode& root, std::vector<AttachAsset>& assets) {
    for (const ComType type : {ComType::MaterialAttach, ComType::MeshAttach, ComType::TimelineAssetAttach}) {
        if (auto* source = ComAs<IAttachAssetSource>(root.GetCom(type))) {
            source->ListAttachAssets(assets);
        }
    }
}

/// Each of them once. Only the template's root is looked at.
std::vector<AttachAsset> CalcLoadAttachAssets(const Handle<GameObject>& prefab) {
    std::vector<AttachAsset> assets;
    // An empty list is a normal result: the item then completes at once.
    if (!prefab || !SystemInfos::GetIsAssetBundle()) {
        return assets;
    }
    // With RGUI open and a node on the template, three kinds of node component are asked.
    // Otherwise the engine components that implement the interface are.
    if (const RGUINode* root = RGUIEngine::IsOpen() ? RGUINodeTree::GetNodeInGo(prefab) : nullptr) {
        ListRGUIAttachAssets(*root, assets);
    } else {
        prefab->ForEachInterface<IAttachAssetSource>(
            [&](Component&, IAttachAssetSource& source) { source.ListAttachAssets(assets); });
    }
    std::unordered_set<int> seen;
    // The first entry for an id wins, whatever type later ones give: ids 7, 9, 7 become 7, 9.
    // Without this, one asset would be requested and held twice.
    std::erase_if(assets, [&](const AttachAsset& asset) { return !seen.insert(asset.guidStrId).second; });
    return assets;
}

// The item enters with a count of 1 for the caller, which the last line takes off. With two assets
// that both answer at once, the count goes 1, 2, 1, 2, 1, 0, so the completion runs once, after
// both. Without that extra 1 it would run after the first. With no assets it goes straight from 1
// to 0.
void InternalLoadAttachAsset(const Ref<PreloadItem>& item, const std::vector<AttachAsset>& assets) {
    const auto answer = [item](int id, const Handle<Object>&) {
        if (item) {
            item->requestIds.push_back(id);
            CountAnswer(item);
        }
    };
    for (const AttachAsset& asset : assets) {
        // An id without a path is skipped and not counted, so it cannot hold up the completion.
        // The item is tested in each round because an answer that comes at once runs foreign code,
        // which may stop the service.
        if (const auto path = WebGLDatabase::GuidToPath(asset.guidStrId); path && item) {
            ++item->openCount;
            AssetLoadPools::LoadAsset(path->abName, path->assetName, *asset.assetType, answer, item->loadPriority);
        }
    }
    CountAnswer(item);
}

// The background load of the loading services loads through these.

const ObjectClass& GetClass(WebGLStealLoad::AssetType type) {
    using AssetType = WebGLStealLoad::AssetType;
    switch (type) {
        case AssetType::Texture:
            return ClassOf<Texture>();
        case AssetType::Mesh:
            return ClassOf<Mesh>();
        case AssetType::GameObject:
            return ClassOf<GameObject>();
        case AssetType::AnimClip:
            return ClassOf<AnimationClip>();
        case AssetType::SpriteAtlas:
            return ClassOf<RGUISpriteAtlas>();
        default:
            ThrowContractError("The background load asked for a type that cannot be loaded ahead");
    }
}

void PreloadAhead(const WebGLStealLoad::PreloadRequest& request, std::function<void()> complete) {
    WebGLPreLoad::LoadAsset(request.bundleName, request.assetName, GetClass(request.assetType), std::move(complete),
                            request.priority, request.keepSeconds, request.isLoadAttach);
}

bool IsNeedPrefabLod(std::string_view bundleName, std::string_view assetName) {
    return RGUIEngine::IsOpen() && UILods::IsNeedLoadPrefabLod(bundleName, assetName);
}

void LoadPrefabLodAhead(std::string_view bundleName, std::string_view assetName) {
    UILods::TryLoadPrefabLod(bundleName, assetName, LoadPriority::Steal);
}

}  // namespace

void WebGLPreLoad::Initialize() {
    state.isInitialized = true;
    WebGLStealLoad::SetLoader({.preload = PreloadAhead,
                               .isNeedPrefabLod = IsNeedPrefabLod,
                               .loadPrefabLod = LoadPrefabLodAhead,
                               .isPrefabLodLoaded = UILods::IsPrefabLodLoadComplete});
}

void WebGLPreLoad::Update() {
    std::erase_if(state.waitUnloadList, [](PreloadItem* item) {
        // Both conditions must be met. An asset that arrives at 100 with 5 seconds to live goes in
        // the first update at 105 or later, but stays longer while an attached asset is still
        // awaited.
        if (item->openCount > 0 || item->releaseTime > SRPTime::GetFrameTime()) {
            return false;
        }
        std::ranges::for_each(item->requestIds, AssetLoadPools::Release);
        preloadItemObjPool.ResetAndRelease(item);
        return true;
    });
}

void WebGLPreLoad::OnGameStop() {
    // The state is emptied before the items are reset, so new calls are ignored until the next
    // Initialize. Answers that come later find their Ref empty and do nothing.
    for (PreloadItem* item : std::exchange(state, {}).waitUnloadList) {
        preloadItemObjPool.ResetAndRelease(item);
    }
}

void WebGLPreLoad::LoadAsset(std::string_view bundleName, std::string_view assetName, const ObjectClass& type,
                             Completion complete, LoadPriority loadPriority, int keepAliveTime, bool isLoadAttach) {
    // A call outside the service's running time is dropped, and its completion is not run.
    if (!state.isInitialized) {
        return;
    }
    const Ref<PreloadItem> item = &AddItem(std::move(complete), loadPriority);
    const auto answer = [item, keepAliveTime, isLoadAttach](int id, const Handle<Object>& asset) {
        if (item) {
            item->requestIds.push_back(id);
            // The time is set once, here. Attached assets that arrive later do not extend it.
            item->releaseTime = SRPTime::GetFrameTime() + keepAliveTime;
            // A null template gives an empty list, which closes the item's count. This covers a
            // load without attachments, a failed load and an asset that is no GameObject.
            InternalLoadAttachAsset(item, CalcLoadAttachAssets(isLoadAttach ? asset.As<GameObject>() : nullptr));
        }
    };
    AssetLoadPools::LoadAsset(bundleName, assetName, type, answer, loadPriority);
}

void WebGLPreLoad::LoadAttachAsset(const Handle<GameObject>& prefab, Completion complete, LoadPriority loadPriority,
                                   int keepAliveTime) {
    if (!state.isInitialized) {
        return;
    }
    PreloadItem& item = AddItem(std::move(complete), loadPriority);
    // The template itself is not requested here, so its caller must hold it. Only the attached
    // assets are kept by this item.
    item.releaseTime = SRPTime::GetFrameTime() + keepAliveTime;
    InternalLoadAttachAsset(&item, CalcLoadAttachAssets(prefab));
}

}  // namespace Lightfoot
