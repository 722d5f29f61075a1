#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "client/loading/languages/language_pack_file.h"
#include "client/rgui/core/com_type.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "client/rgui/core/records/rgui_value_pools.h"

namespace Lightfoot {

class RGUIData;

/// The contents of a section whose layout a later folder owns: see RGUIData::AddSectionPool.
class IRGUISectionPool {
public:
    virtual ~IRGUISectionPool() = default;

    /// Reports its own errors, and must not keep the bytes. The file has read its strings and value pools by now, and
    /// outlives this pool. `offset` is where the section lies, for reports.
    virtual void UnSerialize(ByteSpan section, size_t offset, const RGUIData& data) = 0;
};

/// One loaded data file: the templates of a group of bundles, with the records and values that they refer to. Its
/// directory entry and the components that were read from it share it. Main thread only.
class RGUIData : public RGUIValuePools {
public:
    /// The sections, in the order of the file's table.
    LIGHTFOOT_MEMBER_ENUM(SerializeID, int, StringPool, ValuePool, VectorPool, ColorPool, FontDataPool,
                          AnimationCurvePool, GradientPool, ParticleSystemPool, MeshParticleRendererPool,
                          ActorAnimControllerSettingDataPool, ComDataPool, ComBlockPool, NodeTrees,
                          MulParticleRendererPool, Max);
    static constexpr int kSectionCount = ToUnderlying(SerializeID::Max);

    /// Records index the value pools with 16 bits.
    static constexpr size_t kMaxPoolSize = 65534;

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
    using NodeTreePtr = std::shared_ptr<const NodeTreeItem>;

    /// Has every file from now on read that section into a Pool, which names its section in `Pool::kSection`. Call it
    /// where the folder registers its component types.
    template <class Pool>
    static void AddSectionPool() {
        sectionFactories[ToUnderlying(Pool::kSection)] = []() -> std::unique_ptr<IRGUISectionPool> {
            return std::make_unique<Pool>();
        };
    }

    /// Null when the file lacks the section, or it is empty.
    template <class Pool>
    const Pool* GetSectionPool() const {
        return dynamic_cast<const Pool*>(sectionPools[ToUnderlying(Pool::kSection)].get());
    }

    /// Copies what it keeps of the file that starts at `offset`. False, with an error logged, for a file that points
    /// outside its bytes or its tables; lesser faults are only reported.
    [[nodiscard]] bool ReadDataInBuffer(int id, ByteSpan buffer, size_t offset = 0);

    /// Empty for an id out of range.
    const std::string& GetString(int index) const;

    /// Null for a template that the file lacks, and while RGUI is off. The asset's name may be in any case of letters.
    NodeTreePtr TryGetNodeTreeItem(std::string_view abName, std::string_view assetName) const;

    /// Passes over ids out of range and empty texts.
    void ChangeStringPoolForLang(std::span<const LanguagePackFile::RguiText> texts);

    int rguiDataId = -1;
    RGUIComDataPools comDataPools;
    std::vector<ComBlockItem> comBlockPool;

private:
    class Reader;

    static inline std::array<std::unique_ptr<IRGUISectionPool> (*)(), kSectionCount> sectionFactories{};

    /// Where each string starts in the buffer, and then where the last one ends.
    std::vector<uint32_t> stringBounds;
    std::string stringBuffer;

    /// Filled on first use.
    mutable std::vector<std::optional<std::string>> stringPool;
    std::array<std::unique_ptr<IRGUISectionPool>, kSectionCount> sectionPools;
    StringMap<StringMap<NodeTreePtr>> nodeTreeDic;
};

}  // namespace Lightfoot
