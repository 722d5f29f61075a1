/*
 * Binds the shared pool template to Mesh and offers its protected operations under public names.
 */
#pragma once

#include "client/assets/typed/typed_asset_pool.h"
#include "engine/graphics/resources/mesh.h"

namespace Lightfoot {

/// The pool of meshes.
class MeshPools : public TypedAssetPool<Mesh> {
public:
    static void Initialize() { Start({.loadRequester = LoadRequester::MeshPool}); }

    // The caller names the memory tag here, where the plain GetOrLoad would use the default one.
    static constexpr auto TryGetOrLoadMesh = GetOrLoadTagged;
    static constexpr auto TryGetMesh = Get;
    static constexpr auto ReleaseMesh = Release;

    static constexpr auto GetMeshCount = GetCount;
    static constexpr auto GetMeshSize = GetSize;
    static constexpr auto GetTotalLoadMeshSize = GetTotalLoadSize;
};

}  // namespace Lightfoot
