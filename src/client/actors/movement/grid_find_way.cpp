/*
 * Loads a map's cell types, gives each cell that is not an obstacle a search record, and answers
 * route and line queries. A load fills `blocks` from the scene table or from text, then numbers
 * the records so that `cellsMap` leads from a map index to its record, or to -1. `FindWay` spreads
 * from the start through a queue and leaves parent links in the records; `GenerateInflexPoints`
 * follows them back from the target, and `GetPathPoint` reads the corners. Calls therefore go
 * load, search, corners, points. Dynamic blocks overlay the loaded types until the next load.
 */
#include "client/actors/movement/grid_find_way.h"

#include <cmath>
#include <numeric>
#include <span>
#include <stdexcept>

#include "base/log.h"
#include "base/numbers.h"
#include "client/actors/movement/grid_text.h"
#include "client/scene/data/rscene_logic_datas.h"
#include "client/shell/system_infos.h"

namespace Lightfoot {
namespace {

constexpr int64_t kLargestExpectedCells = 650 * 650;
constexpr size_t kDirtyCapacity = 2048;
/// The least length of a search list that has to grow.
constexpr size_t kLeastGrownLength = 4096;
// Ends a search that would otherwise run on, above all one that ignores closed cells and may
// expand the same cell again. The start counts too: the search gives up before expanding cell
// 1,000,001.
constexpr int kMaxExpansions = 1'000'000;
constexpr int kMaxStaleEntries = 10'000;
// Bounds both walks along the parent links, so they end even if the links formed a loop.
constexpr int kMaxPathSteps = 9'999;
// Three road steps cost as much as two others, 30 each. The costs decide which parent a cell
// keeps, not the order in which cells are expanded.
constexpr int16_t kRoadCost = 10;
constexpr int16_t kStepCost = 15;

/// The order in which neighbours are tried decides which of two routes is found.
constexpr std::array<GridPoint, 8> kSteps{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}};

constexpr uint8_t kFullBlock = 1;
constexpr uint8_t kPassableBlock = 2;

/// Obstacles and client blocks are never entered, high areas only when the search is told to ignore them, roads are
/// cheaper. One lookup at each neighbour stands for the comparisons that say so.
constexpr std::array<int16_t, 256> MakeStepCosts(bool ignoreHighArea) {
    // One entry for each value of a byte, so a cell type indexes the table without a range check.
    // The fill comes first, which leaves types without a name at the ordinary cost.
    std::array<int16_t, 256> costs{};
    costs.fill(kStepCost);
    costs[ToUnderlying(GridCellType::Obstacle)] = 0;
    costs[ToUnderlying(GridCellType::ClientBlock)] = 0;
    costs[ToUnderlying(GridCellType::HighArea)] = ignoreHighArea ? kStepCost : 0;
    costs[ToUnderlying(GridCellType::Road)] = kRoadCost;
    return costs;
}

constexpr std::array<int16_t, 256> kStepCosts = MakeStepCosts(false);
constexpr std::array<int16_t, 256> kStepCostsOverHighAreas = MakeStepCosts(true);

/// The cell count of a grid, or nothing for sizes that cannot be one.
std::optional<int> CountCells(int width, int height) {
    int count = 0;
    // The built-in reports an overflow instead of wrapping: 65,536 by 65,536 is refused rather
    // than taken for 0 cells. Code that runs after this check can multiply width by height as
    // plain ints.
    if (width < 0 || height < 0 || __builtin_mul_overflow(width, height, &count)) {
        return std::nullopt;
    }
    return count;
}

/// Appends to the first `length` entries of a list that only grows. The vector's own append is not inlined into the
/// search, and costs several times as much.
[[gnu::always_inline]] inline void Append(std::vector<int32_t>& list, size_t& length, int32_t value) {
    if (length == list.size()) [[unlikely]] {
        // An empty list starts at 4,096 entries and a full one doubles, so growth stays rare. The
        // vector's size is the room available; only `length` tells how many entries count.
        list.resize(std::max(list.size() * 2, kLeastGrownLength));
    }
    list[length++] = value;
}

int SquaredLength(int dx, int dy) {
    return dx * dx + dy * dy;
}

/// Hands `visit` the cells of the line from (x, y) towards (toX, toY), from step `firstStep` up to the last whole step
/// short of the end, for as long as it returns true. Returns whether the walk got to the end; a line shorter than one
/// cell has no steps.
template <class Visit>
bool WalkLine(int x, int y, int toX, int toY, int firstStep, Visit visit) {
    const int squared = SquaredLength(toX - x, toY - y);
    if (squared < 1) {
        return true;
    }
    const double distance = std::sqrt(static_cast<double>(squared));
    const double unitX = (toX - x) / distance;
    const double unitY = (toY - y) / distance;
    // From (0, 0) to (3, 4) the distance is 5 and the unit step (0.6, 0.8), so steps 1 to 4 visit
    // (1, 1), (1, 2), (2, 2) and (2, 3). The end is not visited as such, so a caller that cares
    // about it tests it separately.
    for (int t = firstStep; t < distance; ++t) {
        if (!visit(GridPoint{RoundToInt(x + unitX * t), RoundToInt(y + unitY * t)})) {
            return false;
        }
    }
    return true;
}

}  // namespace

