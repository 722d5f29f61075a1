#pragma once

#include <memory>
#include <vector>

#include "engine/assets/text_asset.h"
#include "engine/skeleton/skeleton_data.h"

namespace Vellum {

class Material;

/// Where a skeleton's images lie in its texture, and the material that is given that texture when it has loaded.
class SkeletonAtlasAsset : public Asset {
    VELLUM_CLASS(SkeletonAtlasAsset, Asset)
public:
    Handle<TextAsset> atlasFile;
    std::vector<Handle<Material>> materials;

protected:
    void Fields(FieldArchive& archive) override;
};

/// A 2D figure as bundles hold it: its JSON text and its atlas.
class SkeletonDataAsset : public Asset {
    VELLUM_CLASS(SkeletonDataAsset, Asset)
public:
    /// Makes the classes of 2D skeletons known to bundles.
    static void RegisterClasses();

    /// Read on first use, with the first atlas; it outlives the asset. Null, with one logged error, when a text is
    /// missing or faulty.
    const std::shared_ptr<const SkeletonData>& GetSkeletonData();

    Handle<TextAsset> skeletonJSON;
    std::vector<Handle<SkeletonAtlasAsset>> atlasAssets;

protected:
    void Fields(FieldArchive& archive) override;

private:
    std::shared_ptr<const SkeletonData> data;
    bool wasRead = false;
};

}  // namespace Vellum
