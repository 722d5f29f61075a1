#pragma once

#include <cstdint>
#include <string>

#include "client/shell/system_infos.h"
#include "client/shell/ui_data/ui_data.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {

/// The names of an image's asset, as places in the string table of its template.
struct PackedNames {
    /// Gives them at the first call only, so that the names of a script's load stay.
    void TryReadData(std::string& bundleName, std::string& assetName) {
        if (uiData && SystemInfos::GetIsAssetBundle() && !std::exchange(isDataReaded, true)) {
            bundleName = uiData->GetString(bundleNameStrId);
            assetName = uiData->GetString(assetNameStrId);
        }
    }

    /// Adds its fields to those of its component.
    void AddFields(FieldArchive& archive) {
        archive.Value("uiData", uiData);
        archive.Value("bundleNameStrId", bundleNameStrId);
        archive.Value("assetNameStrId", assetNameStrId);
    }

    Handle<UIDataAttach> uiData;
    int16_t bundleNameStrId = 0;
    int16_t assetNameStrId = 0;
    bool isDataReaded = false;
};

}  // namespace Lightfoot