GridFindWay::GridFindWay() {
    int sceneId = 0;
    int maxWidth = 0;
    int maxHeight = 0;
    int valuedCount = 0;
    RSceneLogicDatas::GetMaxSizeSceneInfo(sceneId, maxWidth, maxHeight, valuedCount);
    // Widened before multiplying, so that the test itself cannot overflow. A larger map is only
    // logged, and the buffers are still made for it.
    if (int64_t{maxWidth} * maxHeight > kLargestExpectedCells) {
        Log::Error("[GridFindWay]最大地图超过650*650，请检查合理性! {0}， {1}， {2}", sceneId, maxWidth, maxHeight);
    }
    *this = GridFindWay(maxWidth, maxHeight, valuedCount);
}

GridFindWay::GridFindWay(int width, int height, int valuedCount) {
    const std::optional<int> count = CountCells(width, height);
    if (!count || valuedCount < 0) {
        throw std::invalid_argument(Format("a grid cannot be {0} by {1} with {2} cells", width, height, valuedCount));
    }
    // Only the buffers are sized here. Width and height stay 0 until a load, so until then each
    // point counts as outside: `IsBlock` returns true and `FindWay` false.
    blocks.resize(*count);
    cellsMap.resize(*count, -1);
    cells.resize(valuedCount);
    dirtyCells.resize(kDirtyCapacity);
}

bool GridFindWay::IsUseRsceneLogicData() {
    return SystemInfos::GetIsAssetBundle();
}

bool GridFindWay::IsValidSize(int newWidth, int newHeight) {
    if (!CountCells(newWidth, newHeight)) {
        Log::Error("[GridFindWay] LoadData, a map cannot be {0} by {1}", newWidth, newHeight);
        return false;
    }
    return true;
}

void GridFindWay::PrepareBlocks(int newWidth, int newHeight) {
    // The product fits an int because `LoadData` has checked the size before it gets here. A
    // buffer that is already large enough keeps its length, so `blocks` may be longer than the
    // map.
    if (std::ssize(blocks) < newWidth * newHeight) {
        blocks.assign(newWidth * newHeight, 0);
        Log::Error("[GridFindWay] LoadData，内存严重问题!!! 请预先构建一个足够大的数，防止扩充，{0} {1}", newWidth,
                   newHeight);
    }
}

void GridFindWay::LoadData(int sceneId, int newWidth, int newHeight, std::string_view mask, int valuedCount) {
    if (!IsValidSize(newWidth, newHeight)) {
        return;
    }
    // The table refuses a buffer that is too small, and the text form then makes room.
    if (RSceneLogicDatas::TryGetBlocks(sceneId, newWidth, newHeight, valuedCount, blocks)) {
        BuildCells(newWidth, newHeight, valuedCount);
        return;
    }
    Log::Error("[GridFindWay]LoadData失败，转用旧方式: {0}", sceneId);
    LoadData(newWidth, newHeight, mask, valuedCount);
}

void GridFindWay::LoadData(int newWidth, int newHeight, std::string_view mask, int valuedCount) {
    // Both checks come before this overload changes a member, so a refused call leaves the grid as
    // it found it.
    if (valuedCount < 1) {
        Log::Error("valuedCount 错误，A星寻路初始化失败！");
        return;
    }
    if (!IsValidSize(newWidth, newHeight)) {
        return;
    }
    DecodeText(newWidth, newHeight, mask);
    BuildCells(newWidth, newHeight, valuedCount);
}

