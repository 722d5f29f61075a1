/*
 * Keeps count of the sprites lent from each atlas and of those waiting for one, on top of a
 * generic asset pool that does the loading. TryLoadAtlas makes the entry of a bundle,
 * ReleaseSprite lets the pool's asset go with the last sprite, and OnUnloadAtlas removes the entry
 * and its memory. Beside this runs a small state machine for the images on the Xinshou0 alias
 * atlas: adding one sets WaitReload, a sprite loaded above the level limit sets Due, and the next
 * Update reloads them. The state then stays at Reload until OnGameStop.
 */
#include "client/assets/attach/atlas_loans.h"

#include "base/log.h"
#include "base/scope_exit.h"
#include "client/assets/requests/asset_load_pools.h"
#include "client/shell/system_infos.h"
#include "client/shell/webgl_game_engine_event.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kMainViewBundles[] = {
    WebGLAliasAtlas::aliasAtlasAbName_Xinshou0,
    WebGLAliasAtlas::aliasAtlasAbName_MainUI,
    WebGLAliasAtlas::atlasABName_MainUI,
    WebGLAliasAtlas::aliasAtlasAbName_MainUITask,
};
constexpr std::string_view kViewFolders[] = {"uis/view/", "uis/imagesro/", "uis/icons/aliasatlas/"};

/// A view is nothing without its own sprites, whereas an icon may come a little later.
LoadPriority ChoosePriority(std::string_view bundleName, LoadPriority requested) {
    if (requested != LoadPriority::UISprite) {
        return requested;
    }
    if (std::ranges::count(kMainViewBundles, bundleName) > 0) {
        return LoadPriority::WxSync;
    }
    const auto holdsBundle = [&](std::string_view folder) { return bundleName.starts_with(folder); };
    return std::ranges::any_of(kViewFolders, holdsBundle) ? LoadPriority::UIRenderSync : requested;
}

}  // namespace

void AtlasLoans::Initialize(const ObjectClass& atlasType, LoadRequester requester, IAssetPool& hooks) {
    const AssetPoolSetting setting{
        .maxLoadCountInFrames = {1, 1, 3, 5, 8},
        .maxTotalLoadCountInFrame = 7,
        .loadRequester = requester,
        .assetPool = &hooks,
    };
    pools.Initialize(atlasType, setting);
    AssetLoadPools::AddBuiltinAssetPool(atlasType, pools);
}

void AtlasLoans::Update() {
    if (xinshuo0AliasAtalsReloadState == Xinshuo0AliasImageAttachReloadState::Due) {
        ReloadXinshuo0AliasAtalsImageAttach();
    }
    pools.Update();
}

void AtlasLoans::OnGameStop() {
    // Destroyed while the entries still exist: should this unload an atlas through the hook,
    // OnUnloadAtlas can still find it and take its bytes out of WebGLMemory, which clearing the
    // dictionary alone would not do.
    pools.Destroy();
    spriteAtlasDic.clear();
    atlasMemSize = 0;
    aliasXinshou0AtlasImageAttachs.Clear();
    xinshuo0AliasAtalsReloadState = Xinshuo0AliasImageAttachReloadState::None;
}

bool AtlasLoans::IsAtRest() const {
    // The warm check flag is off only while a reload runs, so it being on belongs to the state of
    // rest.
    return spriteAtlasDic.empty() && atlasMemSize == 0 && aliasXinshou0AtlasImageAttachs.empty() &&
           xinshuo0AliasAtalsReloadState == Xinshuo0AliasImageAttachReloadState::None && isNeedCheckAliasAtlasWarm;
}

// The pointer is good only until OnUnloadAtlas erases the entry or a stop clears them all.
AtlasLoans::SpriteAtlasItem* AtlasLoans::Find(std::string_view bundleName) {
    const auto found = spriteAtlasDic.find(bundleName);
    return found == spriteAtlasDic.end() ? nullptr : &found->second;
}

