#pragma once

#include <memory>
#include <string_view>

#include "client/loading/load_types.h"
#include "client/rgui/core/data/rgui_data.h"

namespace Lightfoot {

/// The directory of data files. It knows which file holds a bundle's templates, and downloads files on demand within
/// the download queue's limits. The directory and the loaded files outlive a restart. Main thread only.
class RGUIDatas {
public:
    // The built-in files, which load at the highest priority and are never released.
    static constexpr std::string_view rguiBaseName = "rgui_base";
    static constexpr std::string_view rguiUIName = "rgui_ui";
    static constexpr std::string_view rguiXinshoName = "rgui_xinshou";

    static void Initialize();
    static void OnGameStop();

    /// Reads the directory and the file embedded in it, unless the content is that of the last start. False, with an
    /// error logged and the previous directory kept, for a damaged section.
    static bool ReadDataInBuffer(ByteSpan section);

    // These give null unless the file is loaded.
    static std::shared_ptr<RGUIData> GetRGUIData(int rguiDataId);
    static std::shared_ptr<RGUIData> GetRGUIDataInAbName(std::string_view abName);
    static RGUIData::NodeTreePtr TryGetNodeTreeItem(std::string_view abName, std::string_view assetName);

    static bool IsExistsAb(std::string_view abName);
    static bool IsLoadAssetFail(std::string_view abName);

    /// A file that waits already keeps the priority of its first request. One that has failed is asked for again.
    static void LoadRGUIDataInAbName(std::string_view abName, LoadPriority loadPriority);

    /// Starts the files that wait at that priority. The download queue calls it before it starts its own.
    static void UpdateDownloadInPriority(LoadPriority loadPriority);

    /// The next request downloads the file again.
    static void ReleaseRGUIData(int rguiDataId);
};

}  // namespace Lightfoot
