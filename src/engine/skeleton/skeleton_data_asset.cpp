/*
 * Loads the two assets of a 2D skeleton from their named fields and parses their texts into shared
 * skeleton data when it is first asked for.
 */
#include "engine/skeleton/skeleton_data_asset.h"

#include "base/log.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/field_archive.h"

namespace Vellum {

void SkeletonAtlasAsset::Fields(FieldArchive& archive) {
    archive.Value("atlasFile", atlasFile);
    archive.Value("materials", materials);
}

void SkeletonDataAsset::RegisterClasses() {
    ClassRegistry::Register<SkeletonDataAsset, SkeletonAtlasAsset>();
}

const std::shared_ptr<const SkeletonData>& SkeletonDataAsset::GetSkeletonData() {
    // The flag is set before the attempt, so a failed reading is neither repeated nor logged
    // again; later calls return the null pointer.
    if (std::exchange(wasRead, true)) {
        return data;
    }
    // This cause stands when Parse is not reached; a failing Parse replaces it.
    std::string error = "its text or its atlas is missing";
    if (skeletonJSON && !atlasAssets.empty() && atlasAssets[0] && atlasAssets[0]->atlasFile) {
        data = SkeletonData::Parse(skeletonJSON->GetText(), atlasAssets[0]->atlasFile->GetText(), error);
    }
    if (!data) {
        Log::Error("The skeleton '{0}' cannot be read: {1}", GetName(), error);
    }
    return data;
}

void SkeletonDataAsset::Fields(FieldArchive& archive) {
    archive.Value("skeletonJSON", skeletonJSON);
    archive.Value("atlasAssets", atlasAssets);
}

}  // namespace Vellum