// Checks the state as well as the handle, since an atlas whose last sprite came back keeps its
// handle but has state None and is no longer held.
AtlasLoans::SpriteAtlasItem* AtlasLoans::FindLoaded(std::string_view bundleName) {
    SpriteAtlasItem* item = Find(bundleName);
    return item && item->loadState == LoadState::Loaded && item->atlas ? item : nullptr;
}

AtlasLoans::SpriteAtlasItem* AtlasLoans::TryLoadAtlas(std::string_view bundleName, LoadPriority priority,
                                                      bool isRetryDownloadAgain) {
    SpriteAtlasItem* item = Find(bundleName);
    if (!item) {
        item = &spriteAtlasDic[std::string(bundleName)];
        item->loadPriority = ChoosePriority(bundleName, priority);
        // A request that is still UISprite after ChoosePriority is taken for an icon and booked
        // under the icon tag. The tag is settled here, before any memory is booked, because
        // OnUnloadAtlas subtracts under the same tag.
        if (item->loadPriority == LoadPriority::UISprite) {
            item->memoryTag = WebGLMemory::MemoryTag::UIIconSpriteAtlas;
        }
    }
    // State None also occurs on an old entry whose sprites have all come back. Asking the pool
    // again then takes a new hold, which the next last ReleaseSprite gives up.
    if (item->loadState != LoadState::Loaded) {
        item->atlas = pools.TryGetOrLoadAsset(bundleName, imageAtlasName, item->loadPriority, isRetryDownloadAgain,
                                              item->memoryTag);
        item->loadState = item->atlas ? LoadState::Loaded : LoadState::Loading;
    }
    return item->atlas ? item : nullptr;
}

// Also adds to the item's own total, from which OnUnloadAtlas later takes back the exact sum:
// bookings of 4000 and 1000 bytes come off as 5000.
void AtlasLoans::AddMemory(SpriteAtlasItem& item, int bytes) {
    item.textureMemSize += bytes;
    atlasMemSize += bytes;
    WebGLMemory::AddGraphicMem(bytes);
    WebGLMemory::IncMemoryTagSize(item.memoryTag, bytes);
}

void AtlasLoans::CheckTextureCount(std::string_view bundleName, int textureCount) const {
    if (textureCount > 1 && SystemInfos::GetIsDebugMode()) {
        Log::Error("[{0}] 为了加载速度和内存释放，不建议使用1张以上2048图集，请拆分: {1}, {2}张2048", name, bundleName,
                   textureCount);
    }
}

void AtlasLoans::OnSpriteLoaded(std::string_view bundleName, std::string_view spriteName,
                                WebGLAliasAtlas::AliasAtlasType aliasAtlasType) {
    if (isNeedCheckAliasAtlasWarm) {
        WebGLAliasAtlas::TryCheckAliasAtlasWarm(bundleName, spriteName, aliasAtlasType);
    }
    // Not at once: the image that is asking may be one of those to be renamed.
    if (xinshuo0AliasAtalsReloadState == Xinshuo0AliasImageAttachReloadState::WaitReload &&
        WebGLGameEngineEvent::roleLevel > WebGLAliasAtlas::aliasAtlasName_Xinshou0_MaxLevel) {
        xinshuo0AliasAtalsReloadState = Xinshuo0AliasImageAttachReloadState::Due;
    }
}

void AtlasLoans::IncReqLoadCount(std::string_view bundleName) {
    if (SpriteAtlasItem* item = Find(bundleName)) {
        ++item->reqLoadCount;
    }
}

void AtlasLoans::TryCancleLoadAsset(std::string_view bundleName, std::string_view assetName) {
    SpriteAtlasItem* item = Find(bundleName);
    if (!item) {
        return;
    }
    // With two waiting, the first cancel leaves 1 and the load goes on; the second leaves 0 and
    // cancels it, unless the atlas has already arrived.
    if (--item->reqLoadCount < 0) {
        Log::Error("[{0}] TryCancleLoadAsset BigBug, 引用计数小于0, {1}, {2}, {3}", name, bundleName, assetName,
                   item->reqLoadCount);
    } else if (item->reqLoadCount == 0 && item->loadState == LoadState::Loading) {
        pools.TryCancleLoadAsset(bundleName, imageAtlasName);
    }
}

