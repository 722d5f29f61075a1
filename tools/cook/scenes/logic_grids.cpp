/*
 * Packs the grids of all claimed sources into one section with two parts: scene entries, and a
 * pool of run-length encoded masks that the entries refer to by index. Each grid is checked as it
 * is read, then encoded, matched against the pool and entered once for each of its scenes. Scenes
 * and masks collect across all sources, so equal grids share a mask and a scene cannot get two
 * grids.
 */
#include "base/format.h"
#include "client/scene/data/rscene_logic_datas.h"
#include "client/scene/data/sections.h"
#include "cook/content/content_build.h"
#include "cook/content/pack_writer.h"
#include "cook/json_source.h"
#include "cook/scenes/scene_steps.h"

namespace Lightfoot::Cook {
namespace {

using MaskItem = RSceneLogicDatas::MaskItem;
using SceneItem = RSceneLogicDatas::SceneItem;

struct GridSource {
    std::vector<int32_t> sceneIds;
    int16_t width = 0;
    int16_t height = 0;
    /// Below 0, it is the number of cells that are not 0.
    int32_t valuedCellCount = -1;
    std::vector<int> cells;
};

void Fields(FieldArchive& archive, GridSource& grid) {
    archive.Value("sceneIds", grid.sceneIds);
    archive.Value("width", grid.width);
    archive.Value("height", grid.height);
    archive.Value("valuedCellCount", grid.valuedCellCount);
    archive.Value("cells", grid.cells);
    // The product is computed as int, where even 32767 times 32767 fits.
    if (grid.width < 0 || grid.height < 0 || std::ssize(grid.cells) != grid.width * grid.height) {
        archive.Fail("cells", "must hold width times height numbers");
    }
    // This range is what makes the cast to uint8_t in EncodeRuns lossless.
    if (!std::ranges::all_of(grid.cells, std::in_range<uint8_t, int>)) {
        archive.Fail("cells", "must be from 0 to 255");
    }
}

// The cells 0, 0, 5, 5, 5, 0 become the runs (2, 0), (3, 5), (1, 0), with the count first. A new
// run starts at 0 and is counted up by the same cell that opened it.
MaskItem EncodeRuns(const std::vector<int>& cells) {
    MaskItem runs;
    for (const int cell : cells) {
        if (runs.empty() || runs.back().value != cell) {
            runs.push_back({0, static_cast<uint8_t>(cell)});
        }
        ++runs.back().count;
    }
    return runs;
}

void AddGrid(const std::string& path, const GridSource& grid, std::vector<SceneItem>& scenes,
             std::vector<MaskItem>& masks) {
    const MaskItem mask = EncodeRuns(grid.cells);
    // If no equal mask exists, this is the size of the pool, which is the very index that
    // push_back then fills.
    const auto maskIndex = std::ranges::find(masks, mask) - masks.begin();
    if (maskIndex == std::ssize(masks)) {
        masks.push_back(mask);
    }
    const auto filledCount = static_cast<int32_t>(std::ssize(grid.cells) - std::ranges::count(grid.cells, 0));
    for (const int32_t sceneId : grid.sceneIds) {
        // This also catches an id that is listed twice in the same source.
        if (std::ranges::count(scenes, sceneId, &SceneItem::sceneId) > 0) {
            throw CookError(path, "sceneIds", Format("the scene {0} has a grid already", sceneId));
        }
        // The mask index is stored as int16_t, so it is checked before the cast below.
        if (scenes.size() >= INT16_MAX || maskIndex >= INT16_MAX) {
            throw CookError(path, {}, "is one grid too many");
        }
        scenes.push_back({sceneId, grid.width, grid.height,
                          grid.valuedCellCount < 0 ? filledCount : grid.valuedCellCount,
                          static_cast<int16_t>(maskIndex)});
    }
}

}  // namespace

void CookLogicGrids(ContentBuild& build) {
    std::vector<SceneItem> scenes;
    std::vector<MaskItem> masks;
    for (const std::string& path : build.Claim(".grid")) {
        build.Try([&] {
            const FieldValue json = ParseJson(path, AsText(build.sources.Read(path)));
            AddGrid(path, ReadFields<GridSource>(path, json), scenes, masks);
        });
    }
    ByteWriter sceneInfos;
    WriteStridedRecords<RecordWriter>(sceneInfos, scenes);
    ByteWriter maskPool;
    RecordWriter archive(maskPool);
    MaskPoolFields(archive, masks);
    // The order of the parts is fixed: scene entries first, then the masks they index.
    const ByteSpan parts[] = {sceneInfos.GetBytes(), maskPool.GetBytes()};
    build.GetSection(InitCfgSectionId::SceneLogicDatas).WriteBytes(JoinSections(parts));
}

}  // namespace Lightfoot::Cook