void GridFindWay::DecodeText(int newWidth, int newHeight, std::string_view mask) {
    // Read before anything changes, since a text too short is raised to the caller.
    const Bytes coded = ReadGridText(mask);
    PrepareBlocks(newWidth, newHeight);
    const GridTextResult result = DecodeGridText(coded, blocks);
    if (!result.isComplete || std::cmp_not_equal(result.count, newWidth * newHeight)) {
        Log::Error("[GridFindWay] LoadData，严重Bug!!!，格子数据有问题 {0} {1} {2}", blocks.size(), newWidth,
                   newHeight);
    }
}

void GridFindWay::BuildCells(int newWidth, int newHeight, int valuedCount) {
    width = newWidth;
    height = newHeight;
    cellSize = newWidth * newHeight;
    // Clearing here, over the whole array, lets `SetBlock` take the array up again on the next map
    // without wiping it first.
    std::ranges::fill(dynamicBlocks, 0);
    hasDynamicBlocks = false;
    hasFoundWay = false;
    inflexPoints.clear();

    if (std::ssize(cellsMap) < cellSize) {
        Log::Error("[GridFindWay] LoadData，GridCell 内存严重问题!!! 请预先构建一个足够大的数，防止扩充，{0} {1}",
                   width, height);
        cellsMap.assign(cellSize, -1);
    }
    if (std::ssize(cells) < valuedCount) {
        Log::Error("[GridFindWay] LoadData，GridCell 内存严重问题!!! 请预先构建一个足够大的数，防止扩充，{0} {1}",
                   cells.size(), valuedCount);
        cells.assign(valuedCount, GridCell());
        // The old records are gone, and so is any reason to reset them.
        dirtyCount = 0;
    }

    // Runs last, since it needs the new width and height and both lists at their final length.
    NumberCells(valuedCount);
}

void GridFindWay::NumberCells(int valuedCount) {
    // Records are numbered column by column, as the server counts them, so one walk down each column in turn hands
    // them out in order. The loop steps local pointers, since its stores could otherwise alias the members and force a
    // reload of each one at every cell.
    const int columns = width;
    const int rows = height;
    const int recordCount = static_cast<int>(cells.size());
    GridCell* nextCell = cells.data();
    int record = 0;
    bool isFull = false;
    for (int x = 0; x < columns; ++x) {
        const uint8_t* type = blocks.data() + x;
        int32_t* slot = cellsMap.data() + x;
        for (int y = 0; y < rows; ++y, type += columns, slot += columns) {
            // Type 0 is an obstacle and gets no record. In a 2 by 2 map whose only obstacle is (0,
            // 1), the records are 0 for (0, 0), 1 for (1, 0) and 2 for (1, 1), while `cellsMap` at
            // index 2 holds -1.
            if (*type == 0) {
                *slot = -1;
                continue;
            }
            // Past a full record list, a cell keeps no index of the map before.
            if (record == recordCount) {
                // The limit is the length of the record list, which may exceed `valuedCount`.
                // Cells beyond it keep their type for the queries, but the search cannot enter
                // them.
                isFull = true;
                *slot = -1;
                continue;
            }
            *slot = record++;
            GridCell& cell = *nextCell++;
            // `G`, `Block` and `isDirty` are not touched here. Records used by a search on the
            // former map still stand in `dirtyCells`, and `ResetSearch` clears them before the
            // next search, so a load must not drop that list while it keeps the records.
            cell.Parent = -1;
            cell.X = static_cast<int16_t>(x);
            cell.Y = static_cast<int16_t>(y);
            cell.Dir = -1;
        }
    }
    if (isFull) {
        Log::Error("valuedCount 错误，A星寻路初始化失败！{0} {1}", valuedCount, cells.size());
    }
}

bool GridFindWay::IsStoredType(int x, int y, GridCellType type, bool outside) const {
    if (!IsInside(x, y)) {
        // The caller chooses the answer for points off the map: the water, ripple, tunnel and
        // border queries pass false, the obstacle-way, safe and high-area queries true.
        return outside;
    }
    return blocks[GetIndex(x, y)] == ToUnderlying(type);
}

GridCellType GridFindWay::GetCellType(int x, int y) const {
    return IsInside(x, y) ? GetInsideCellType(GetIndex(x, y)) : GridCellType::Obstacle;
}

