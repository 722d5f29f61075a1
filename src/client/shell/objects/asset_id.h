#pragma once

#include <functional>
#include <string>

#include "base/prelude.h"

namespace Vellum {
class FieldArchive;
}

namespace Lightfoot {

/// Names one asset. The guid is a note of the authoring tools and no part of its identity.
struct AssetID {
    std::string bundleName;
    std::string assetName;
    std::string assetGUID;

    static const AssetID Empty;

    bool IsEmpty() const { return bundleName.empty() || assetName.empty(); }
    std::string ToString() const { return bundleName + ": " + assetName; }
    size_t GetHashCode() const;

    bool operator==(const AssetID& other) const {
        return bundleName == other.bundleName && assetName == other.assetName;
    }
};

void Fields(FieldArchive& archive, AssetID& id);

}  // namespace Lightfoot

template <>
struct std::hash<Lightfoot::AssetID> {
    size_t operator()(const Lightfoot::AssetID& id) const { return id.GetHashCode(); }
};
