#pragma once

#include "client/assets/typed/typed_asset_pool.h"
#include "engine/graphics/resources/texture.h"

namespace Lightfoot {

/// The pool of textures of every kind.
class TexturePools : public TypedAssetPool<Texture> {
public:
    static void Initialize() { Start({.loadRequester = LoadRequester::TexturePool}); }

    static constexpr auto TryGetOrLoadTexture = GetOrLoadTagged;
    static constexpr auto TryGetTexture = Get;
    static constexpr auto TryLoadTexture = LoadTagged;
    static constexpr auto ReleaseTexture = Release;
    static constexpr auto IsExistsTexture = Exists;
    static constexpr auto IsLoadTextureFail = HasFailed;
    static constexpr auto TryCancleLoadTexture = TryCancleLoadAsset;

    static constexpr auto GetTextureCount = GetCount;
    static constexpr auto GetTextureSize = GetSize;
    static constexpr auto GetTotalLoadTextureSize = GetTotalLoadSize;
};

/// The bone textures of GPU skinning, which live in the texture pool.
class GPUSkinAnimPools {
public:
    static constexpr auto TryCancleLoadAsset = TexturePools::TryCancleLoadTexture;
};

}  // namespace Lightfoot