GridCellType GridFindWay::GetInsideCellType(int index) const {
    // The flag has to be tested first, because the array may be empty or shorter than the map
    // until `SetBlock` has run. The index must already be inside the map.
    if (hasDynamicBlocks && dynamicBlocks[index] != 0) {
        return dynamicBlocks[index] == kFullBlock ? GridCellType::Obstacle : GridCellType::ObstacleWay;
    }
    return GridCellType{blocks[index]};
}

bool GridFindWay::IsBlock(int x, int y, bool ignoreHighArea, bool ignoreBlock) const {
    if (!IsInside(x, y)) {
        return true;
    }
    // This flag outranks everything but the map's edge: even an obstacle then counts as free. The
    // search is stricter, since its step costs still keep it out of obstacles.
    if (ignoreBlock) {
        return false;
    }
    const int index = GetIndex(x, y);
    if (hasDynamicBlocks && dynamicBlocks[index] != 0) {
        return true;
    }
    switch (GridCellType{blocks[index]}) {
        case GridCellType::Obstacle:
        case GridCellType::ObstacleWay:
        case GridCellType::ClientBlock:
        case GridCellType::Border:
            return true;
        case GridCellType::HighArea:
            return !ignoreHighArea;
        default:
            return false;
    }
}

void GridFindWay::ResetSearch() {
    openHead = 0;
    openTail = 0;
    for (const int32_t record : std::span(dirtyCells).first(dirtyCount)) {
        // The fields not named fall back to their defaults, which zeroes `G`, `Block` and
        // `isDirty`. The position is copied over because it is written only when a map loads.
        // Resetting just the listed records keeps the work in proportion to the last search, not
        // to the map.
        cells[record] = {.Parent = -1, .X = cells[record].X, .Y = cells[record].Y, .Dir = -1};
    }
    dirtyCount = 0;
}

void GridFindWay::MarkDirty(GridCell& cell, int recordIndex) {
    // The flag keeps a record from being listed twice, so the list never holds more entries than
    // there are records.
    if (cell.isDirty == 0) {
        cell.isDirty = 1;
        Append(dirtyCells, dirtyCount, recordIndex);
    }
}

bool GridFindWay::FindWay(int startX, int startY, int targetX, int targetY, bool ignoreHighArea, bool ignoreBlock) {
    // Returning here, or at the next check, leaves the end point and the records alone, so the
    // last path can still be reduced to corners. A start that equals the target is no path and
    // gives false.
    if (!IsInside(startX, startY) || !IsInside(targetX, targetY) || (startX == targetX && startY == targetY)) {
        return false;
    }
    if (IsBlock(startX, startY, ignoreHighArea, ignoreBlock) ||
        IsBlock(targetX, targetY, ignoreHighArea, ignoreBlock)) {
        return false;
    }
    // Kept as members because `GenerateInflexPoints` later starts from this point and measures its
    // range from it.
    endX = targetX;
    endY = targetY;
    ResetSearch();
    // Without a record the start could not be closed.
    const int startIndex = GetIndex(startX, startY);
    if (cellsMap[startIndex] < 0) {
        return false;
    }
    searchStart = startIndex;

    const StepCosts& costs = ignoreHighArea ? kStepCostsOverHighAreas : kStepCosts;
    bool isFound = false;
    if (hasDynamicBlocks) {
        isFound = ignoreBlock ? Search<true, true>(startIndex, costs) : Search<true, false>(startIndex, costs);
    } else {
        isFound = ignoreBlock ? Search<false, true>(startIndex, costs) : Search<false, false>(startIndex, costs);
    }
    // A failed search does not clear the flag. The reset has then left the target with `Dir` -1
    // and no parent, so the corner list comes out empty instead of showing the older path.
    if (isFound) {
        hasFoundWay = true;
    }
    return isFound;
}