void AtlasLoans::ReleaseSprite(std::string_view bundleName, std::string_view spriteName) {
    SpriteAtlasItem* item = Find(bundleName);
    if (!item) {
        return;
    }
    if (--item->refCount < 0) {
        // The exchange runs only at a count of 0 and sets the state to None, so the pool gets one
        // release for each hold. The entry and its booked memory stay until OnUnloadAtlas.
        Log::Error("[{0}] ReleaseSprite!!! {1} {2}，引用小于0", name, bundleName, spriteName);
    } else if (item->refCount == 0 && std::exchange(item->loadState, LoadState::None) == LoadState::Loaded) {
        pools.ReleaseAsset(bundleName, imageAtlasName);
    }
}

void AtlasLoans::OnUnloadAtlas(std::string_view bundleName) {
    const auto found = spriteAtlasDic.find(bundleName);
    // An atlas that was only preloaded has never been booked, and somebody may be waiting for it.
    if (found == spriteAtlasDic.end() || found->second.loadState == LoadState::Loading) {
        return;
    }
    const SpriteAtlasItem& item = found->second;
    // Sprites still lent are reported, but the entry goes all the same, as the pool is unloading
    // the atlas anyway.
    if (item.refCount != 0) {
        Log::Error("[{0}] OnUnloadAsset BigBug!!! {1} {2} {3}，引于不为0", name, bundleName, imageAtlasName,
                   item.refCount);
    }
    atlasMemSize -= item.textureMemSize;
    WebGLMemory::AddGraphicMem(-item.textureMemSize);
    WebGLMemory::DecMemoryTagSize(item.memoryTag, item.textureMemSize);
    spriteAtlasDic.erase(found);
}

void AtlasLoans::TryAddXinshou0AliasAtlasImageAttach(IRGUIImageAttach& imageAttach, std::string_view bundleName) {
    // Once the reload has begun nothing more is taken in, so an image that is reloading can't put
    // itself back on the list.
    if (xinshuo0AliasAtalsReloadState != Xinshuo0AliasImageAttachReloadState::Reload &&
        bundleName == WebGLAliasAtlas::aliasAtlasAbName_Xinshou0) {
        xinshuo0AliasAtalsReloadState = Xinshuo0AliasImageAttachReloadState::WaitReload;
        aliasXinshou0AtlasImageAttachs.Add(&imageAttach);
    }
}

void AtlasLoans::TryRemoveXinshou0AliasAtlasImageAttach(IRGUIImageAttach& imageAttach) {
    aliasXinshou0AtlasImageAttachs.Remove(&imageAttach);
}

void AtlasLoans::ReloadXinshuo0AliasAtalsImageAttach() {
    xinshuo0AliasAtalsReloadState = Xinshuo0AliasImageAttachReloadState::Reload;
    // Sprites found while the images reload skip the warm check. The scope guard turns it on again
    // however the function is left.
    isNeedCheckAliasAtlasWarm = false;
    const ScopeExit restore([this] { isNeedCheckAliasAtlasWarm = true; });
    // A reload may run a script's completion, which may destroy any of the others.
    for (IRGUIImageAttach* image :
         std::vector(aliasXinshou0AtlasImageAttachs.begin(), aliasXinshou0AtlasImageAttachs.end())) {
        // Walks a copy, because the set changes during the loop. If reloading A destroys B, B has
        // taken itself off the set beforehand, so Remove returns false for it and the dangling
        // pointer is never followed.
        if (aliasXinshou0AtlasImageAttachs.Remove(image)) {
            image->ReloadAliasAtlas();
        }
    }
}

}  // namespace Lightfoot
