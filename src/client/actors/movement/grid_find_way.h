#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/enum_names.h"
#include "base/prelude.h"

namespace Lightfoot {

/// What one cell of a walk grid is; the grid keeps it in a byte. Values from 11 on have no name and are walkable.
LIGHTFOOT_ENUM(GridCellType, int32_t, Obstacle, Way, Safe, ObstacleWay, Water, Road, WaterRipple, ClientBlock, Tunnel,
               Border, HighArea);

/// The search's record of one cell that is not an obstacle.
struct GridCell {
    /// The map index of the cell from which this one was last reached.
    int32_t Parent = -1;
    int16_t X = 0;
    int16_t Y = 0;
    /// The cost from the start; 0 until reached, and for the start itself. At 15 a step, 16 bits would wrap after 2,184
    /// steps, and a path on the largest map (650 × 650) may have nearly every one of its 422,500 cells.
    int32_t G = 0;
    int16_t H = 0;
    /// 1 once expanded.
    char16_t Block = 0;
    /// 1 once in the list that the next search resets.
    char16_t isDirty = 0;
    /// Which of the eight steps reached it.
    int16_t Dir = -1;
};

struct GridPoint {
    int32_t X = 0;
    int32_t Y = 0;

    bool operator==(const GridPoint&) const = default;
};

/// Finds walking paths on the grid of one map, cell (x, y) at index x + y × width. The scripts make one, sized for the
/// largest map, and load each map into it; the light-body jump reads the same one. Every buffer is kept from map to map
/// and search to search, and grows only when a map does not fit, with an error that asks for a larger first size.
/// Main thread only.
///
/// The search is not a best-first search: it expands cells first in, first out, and ends as soon as it meets the
/// target. It may cross cells that the single-cell queries call blocked (`ObstacleWay`, `Border`, a block of kind 2).
class GridFindWay {
public:
    /// Sized for the largest grid of the scene table.
    GridFindWay();
    GridFindWay(int width, int height, int valuedCount);

    /// Whether grids come from the scene table rather than from text.
    static bool IsUseRsceneLogicData();

    /// From the scene table; falls back to the text when the table cannot give this scene's grid.
    void LoadData(int sceneId, int width, int height, std::string_view mask, int valuedCount);
    /// From the text form. `valuedCount` is the number of cells that are not obstacles.
    void LoadData(int width, int height, std::string_view mask, int valuedCount);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    bool FindWay(int startX, int startY, int endX, int endY, bool ignoreHighArea = false, bool ignoreBlock = false);
    /// Reduces the last path to its corners. It ends where it comes within `range` cells of the target.
    void GenerateInflexPoints(int range);
    int GetPathLenth() const { return static_cast<int>(inflexPoints.size()); }
    /// Counted from the start. Throws for an index outside the path.
    void GetPathPoint(int index, int& x, int& y) const;

    bool IsBlock(int x, int y, bool ignoreHighArea = false, bool ignoreBlock = false) const;
    /// With the dynamic blocks: kind 1 reads as `Obstacle`, kind 2 as `ObstacleWay`.
    GridCellType GetCellType(int x, int y) const;

    // These read the loaded type alone.
    bool IsWaterWay(int x, int y) const { return IsStoredType(x, y, GridCellType::Water, false); }
    bool IsTunnelArea(int x, int y) const { return IsStoredType(x, y, GridCellType::Tunnel, false); }
    bool IsBorder(int x, int y) const { return IsStoredType(x, y, GridCellType::Border, false); }
    bool IsWaterRipple(int x, int y) const { return IsStoredType(x, y, GridCellType::WaterRipple, false); }
    bool IsObstacleWay(int x, int y) const { return IsStoredType(x, y, GridCellType::ObstacleWay, true); }
    bool IsInSafeArea(int x, int y) const { return IsStoredType(x, y, GridCellType::Safe, true); }
    bool IsHighArea(int x, int y) const { return IsStoredType(x, y, GridCellType::HighArea, true); }

