#pragma once

#include <string>

#include "client/assets/attach/atlas_loans.h"

namespace Lightfoot {

/// Loads the sprite that a template of either toolkit names by its guid, from an atlas or as a texture of its own, and
/// holds it while its host is enabled. Main thread only.
class SpriteAttachBase {
public:
    const std::string& GetBundleName() const { return abName; }
    const std::string& GetAssetName() const { return assetName; }

    int guidStrId = 0;
    bool useAtlas = false;
    int materialId = 0;

protected:
    explicit SpriteAttachBase(AtlasLoans& poolLoans) : loans(poolLoans) {}
    ~SpriteAttachBase() = default;

    // As the host is enabled, in each frame without a retry, and as it is disabled.
    void EnableSprite();
    void TryGetSprite(bool isRetryDownloadAgain);
    void TryReleaseSprite();

    void TryUseAliasAtlasName();

    /// Asks the pool that `useAtlas` chooses, and shows the sprite or hides its place. Returns whether it got one.
    virtual bool TakeAndShow(bool isRetryDownloadAgain) = 0;
    /// For a sprite of no atlas: gives it back if it is held, or else cancels its load.
    virtual void ReleaseSingleSprite(bool isHeld) = 0;

    std::string abName;
    std::string assetName;

private:
    enum class LoadState { None, Loading, Loaded };

    AtlasLoans& loans;
    LoadState loadState = LoadState::None;
};

}  // namespace Lightfoot
