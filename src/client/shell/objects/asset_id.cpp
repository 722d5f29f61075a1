#include "client/shell/objects/asset_id.h"

#include "engine/scene/field_archive.h"

namespace Lightfoot {

const AssetID AssetID::Empty;

size_t AssetID::GetHashCode() const {
    constexpr size_t kMultiplier = 397;
    const std::hash<std::string> hash;
    return (hash(bundleName) * kMultiplier) ^ hash(assetName);
}

void Fields(FieldArchive& archive, AssetID& id) {
    archive.Value("bundleName", id.bundleName);
    archive.Value("assetName", id.assetName);
    archive.Value("assetGUID", id.assetGUID);
}

}  // namespace Lightfoot