    /// Whether every cell on the straight line after the start is free, the end included.
    bool IsWayLine(int x, int y, int endX, int endY, bool ignoreHighArea = false, bool ignoreBlock = false) const;
    /// The last free cell before the first blocked one, going from the start toward the end.
    void GetLineEndXY(int x, int y, int endX, int endY, int& targetX, int& targetY, bool ignoreHighArea = false,
                      bool ignoreBlock = false) const;
    /// The first free cell going back from the end toward the start.
    void GetLineEndXY2(int x, int y, int endX, int endY, int& targetX, int& targetY, bool ignoreHighArea = false,
                       bool ignoreBlock = false) const;
    /// Where a mover at (x, y) should go to come within `range` of the end, and how far from the end that is.
    void GetTargetXY(int x, int y, int endX, int endY, int range, int& targetX, int& targetY, int& targetRange) const;
    /// The cell itself when free, else the first free one of eight probes on each ring out to `range`.
    void FindNearestValidPoint(int x, int y, int range, int& outX, int& outY) const;

    /// Blocks a cell until the next load; kind 2 still lets the search through.
    void SetBlock(int x, int y, int cellType = 0);
    void RevertBlock(int x, int y);

private:
    bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int GetIndex(int x, int y) const { return x + y * width; }
    bool IsStoredType(int x, int y, GridCellType type, bool outside) const;
    GridCellType GetInsideCellType(int index) const;
    /// Logs sizes that cannot be a grid: negative ones, or a cell count beyond an int.
    static bool IsValidSize(int newWidth, int newHeight);
    /// Makes room for a map that is larger than the cell-type buffer.
    void PrepareBlocks(int newWidth, int newHeight);
    void DecodeText(int newWidth, int newHeight, std::string_view mask);
    void BuildCells(int newWidth, int newHeight, int valuedCount);
    void NumberCells(int valuedCount);
    void ResetSearch();
    /// What a search pays to step into a cell of each type, 0 where it may not enter.
    using StepCosts = std::array<int16_t, 256>;
    /// The search from a start that has a record, made once for each value of the flags that it tests at every cell.
    template <bool kHasDynamicBlocks, bool kIgnoreBlock>
    bool Search(int startIndex, const StepCosts& costs);
    /// Returns true when the neighbour is the target. Inlined, for it runs eight times a cell.
    template <bool kHasDynamicBlocks, bool kIgnoreBlock>
    [[gnu::always_inline]] inline bool Relax(int32_t currentCost, int currentIndex, int index, int direction,
                                             int targetIndex, const StepCosts& costs);
    [[gnu::always_inline]] inline void MarkDirty(GridCell& cell, int recordIndex);
    int FindPathEnd(int targetIndex, int range) const;
    void ListCorners(int pathEnd);
    void SmoothCorners();
    GridPoint Sample(int x, int y, double unitX, double unitY, int t) const;

    int width = 0;
    int height = 0;
    int cellSize = 0;
    std::vector<uint8_t> blocks;
    std::vector<uint8_t> dynamicBlocks;
    bool hasDynamicBlocks = false;
    std::vector<int32_t> cellsMap;
    std::vector<GridCell> cells;
    /// The next record index of each column while the cells are numbered.
    std::vector<int32_t> columnStarts;
    /// The first `dirtyCount` entries are the records that the last search touched.
    std::vector<int32_t> dirtyCells;
    size_t dirtyCount = 0;
    /// First in, first out: the entries from `openHead` to `openTail` wait. It holds record indices, which spares a
    /// lookup. Both lists only grow.
    std::vector<int32_t> openList;
    size_t openHead = 0;
    size_t openTail = 0;
    int searchStart = -1;
    int endX = 0;
    int endY = 0;
    /// Whether a search has reached its target since the last load, which the corner list needs.
    bool hasFoundWay = false;
    /// From the path's end back to its start.
    std::vector<GridPoint> inflexPoints;
};

}  // namespace Lightfoot