template <bool kHasDynamicBlocks, bool kIgnoreBlock>
bool GridFindWay::Search(int startIndex, const StepCosts& costs) {
    const int targetIndex = GetIndex(endX, endY);
    std::array<int, kSteps.size()> offsets{};
    for (size_t direction = 0; direction < kSteps.size(); ++direction) {
        // A step's index offset is its dx + dy × width: on a map 100 wide, (-1, 1) becomes 99. It
        // depends on the width, so it is worked out anew for each search.
        offsets[direction] = GetIndex(kSteps[direction].X, kSteps[direction].Y);
    }
    int currentIndex = startIndex;
    int record = cellsMap[startIndex];
    int expanded = 0;
    while (true) {
        GridCell& current = cells[record];
        // Closed on expansion, not on being queued, so a waiting cell can still be given a cheaper
        // parent.
        current.Block = 1;
        MarkDirty(current, record);
        const int32_t cost = current.G;
        const int x = current.X;
        const int y = current.Y;
        // Away from the edges every neighbour is inside, and its offset alone finds it.
        if (x > 0 && y > 0 && x < width - 1 && y < height - 1) {
            for (int direction = 0; direction < std::ssize(kSteps); ++direction) {
                if (Relax<kHasDynamicBlocks, kIgnoreBlock>(cost, currentIndex, currentIndex + offsets[direction],
                                                           direction, targetIndex, costs)) {
                    return true;
                }
            }
        } else {
            for (int direction = 0; direction < std::ssize(kSteps); ++direction) {
                const int nx = x + kSteps[direction].X;
                const int ny = y + kSteps[direction].Y;
                // At an edge the plain offset would be wrong: one step right from the last column
                // lands on the first cell of the next row.
                if (IsInside(nx, ny) && Relax<kHasDynamicBlocks, kIgnoreBlock>(cost, currentIndex, GetIndex(nx, ny),
                                                                               direction, targetIndex, costs)) {
                    return true;
                }
            }
        }

        int stale = 0;
        while (true) {
            if (openHead == openTail) {
                return false;
            }
            record = openList[openHead++];
            // A cell that was reached again at lower cost stands in the queue twice. The first
            // entry closes it, and the second is skipped here, unless closed cells are ignored, in
            // which case it is expanded once more.
            if (kIgnoreBlock || cells[record].Block == 0) {
                break;
            }
            // Counts skipped entries in a row and starts again at 0 after each expansion.
            if (++stale >= kMaxStaleEntries) {
                return false;
            }
        }
        if (++expanded >= kMaxExpansions) {
            return false;
        }
        currentIndex = GetIndex(cells[record].X, cells[record].Y);
    }
}

template <bool kHasDynamicBlocks, bool kIgnoreBlock>
bool GridFindWay::Relax(int32_t currentCost, int currentIndex, int index, int direction, int targetIndex,
                        const StepCosts& costs) {
    uint8_t type = blocks[index];
    if constexpr (kHasDynamicBlocks) {
        // A dynamic block replaces the loaded type before the cost is looked up. Kind 1 becomes an
        // obstacle with cost 0; kind 2 costs an ordinary step, even on a road.
        if (const uint8_t block = dynamicBlocks[index]; block != 0) {
            type = ToUnderlying(block == kFullBlock ? GridCellType::Obstacle : GridCellType::ObstacleWay);
        }
    }
    const int16_t cost = costs[type];
    if (cost == 0) {
        return false;
    }
    const int record = cellsMap[index];
    // Covers obstacles and cells left over when the records ran out. A block of kind 2 set on a
    // loaded obstacle has a cost but no record, so it does not open that cell.
    if (record < 0) {
        return false;
    }
    GridCell& cell = cells[record];
    // Must come before the fields are written, the target's included, or the next reset would miss
    // this record and its old parent would survive.
    MarkDirty(cell, record);
    // The start is closed before anything else, so only a search that ignores closed cells can come back to it, and
    // a parent for it would close the path into a loop.
    if (cell.Block != 0 && (!kIgnoreBlock || index == searchStart)) {
        return false;
    }
    // The first contact wins: no cost is compared, so the route to the target need not be the
    // cheapest. The target never enters the queue.
    if (index == targetIndex) {
        cell.Parent = currentIndex;
        cell.Dir = static_cast<int16_t>(direction);
        return true;
    }
    const int32_t newCost = currentCost + cost;
    // Zero can stand for "not reached" because each step costs at least 10. A cell first reached
    // at 30 and then from a road cell with cost 10 gets 10 + 15 = 25, takes the new parent and is
    // queued again.
    if (cell.G != 0 && cell.G <= newCost) {
        return false;
    }
    cell.Parent = currentIndex;
    cell.G = newCost;
    cell.Dir = static_cast<int16_t>(direction);
    Append(openList, openTail, record);
    return false;
}

