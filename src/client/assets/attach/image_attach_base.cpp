/*
 * Moves each waiting attach, one step per pass, from a pair of names to an asset that is shown or
 * at least present. Enabling, renaming or a script's load puts the attach into its registry, and
 * Update calls UpdateLoad until that reports it done. LoadState records what is owed to the pool:
 * Loading is cancelled, LoadedAndNeedRelease is given back, the other two owe nothing. The pools
 * are addressed by the current names, so a release has to come before the names change. The atlas
 * and texture classes add alias names, image settings and their own pool calls.
 */
#include "client/assets/attach/image_attach_base.h"

#include "client/assets/typed/texture_pools.h"
#include "client/loading/tables/string_pool.h"
#include "client/shell/system_infos.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {

void ImageAttachRegistry::AddImageAttach(ImageAttachBase& attach) {
    // Keeps an attach to one slot. One that is added again during a pass moves to the end and so
    // waits for the next pass.
    RemoveImageAttach(attach);
    attach.placeInRegistry = CountOf(members);
    members.push_back(&attach);
}

void ImageAttachRegistry::RemoveImageAttach(ImageAttachBase& attach) {
    if (attach.placeInRegistry != ImageAttachBase::kNotRegistered) {
        // The slot is emptied and not erased, so that the places of the others stay right while
        // Update walks the list.
        members[std::exchange(attach.placeInRegistry, ImageAttachBase::kNotRegistered)] = nullptr;
    }
}

void ImageAttachRegistry::Update() {
    // A completion may add, remove and destroy any member, its own too, or stop the game.
    const size_t countBeforePass = members.size();
    // The smaller size counts because a game stop empties the list: with 3 members, if the second
    // one stops the game, the loop ends at place 2 against size 0.
    for (size_t place = 0; place < std::min(countBeforePass, members.size()); ++place) {
        ImageAttachBase* attach = members[place];
        const bool isDone = attach && attach->UpdateLoad(/*isRetryDownloadAgain=*/false);
        // The attach may be destroyed by now, so its slot is compared before the pointer is used.
        // A destroyed one has emptied its slot, and one added again sits further back.
        if (isDone && place < members.size() && members[place] == attach) {
            RemoveImageAttach(*attach);
        }
    }
    // Closing the gaps shifts the members, so their places are renumbered: of [A, null, C], C goes
    // from 2 to 1. With a stale place a later removal would empty another's slot.
    std::erase(members, nullptr);
    for (int place = 0; place < CountOf(members); ++place) {
        members[place]->placeInRegistry = place;
    }
}

void ImageAttachRegistry::OnGameStop() {
    for (ImageAttachBase* attach : std::exchange(members, {})) {
        if (attach) {
            // Without this, a later removal, even the one in the destructor, would index into the
            // emptied list.
            attach->placeInRegistry = ImageAttachBase::kNotRegistered;
        }
    }
}

void ImageAttachBase::EnableAttach() {
    isActive = true;
    registry.AddImageAttach(*this);
}

void ImageAttachBase::DisableAttach() {
    isActive = false;
    // With a completion pending it stays registered, and UpdateLoad goes on although the attach is
    // inactive.
    if (!loadComplete) {
        registry.RemoveImageAttach(*this);
    }
    TryRelease();
}

void ImageAttachBase::DestroyAttach() {
    // Dropped first, so that DisableAttach takes the attach out and also cancels a load that a
    // script was waiting for.
    loadComplete = nullptr;
    DisableAttach();
}

void ImageAttachBase::LoadNamed(std::string_view newBundleName, std::string_view newAssetName, Completion complete) {
    if (complete) {
        // Puts a loaded asset back to None, since UpdateLoad returns early at its goal and would
        // never call the completion for unchanged names. The old completion is still set here, so
        // a load it waits for goes on under the new one unless the names differ.
        TryRelease();
        registry.AddImageAttach(*this);
    }
    Rename(newBundleName, newAssetName);
    isDynamicLoad = true;
    loadComplete = std::move(complete);
}

