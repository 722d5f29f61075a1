/*
 * Holds the cell maps of the scenes and expands them on request. ReadDataInBuffer fills two tables
 * from one section: the scenes' sizes, and the pool of masks stored as runs of equal cells. A
 * scene points into the pool by index, and TryGetBlocks joins the two, checks the caller's sizes
 * and lets Expand write one byte per cell. GetMaxSizeSceneInfo gives the largest figures met while
 * the scenes were added.
 */
#include "client/scene/data/rscene_logic_datas.h"

#include <unordered_map>

#include "base/log.h"
#include "base/numbers.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/scene/data/sections.h"

namespace Lightfoot {
namespace {

using SceneItem = RSceneLogicDatas::SceneItem;

std::unordered_map<int, SceneItem> sceneDic;
std::vector<RSceneLogicDatas::MaskItem> maskPools;
std::optional<SceneItem> maxSizeSceneItem;
// Tracked apart from the largest scene, since a smaller scene may have more valued cells.
int maxValuedCellCount = 0;

// The largest figures are updated before the check for duplicates, so a repeated id still counts
// towards them, though sceneDic keeps the first item. Of two scenes with equal cell counts the
// earlier stays the largest.
void AddScene(const SceneItem& item) {
    if (!maxSizeSceneItem || item.GetCellCount() > maxSizeSceneItem->GetCellCount()) {
        maxSizeSceneItem = item;
    }
    maxValuedCellCount = std::max(maxValuedCellCount, item.valuedCellCount);
    if (!sceneDic.emplace(item.sceneId, item).second) {
        // The table carries no names.
        Log::Error("[RSceneLogicDatas] UnSerializeSceneInfos，BigBug!!!, sceneId 重复 {0}, {1}", item.sceneId, "");
    }
}

void UnSerializeSceneInfos(ByteSpan section, SectionPlace place) {
    ByteReader reader = place.Open(section);
    const auto items = ReadStridedRecords<RecordReader, SceneItem>(reader);
    sceneDic.clear();
    std::ranges::for_each(items, AddScene);
    // A wrong size is only logged; the scenes read are already in use by then.
    if (!place.IsReadExactlyBy(reader)) {
        Log::Error("[RSceneLogicDatas] UnSerializeSceneInfos，反序列化失败! {0}, {1}, 个数：{2}", place.offset,
                   place.size, items.size());
    }
}

void UnSerializeMaskPools(ByteSpan section, SectionPlace place) {
    ByteReader reader = place.Open(section);
    RecordReader archive(reader);
    MaskPoolFields(archive, maskPools);
    if (!place.IsReadExactlyBy(reader)) {
        Log::Error("[RSceneLogicData] UnSerializeMaskPools，反序列化失败! {0}, {1}, 个数：{2}", place.offset,
                   place.size, maskPools.size());
    }
}

// Writes the runs one after another: a run of 3 cells with value 1 and one of 2 with value 0 give
// 1 1 1 0 0. On false the blocks may already be partly written, so the caller must not use them.
bool Expand(const SceneItem& item, std::span<uint8_t> blocks) {
    int64_t position = 0;
    for (const RSceneLogicDatas::Run& run : maskPools[item.maskPoolIndex]) {
        // Checked before each write, because a negative count or one too many would reach outside
        // the caller's memory.
        if (run.count < 0 || position + run.count > std::ssize(blocks)) {
            Log::Error("[RSceneLogicDatas] TryGetBlocks，blocks溢出： {0}, {1}, {2}, {3}", item.sceneId, blocks.size(),
                       item.width, item.height);
            return false;
        }
        std::fill_n(blocks.begin() + position, run.count, run.value);
        position += run.count;
    }
    // The caller's span may be larger than the map, so runs that fit into it can still be too many
    // or too few. Only an exact match with the cell count is accepted.
    if (position != item.GetCellCount()) {
        Log::Error("[RSceneLogicDatas] TryGetBlocks，地图大小与block大小不一致： {0}, {1}, {2}, {3}", item.sceneId,
                   position, item.width, item.height);
        return false;
    }
    return true;
}

}  // namespace

bool RSceneLogicDatas::ReadDataInBuffer(ByteSpan section) {
    // An empty section leaves the tables as they are, even when the content has changed.
    if (section.empty() || !WebGLUpdateUrl::IsAssetVersionChange()) {
        return true;
    }
    ByteReader reader(section);
    const auto count = reader.Read<int32_t>();
    const std::vector<SectionPlace> places = ReadSectionTable(reader, count);
    // Another number of sections is only logged. The two below are looked up by index, and one
    // that the table lacks is skipped.
    if (std::ssize(places) != ToUnderlying(SerializeID::Max)) {
        Log::Error("[RSceneLogicDatas] ReadDataInBuffer, Error!, headCount数量不对，{0}", count);
    }
    if (const int index = ToUnderlying(SerializeID::SceneInfos); IsIndexOf(index, places)) {
        UnSerializeSceneInfos(section, places[index]);
    }
    if (const int index = ToUnderlying(SerializeID::MaskPool); IsIndexOf(index, places)) {
        UnSerializeMaskPools(section, places[index]);
    }
    return true;
}

// The last figure may belong to another scene than the first three. With scene A of 600 cells, 100
// of them valued, and scene B of 400 with 250, the result is A's id and size with 250. Before any
// scene was added, the values are those of a default item and 0.
void RSceneLogicDatas::GetMaxSizeSceneInfo(int& sceneId, int& width, int& height, int& valuedCellCount) {
    const SceneItem largest = maxSizeSceneItem.value_or(SceneItem());
    sceneId = largest.sceneId;
    width = largest.width;
    height = largest.height;
    valuedCellCount = maxValuedCellCount;
}

bool RSceneLogicDatas::TryGetBlocks(int sceneId, int width, int height, int valuedCellCount,
                                    std::span<uint8_t> blocks) {
    const auto found = sceneDic.find(sceneId);
    // The mask index is checked here because loading does not compare the scenes with the pool.
    if (found == sceneDic.end() || !IsIndexOf(found->second.maskPoolIndex, maskPools)) {
        Log::Error("[RSceneLogicDatas] TryGetBlocks，找不到对应的场景配置： {0}", sceneId);
        return false;
    }
    const SceneItem& item = found->second;
    if (std::ssize(blocks) < item.GetCellCount()) {
        Log::Error("[RSceneLogicDatas] TryGetBlocks，blocks容器太小： {0}, {1}, {2}, {3}", sceneId, blocks.size(),
                   item.width, item.height);
        return false;
    }
    // The caller states the size it expects, and any difference is refused before a block is
    // written, so a map is never laid out with the wrong row length.
    if (width != item.width || height != item.height || valuedCellCount != item.valuedCellCount) {
        Log::Error("[RSceneLogicDatas] TryGetBlocks，场景大小与指定的不同： {0}, {1}, {2}, {3}, {4}", sceneId,
                   item.width, item.height, width, height);
        return false;
    }
    return Expand(item, blocks);
}

}  // namespace Lightfoot
