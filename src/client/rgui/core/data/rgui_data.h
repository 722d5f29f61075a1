#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/rgui/core/com_type.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "client/rgui/core/records/rgui_value_pools.h"

namespace Lightfoot {

/// One loaded data file: the templates of a group of bundles, with the records and values that they refer to. Its
/// directory entry and the components that were read from it share it.
class RGUIData : public RGUIValuePools {
public:
    /// The components of one node.
    struct ComBlockItem {
        struct ComItem {
            bool isEnabled = true;
            ComType poolType = ComType::Max;
            int32_t poolIndex = -1;  ///< Negative for the component's defaults.
        };

        std::vector<ComItem> comItems;
    };

    /// One template. The arrays have an entry for each node, and every node is followed by all its descendants.
    struct NodeTreeItem {
        int rguiDataId = -1;
        int treeId = -1;
        std::string abName;
        std::string assetName;
        std::vector<NodeCreateFlag> createFlags;
        std::vector<int32_t> nameStrIds;
        std::vector<int16_t> parents;
        std::vector<int32_t> comblockIds;
    };

    /// Empty for an id out of range.
    const std::string& GetString(int index) const;

    int rguiDataId = -1;
    std::vector<std::string> stringPool;
    RGUIComDataPools comDataPools;
    std::vector<ComBlockItem> comBlockPool;
};

}  // namespace Lightfoot
