#pragma once

#include <memory>

#include "client/rgui/core/data/rgui_data.h"

namespace Lightfoot {

/// The directory of data files. Main thread only.
class RGUIDatas {
public:
    /// Null unless the file is loaded.
    static std::shared_ptr<RGUIData> GetRGUIData(int rguiDataId);

    /// Keeps a loaded file under its id. Null drops it.
    static void SetRGUIData(int rguiDataId, std::shared_ptr<RGUIData> data);
};

}  // namespace Lightfoot