int GridFindWay::FindPathEnd(int targetIndex, int range) const {
    if (range < 1) {
        return targetIndex;
    }
    int pathEnd = targetIndex;
    int index = targetIndex;
    for (int step = 0; index >= 0 && step < kMaxPathSteps; ++step) {
        const GridCell& cell = cells[cellsMap[index]];
        // Measured in a straight line to the target and stopped at the first cell outside. On a
        // straight path from (0, 0) to (5, 0) with range 2, (3, 0) is still inside (4 ≤ 4) and (2,
        // 0) is not (9 > 4), so the path ends at (3, 0).
        if (SquaredLength(cell.X - endX, cell.Y - endY) > range * range) {
            break;
        }
        pathEnd = index;
        index = cell.Parent;
    }
    return pathEnd;
}

void GridFindWay::ListCorners(int pathEnd) {
    int previousDir = -1;
    int index = pathEnd;
    for (int step = 0; index >= 0 && step < kMaxPathSteps; ++step) {
        const GridCell& cell = cells[cellsMap[index]];
        // `Dir` is the step that led into a cell, so a change marks a turn. For (0, 0), (1, 0),
        // (2, 0), (2, 1) the list becomes (2, 1), (2, 0), (0, 0). The start has `Dir` -1, which
        // differs from each real step and so gets it listed; if the path's end is the start
        // itself, the list stays empty.
        if (cell.Dir != previousDir) {
            inflexPoints.push_back({cell.X, cell.Y});
        }
        previousDir = cell.Dir;
        index = cell.Parent;
    }
}

void GridFindWay::SmoothCorners() {
    constexpr GridPoint kRemoved{-1, -1};
    for (size_t i = 0; i + 2 < inflexPoints.size();) {
        const GridPoint from = inflexPoints[i];
        const GridPoint to = inflexPoints[i + 2];
        // Uses the default flags, so a corner stays where the shortcut would cross a high area or
        // another cell that `IsBlock` refuses, even if the search was allowed through.
        if (IsWayLine(from.X, from.Y, to.X, to.Y)) {
            inflexPoints[i + 1] = kRemoved;
            // Moves on to the point just kept, never to the removed one, so a marker is not used
            // as an end of a line. Erasing after the loop keeps the indices steady during it.
            i += 2;
        } else {
            ++i;
        }
    }
    std::erase_if(inflexPoints, [](GridPoint point) { return point.X < 0 || point.Y < 0; });
}

void GridFindWay::GenerateInflexPoints(int range) {
    inflexPoints.clear();
    if (!hasFoundWay || !IsInside(endX, endY) || cellsMap[GetIndex(endX, endY)] < 0) {
        return;
    }
    ListCorners(FindPathEnd(GetIndex(endX, endY), range));
    SmoothCorners();
}

void GridFindWay::GetPathPoint(int index, int& x, int& y) const {
    if (index < 0 || index >= GetPathLenth()) {
        throw std::out_of_range(Format("the path has {0} points, not a point {1}", GetPathLenth(), index));
    }
    // The corners are stored from the end to the start, so with three of them index 0 reads entry
    // 2, the start.
    const GridPoint point = inflexPoints[inflexPoints.size() - 1 - index];
    x = point.X;
    y = point.Y;
}

GridPoint GridFindWay::Sample(int x, int y, double unitX, double unitY, int t) const {
    return {RoundToInt(x + unitX * t), RoundToInt(y + unitY * t)};
}

bool GridFindWay::IsWayLine(int x, int y, int targetX, int targetY, bool ignoreHighArea, bool ignoreBlock) const {
    // Tested first because the walk stops short of it. The starting cell is not tested, so a mover
    // standing on a blocked cell can still have a clear line.
    if (IsBlock(targetX, targetY, ignoreHighArea, ignoreBlock)) {
        return false;
    }
    return WalkLine(x, y, targetX, targetY, 1,
                    [&](GridPoint sample) { return !IsBlock(sample.X, sample.Y, ignoreHighArea, ignoreBlock); });
}

void GridFindWay::GetLineEndXY(int x, int y, int targetX, int targetY, int& resultX, int& resultY, bool ignoreHighArea,
                               bool ignoreBlock) const {
    resultX = x;
    resultY = y;
    // Starts at step 1, so a line blocked at once returns the start, tested or not. From (0, 0) to
    // (3, 0) the samples end at (2, 0): the end is a possible result only where the last step
    // rounds to it.
    WalkLine(x, y, targetX, targetY, 1, [&](GridPoint sample) {
        if (IsBlock(sample.X, sample.Y, ignoreHighArea, ignoreBlock)) {
            return false;
        }
        resultX = sample.X;
        resultY = sample.Y;
        return true;
    });
}

