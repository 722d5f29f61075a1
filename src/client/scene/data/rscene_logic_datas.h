#pragma once

#include <span>

#include "base/enum_names.h"
#include "base/record_archive.h"

namespace Lightfoot {

/// The server's logic grid of every scene, one byte a cell. The grids stay run-length coded until the path finder asks
/// for one. It lasts across restarts. Main thread only.
class RSceneLogicDatas {
public:
    LIGHTFOOT_MEMBER_ENUM(SerializeID, int, SceneInfos, MaskPool, Max);

    struct SceneItem {
        int32_t sceneId = 0;
        int16_t width = 0;
        int16_t height = 0;
        int32_t valuedCellCount = 0;
        int16_t maskPoolIndex = 0;

        int GetCellCount() const { return width * height; }
    };

    struct Run {
        int32_t count = 0;
        uint8_t value = 0;

        auto operator<=>(const Run&) const = default;
    };

    /// The cells of a grid in the order of their indices. Scenes may share one.
    using MaskItem = std::vector<Run>;

    /// Damage is logged and the rest is used, so the answer is always true.
    static bool ReadDataInBuffer(ByteSpan section);

    /// The largest grid that was ever read, and the largest count of valued cells, which may be another scene's.
    static void GetMaxSizeSceneInfo(int& sceneId, int& width, int& height, int& valuedCellCount);

    /// Fills the start of `blocks`, when the table agrees on the three sizes. A failure is logged, and may leave them
    /// partly overwritten.
    static bool TryGetBlocks(int sceneId, int width, int height, int valuedCellCount, std::span<uint8_t> blocks);
};

template <class Archive>
void Fields(Archive& archive, RSceneLogicDatas::SceneItem& item) {
    archive.Value("sceneId", item.sceneId);
    archive.Padding(sizeof(int32_t));
    archive.Value("width", item.width);
    archive.Value("height", item.height);
    archive.Value("valuedCellCount", item.valuedCellCount);
    archive.Value("maskPoolIndex", item.maskPoolIndex);
}

template <class Archive>
void Fields(Archive& archive, RSceneLogicDatas::Run& run) {
    archive.Value("count", run.count);
    archive.Value("value", run.value);
}

template <class Archive>
void MaskPoolFields(Archive& archive, std::vector<RSceneLogicDatas::MaskItem>& masks) {
    archive.Array("masks", masks, kAsInt32, [&](auto& runs) { archive.Array("runs", runs, kAsInt32); });
}

}  // namespace Lightfoot
