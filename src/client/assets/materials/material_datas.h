#pragma once

#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "client/assets/materials/material_texture.h"
#include "client/loading/load_types.h"
#include "engine/graphics/shading/material.h"

namespace Lightfoot {

/// Builds materials from the records of the material table, without their textures (see MaterialPools). It owns all
/// that it builds: a caller gives each back through the matching Release, and it is then reset and kept for the next
/// material of its shader. Misuse is logged. Main thread only.
class MaterialDatas {
public:
    /// False for a damaged section, which leaves the table empty.
    static bool ReadDataInBuffer(ByteSpan section);

    /// Takes each shader from its template material in the bundle "shaders", which may be null for an empty table.
    static void Initialize(const BundlePtr& shaderBundle);

    /// Resets one released material.
    static void Update();

    /// Destroys every material, also those that are still out.
    static void OnGameStop();

    /// The one material of an id, with `count` more references. Empty for an id outside the table; 0 is never served.
    static Handle<Material> GetSharedMaterial(int materialId, int count = 1);
    /// Giving back `count` references is as many single releases, down to the message of those that find none.
    static void ReleaseSharedMaterial(int materialId, int count = 1);

    /// GetSharedMaterial for a material of "misc/material", by its name in lower case: "ghost.mat".
    static Handle<Material> GetMiscSharedMaterial(std::string_view assetName);

    /// A copy of the caller's own, which holds a reference of the shared material. A clone is returned as it is.
    static Handle<Material> GetClonedMaterial(const Handle<Material>& sharedMaterial);
    static void ReleaseClonedMaterial(const Handle<Material>& clone);

    /// A clone with one more keyword, shared by all who ask for the same pair.
    static Handle<Material> GetSharedKeywordClonedMaterial(const Handle<Material>& sharedMaterial,
                                                           std::string_view keyword);
    static void ReleaseSharedKeywordClonedMaterial(const Handle<Material>& clone);

    static bool IsSharedMaterial(const Handle<Material>& material);

    // Keyword clones count as clones for both.
    static bool IsCloneMaterial(const Handle<Material>& material);
    /// Appends them.
    static void TryGetClonedMaterials(const Handle<Material>& sharedMaterial, std::vector<Handle<Material>>& clones);

    static MaterialTextures GetSharedMaterialAttachTextures(int materialId);

    static int GetUsingMaterialCount();
    static int GetMaterialPoolCount();
};

}  // namespace Lightfoot
