#pragma once

// How an image of either toolkit gets the sprite or the texture that it names. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/assets/attach/atlas_loans.h"
#include "engine/graphics/resources/texture.h"

namespace Lightfoot {

class ImageAttachBase;

/// The attach components of one kind that still wait for something. Each gets one step in every loading pass; one that
/// is added during a pass gets its first in the next.
class ImageAttachRegistry {
public:
    void AddImageAttach(ImageAttachBase& attach);
    void RemoveImageAttach(ImageAttachBase& attach);
    void Update();
    void OnGameStop();

private:
    /// Null where one has left since the last pass.
    std::vector<ImageAttachBase*> members;
};

/// Loads a named asset while its host is enabled or a script waits for it, and gives it back exactly once. On an object
/// without an image it only makes the asset present. A host calls the three life-cycle steps and supplies the rest.
class ImageAttachBase {
public:
    using Completion = std::function<void()>;

    ImageAttachBase(const ImageAttachBase&) = delete;
    ImageAttachBase& operator=(const ImageAttachBase&) = delete;

    const std::string& GetBundleName() const { return bundleName; }
    const std::string& GetAssetName() const { return assetName; }

protected:
    explicit ImageAttachBase(ImageAttachRegistry& ownRegistry) : registry(ownRegistry) {}
    ~ImageAttachBase() { registry.RemoveImageAttach(*this); }

    void EnableAttach();
    void DisableAttach();
    void DestroyAttach();

    /// A script's load. A completion that is still pending is dropped.
    void LoadNamed(std::string_view newBundleName, std::string_view newAssetName, Completion complete);
    /// Other names let go of what was loaded under the old ones.
    void Rename(std::string_view newBundleName, std::string_view newAssetName);
    void TryRelease();

    /// One step. Returns whether it is done.
    bool UpdateLoad(bool isRetryDownloadAgain);

    /// For TryTake and TryPreload, as they ask their pool to load. Returns whether this begins a load.
    bool MarkLoading();

    bool HasNames() const { return !bundleName.empty() && !assetName.empty(); }

    virtual bool HasImage() const = 0;
    /// Takes one reference if it can, and keeps the asset for ShowTaken. It must call no script.
    virtual bool TryTake(bool isRetryDownloadAgain) = 0;
    virtual void ShowTaken() = 0;
    /// Without an image. Returns whether the asset is present.
    virtual bool TryPreload(bool isRetryDownloadAgain) = 0;
    /// The object may have been given an image meanwhile; show the asset there if a script waits for it.
    virtual void OnPreloaded(bool isAwaited) = 0;
    virtual void CancelLoad() = 0;
    virtual void GiveBack() = 0;

    ImageAttachRegistry& registry;
    /// Set them directly only before the first step.
    std::string bundleName;
    std::string assetName;
    Completion loadComplete;
    bool isDynamicLoad = false;

private:
    friend class ImageAttachRegistry;

    enum class LoadState { None, Loading, LoadedAndNeedRelease, LoadedAndDonotRelease };
    static constexpr int kNotRegistered = -1;

    void Release();

    LoadState loadState = LoadState::None;
    bool isActive = false;
    int placeInRegistry = kNotRegistered;
};

/// The same for a sprite of an atlas, for which a copy in an alias atlas may stand in.
class AtlasImageAttachBase : public ImageAttachBase, public IRGUIImageAttach {
public:
    using AliasAtlasType = WebGLAliasAtlas::AliasAtlasType;

    /// With a completion it loads even while disabled. An empty name loads nothing and never completes.
    void LoadSprite(std::string_view newBundleName, std::string_view newSpriteName, Completion complete);

    /// These take ids of StringPool::LuaStringToId, and settle whether the image takes the sprite's size.
    void LoadSpriteInId(int bundleNameId, int assetNameId, Completion complete);
    void LoadNativeSizeSpriteInId(int bundleNameId, int assetNameId, Completion complete);

    /// From then on a load no longer enables the image.
    void SetImageEnabled(bool value);
    void SetIsUseNativeSize(bool value);

    /// It holds from the next load.
    void SetUseAliasType(AliasAtlasType type) { useAliasAtlasType = type; }
    void ReloadAliasAtlas() override;

protected:
    AtlasImageAttachBase(ImageAttachRegistry& ownRegistry, AtlasLoans& poolLoans)
        : ImageAttachBase(ownRegistry), loans(poolLoans) {}
    ~AtlasImageAttachBase() { loans.TryRemoveXinshou0AliasAtlasImageAttach(*this); }

    // In place of EnableAttach and DestroyAttach.
    void EnableSprite();
    void DestroySprite();

    void TryUseAliasAtlasName();

    /// In place of MarkLoading, after the pool has been asked to load.
    void CountRequest();

    /// For ShowTaken: does to the image what scripts have asked for.
    void OnSpriteShown();
    void TryUseNativeSize();

    /// For a host that reads its template's names late: a script is about to replace them.
    virtual void ReadNames() {}

    // Called only while there is an image.
    virtual void HideIfBlank() = 0;
    virtual void EnableImage(bool value) = 0;
    virtual void SetImageNativeSize() = 0;

    AliasAtlasType useAliasAtlasType = AliasAtlasType::None;
    /// Empty while no copy stands in.
    std::string aliasOrignalAbName;
    std::string aliasOrignalAssetName;

private:
    void CancelLoad() final { loans.TryCancleLoadAsset(bundleName, assetName); }
    void GiveBack() final { loans.ReleaseSprite(bundleName, assetName); }

    AtlasLoans& loans;
    bool isUseNativeSize = false;
    bool isHadSetImageEnableState = false;
};

/// The same for a texture of the texture pool.
class RawImageAttachBase : public ImageAttachBase {
public:
    using RenderingCallback = std::function<void(const std::string& key)>;

    /// It is called with the key whenever the texture is shown.
    void SetRenderingCallback(RenderingCallback callback, std::string_view key);

protected:
    using ImageAttachBase::ImageAttachBase;
    ~RawImageAttachBase() = default;

    /// In place of DestroyAttach.
    void DestroyTexture();

    Handle<Texture> GetOrLoadTexture(bool isRetryDownloadAgain);
    /// The texture without a reference, after a preload.
    Handle<Texture> PeekTexture();
    void NotifyRendering();

    bool isSyncLoad = false;

private:
    LoadPriority GetPriority() const { return isSyncLoad ? LoadPriority::UIRenderSync : LoadPriority::UIRawImage; }
    bool TryPreload(bool isRetryDownloadAgain) final;
    void CancelLoad() final;
    void GiveBack() final;

    RenderingCallback renderingCallback;
    std::string callbackKey;
};

}  // namespace Lightfoot