void GridFindWay::GetLineEndXY2(int x, int y, int targetX, int targetY, int& resultX, int& resultY, bool ignoreHighArea,
                                bool ignoreBlock) const {
    resultX = x;
    resultY = y;
    // From the target back towards the start, the first free cell.
    WalkLine(targetX, targetY, x, y, 0, [&](GridPoint sample) {
        if (IsBlock(sample.X, sample.Y, ignoreHighArea, ignoreBlock)) {
            // True means go on here, as the walk looks for a free cell rather than a blocked one.
            // Step 0 tries the target itself; if no sample is free, the result stays the start.
            return true;
        }
        resultX = sample.X;
        resultY = sample.Y;
        return false;
    });
}

void GridFindWay::GetTargetXY(int x, int y, int targetX, int targetY, int range, int& resultX, int& resultY,
                              int& targetRange) const {
    const int squared = SquaredLength(x - targetX, y - targetY);
    if (squared <= range * range) {
        resultX = x;
        resultY = y;
        targetRange = 0;
        return;
    }
    resultX = targetX;
    resultY = targetY;
    // What is returned is the part of the range that remains around the result, not a measured
    // distance. The target itself is returned with the whole range when the first cell beside it
    // is blocked.
    targetRange = range;
    if (range < 2) {
        return;
    }
    const double distance = std::sqrt(static_cast<double>(squared));
    const double unitX = (x - targetX) / distance;
    const double unitY = (y - targetY) / distance;
    // Steps from the target towards the mover while the cells are free. For a mover at (0, 0),
    // target (10, 0) and range 3, it passes (9, 0) with 2 left and ends at (8, 0) with 1 left;
    // stopping within 1 of that is within 3 of the target.
    for (int k = 1; k <= range - 1; ++k) {
        const GridPoint sample = Sample(targetX, targetY, unitX, unitY, k);
        if (IsBlock(sample.X, sample.Y)) {
            return;
        }
        resultX = sample.X;
        resultY = sample.Y;
        targetRange = range - k;
    }
}

void GridFindWay::FindNearestValidPoint(int x, int y, int range, int& outX, int& outY) const {
    outX = x;
    outY = y;
    if (!IsBlock(x, y)) {
        return;
    }
    // Only the four straight and four diagonal directions are tried: at distance 2 that is 8 of
    // the 16 cells on the ring, and a free cell at (x + 2, y + 1) is passed over. If nothing is
    // free, the output is still the blocked input, so a caller cannot take it as free without
    // asking.
    for (int i = 1; i <= range; ++i) {
        const std::array<GridPoint, 8> probes{{{x + i, y},
                                               {x + i, y + i},
                                               {x, y + i},
                                               {x - i, y},
                                               {x - i, y - i},
                                               {x, y - i},
                                               {x + i, y - i},
                                               {x - i, y + i}}};
        for (const GridPoint probe : probes) {
            if (!IsBlock(probe.X, probe.Y)) {
                outX = probe.X;
                outY = probe.Y;
                return;
            }
        }
    }
}

void GridFindWay::SetBlock(int x, int y, int cellType) {
    // The index alone would let an x beyond the row change a cell of the next one.
    if (!IsInside(x, y)) {
        return;
    }
    if (!hasDynamicBlocks) {
        hasDynamicBlocks = true;
        if (dynamicBlocks.empty()) {
            dynamicBlocks.assign(cellSize, 0);
        } else if (std::ssize(dynamicBlocks) < cellSize) {
            dynamicBlocks.assign(cellSize, 0);
            Log::Error("[GridFindWay] dynamicBlocks，请预先构建一个足够大的数，防止扩充，{0} {1}", width, height);
        }
    }
    // Every kind but 2 is stored as a full block, the default 0 included, since a stored 0 means
    // no block.
    dynamicBlocks[GetIndex(x, y)] = cellType == kPassableBlock ? kPassableBlock : kFullBlock;
}

void GridFindWay::RevertBlock(int x, int y) {
    if (hasDynamicBlocks && IsInside(x, y)) {
        // Removes only the overlay, so the loaded type shows again. `hasDynamicBlocks` stays set
        // until the next load, as other cells may still be blocked.
        dynamicBlocks[GetIndex(x, y)] = 0;
    }
}

}  // namespace Lightfoot
