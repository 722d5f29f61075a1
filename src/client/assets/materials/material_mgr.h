#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {

/// Gives a renderer clones of its shared materials, so that values can be changed for it alone, and remembers what it
/// had before. The clones are released soon after the renderer is destroyed. Main thread only.
class MaterialMgr {
public:
    using Materials = std::vector<Handle<Material>>;

    /// Made and put on the renderer at the first call. Empty slots, and slots that hold clones, are left out.
    static Materials GetClonedMaterials(const Handle<Renderer>& renderer);
    static Handle<Material> GetClonedMaterial(const Handle<Renderer>& renderer);

    /// The same with keyword clones. A renderer keeps those of the first keyword that it was asked with.
    static Materials GetSharedKeywordClonedMaterials(const Handle<Renderer>& renderer, std::string_view keyword);
    static Handle<Material> GetSharedKeywordClonedMaterial(const Handle<Renderer>& renderer, std::string_view keyword);

    /// Only what has been recorded.
    static std::optional<Materials> TryGetClonedMaterials(const Handle<Renderer>& renderer);
    static std::optional<Materials> TryGetSharedMaterials(const Handle<Renderer>& renderer);

    /// What has been recorded, or else what the renderer has.
    static Materials GetSharedMaterials(const Handle<Renderer>& renderer);
    static Handle<Material> GetSharedMaterial(const Handle<Renderer>& renderer);

    // All three release the renderer's clones. The first leaves them on it, so it is for a renderer that is going.
    static void TryDestroyCloneMats(const Handle<Renderer>& renderer);
    static void ResumeSharedMaterials(const Handle<Renderer>& renderer);
    static void SetSharedMaterial(const Handle<Renderer>& renderer, const Handle<Material>& material);

    /// Both leave the renderer with clones.
    static void TryAddSharedMaterial(const Handle<Renderer>& renderer, const Handle<Material>& sharedMaterial);
    static void TryRemoveSharedMaterial(const Handle<Renderer>& renderer, const Handle<Material>& sharedMaterial);

    /// Releases the clones of one destroyed renderer.
    static void Update();

    /// Releases nothing, since MaterialDatas stops too.
    static void OnGameStop();
};

}  // namespace Lightfoot