void ImageAttachBase::Rename(std::string_view newBundleName, std::string_view newAssetName) {
    if (newBundleName == bundleName && newAssetName == assetName) {
        return;
    }
    // CancelLoad and GiveBack use the current names, so this has to come before the assignments.
    Release();
    bundleName = newBundleName;
    assetName = newAssetName;
    if (isActive) {
        registry.AddImageAttach(*this);
    }
}

void ImageAttachBase::TryRelease() {
    // A load that a script waits for goes on.
    if (loadState != LoadState::Loading || !loadComplete) {
        Release();
    }
}

void ImageAttachBase::Release() {
    // The state is reset before the pool is called, so the same reference cannot be given back
    // twice.
    const LoadState previous = std::exchange(loadState, LoadState::None);
    if (previous == LoadState::Loading) {
        CancelLoad();
    } else if (previous == LoadState::LoadedAndNeedRelease) {
        GiveBack();
    }
}

bool ImageAttachBase::MarkLoading() {
    return std::exchange(loadState, LoadState::Loading) != LoadState::Loading;
}

bool ImageAttachBase::UpdateLoad(bool isRetryDownloadAgain) {
    if (!isActive && !loadComplete) {
        return false;
    }
    const bool hasImage = HasImage();
    // A shown asset holds a reference that has to be returned; one that was only made present
    // holds none.
    const LoadState goal = hasImage ? LoadState::LoadedAndNeedRelease : LoadState::LoadedAndDonotRelease;
    // Empty names count as done, so the attach leaves the registry; while it is active, Rename
    // adds it again once names come.
    if (loadState == goal || !HasNames()) {
        return true;
    }
    if (hasImage ? !TryTake(isRetryDownloadAgain) : !TryPreload(isRetryDownloadAgain)) {
        return false;
    }
    // Set before anything is shown, so that a script which renames or destroys this finds the
    // reference to give back.
    loadState = goal;
    // Showing may call a script, which may begin another load or destroy this.
    const Completion complete = std::exchange(loadComplete, nullptr);
    if (hasImage) {
        ShowTaken();
    } else {
        OnPreloaded(static_cast<bool>(complete));
    }
    // Only the local copy is used from here on, as this object may be gone.
    if (complete) {
        GuardedCall(complete);
    }
    return true;
}

void AtlasImageAttachBase::EnableSprite() {
    EnableAttach();
    loans.TryAddXinshou0AliasAtlasImageAttach(*this, bundleName);
}

void AtlasImageAttachBase::DestroySprite() {
    DestroyAttach();
    loans.TryRemoveXinshou0AliasAtlasImageAttach(*this);
}

void AtlasImageAttachBase::LoadSprite(std::string_view newBundleName, std::string_view newSpriteName,
                                      Completion complete) {
    ReadNames();
    LoadNamed(newBundleName, newSpriteName, std::move(complete));
    // The old originals belong to the previous sprite. If the new one has no alias,
    // ReloadAliasAtlas would otherwise switch back to the old names.
    aliasOrignalAbName.clear();
    aliasOrignalAssetName.clear();
    TryUseAliasAtlasName();
    loans.TryAddXinshou0AliasAtlasImageAttach(*this, bundleName);
    if (HasImage() && HasNames()) {
        HideIfBlank();
    }
}

void AtlasImageAttachBase::LoadSpriteInId(int bundleNameId, int assetNameId, Completion complete) {
    isUseNativeSize = false;
    LoadSprite(StringPool::IdToLuaString(bundleNameId), StringPool::IdToLuaString(assetNameId), std::move(complete));
}

void AtlasImageAttachBase::LoadNativeSizeSpriteInId(int bundleNameId, int assetNameId, Completion complete) {
    LoadSpriteInId(bundleNameId, assetNameId, std::move(complete));
    // Set after the call, which clears the flag; it takes effect when the sprite is shown.
    isUseNativeSize = true;
}

void AtlasImageAttachBase::SetImageEnabled(bool value) {
    isHadSetImageEnableState = true;
    if (HasImage()) {
        EnableImage(value);
    }
}

void AtlasImageAttachBase::SetIsUseNativeSize(bool value) {
    isUseNativeSize = value;
    TryUseNativeSize();
}

void AtlasImageAttachBase::TryUseNativeSize() {
    if (isUseNativeSize && HasImage()) {
        SetImageNativeSize();
    }
}

void AtlasImageAttachBase::OnSpriteShown() {
    TryUseNativeSize();
    // An image that loads its template's own sprite keeps the enabled state it was stored with.
    if (isDynamicLoad && !isHadSetImageEnableState) {
        EnableImage(true);
    }
}

void AtlasImageAttachBase::TryUseAliasAtlasName() {
    if (const auto alias = WebGLAliasAtlas::TryGetAliasName(bundleName, assetName, useAliasAtlasType)) {
        // Saved before Rename replaces them, as ReloadAliasAtlas needs them to look the alias up
        // afresh.
        aliasOrignalAbName = bundleName;
        aliasOrignalAssetName = assetName;
        Rename(alias->abName, alias->assetName);
    }
}

void AtlasImageAttachBase::ReloadAliasAtlas() {
    if (!SystemInfos::GetIsAssetBundle() || aliasOrignalAbName.empty() || aliasOrignalAssetName.empty()) {
        return;
    }
    // The lookup needs the original names, so these come back first. The exchange also leaves the
    // originals empty in case no alias is found now, and its temporaries live until the call ends,
    // which keeps the views valid.
    Rename(std::exchange(aliasOrignalAbName, {}), std::exchange(aliasOrignalAssetName, {}));
    TryUseAliasAtlasName();
    registry.AddImageAttach(*this);
    // Takes a step now instead of waiting for the next pass; if that is not enough, the registry
    // carries on.
    UpdateLoad(/*isRetryDownloadAgain=*/false);
}

void AtlasImageAttachBase::CountRequest() {
    // A load that takes five passes asks the pool five times but is counted once.
    if (MarkLoading()) {
        loans.IncReqLoadCount(bundleName);
    }
}

void RawImageAttachBase::SetRenderingCallback(RenderingCallback callback, std::string_view key) {
    renderingCallback = std::move(callback);
    callbackKey = key;
}

void RawImageAttachBase::DestroyTexture() {
    SetRenderingCallback(nullptr, {});
    DestroyAttach();
}

Handle<Texture> RawImageAttachBase::GetOrLoadTexture(bool isRetryDownloadAgain) {
    return TexturePools::TryGetOrLoadTexture(bundleName, assetName, GetPriority(), isRetryDownloadAgain,
                                             WebGLMemory::MemoryTag::UIRawImage);
}

Handle<Texture> RawImageAttachBase::PeekTexture() {
    const Handle<Texture> texture = TexturePools::TryGetTexture(bundleName, assetName);
    // Called directly, because Release gives nothing back in the state that a preload leaves.
    GiveBack();
    return texture;
}

void RawImageAttachBase::NotifyRendering() {
    // Copies, since the callback may replace itself.
    if (const RenderingCallback callback = renderingCallback) {
        GuardedCall([&, key = callbackKey] { callback(key); });
    }
}

bool RawImageAttachBase::TryPreload(bool isRetryDownloadAgain) {
    // The result is not needed, as textures keep no request count, but without the Loading state a
    // later Release would not cancel the load.
    MarkLoading();
    TexturePools::TryLoadTexture(bundleName, assetName, GetPriority(), isRetryDownloadAgain,
                                 WebGLMemory::MemoryTag::UIRawImage);
    return TexturePools::IsExistsTexture(bundleName, assetName);
}

void RawImageAttachBase::CancelLoad() {
    TexturePools::TryCancleLoadTexture(bundleName, assetName);
}

void RawImageAttachBase::GiveBack() {
    TexturePools::ReleaseTexture(bundleName, assetName);
}

}  // namespace Lightfoot
