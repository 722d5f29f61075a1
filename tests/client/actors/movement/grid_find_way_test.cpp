/*
 * Checks path finding on a cell grid against small drawn maps, generated mazes and one map loaded
 * from two sources. Cells are written as text, a finder built for a width, a height and a number
 * of nonzero cells loads them, FindWay searches, and GenerateInflexPoints turns the result into
 * the corners that GetCorners reads, so the calls go in that order. A separate breadth-first
 * search supplies the shortest length for a large maze. Other tests feed damaged or oversized
 * input and compare the logged errors, and a script test makes the calls through the bindings.
 */
#include <gmock/gmock.h>

#include "base/digest.h"
#include "base/format.h"
#include "client/actors/movement/bindings.h"
#include "client/actors/movement/grid_find_way.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/grid_text_writer.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_test.h"
#include "tests/support/walk_grids.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The finder keeps a record for a nonzero cell, so this count sizes it. A number that is too low
// leaves cells without a record.
int CountValued(ByteSpan cells) {
    return static_cast<int>(std::ranges::count_if(cells, [](uint8_t cell) { return cell != 0; }));
}

/// A finder holding the drawn rows, all of the same length.
GridFindWay LoadDrawn(std::initializer_list<std::string_view> rows) {
    const Bytes cells = DrawWalkGrid(rows);
    // The first row is y = 0 and its length gives the width for all, so the list must not be
    // empty.
    const int width = static_cast<int>(rows.begin()->size());
    const int height = static_cast<int>(rows.size());
    GridFindWay finder(width, height, CountValued(cells));
    finder.LoadData(width, height, WriteGridText(cells), CountValued(cells));
    return finder;
}

std::vector<GridPoint> GetCorners(const GridFindWay& finder) {
    std::vector<GridPoint> corners(finder.GetPathLenth());
    for (int i = 0; i < finder.GetPathLenth(); ++i) {
        finder.GetPathPoint(i, corners[i].X, corners[i].Y);
    }
    return corners;
}

/// A maze on a square grid: square rooms `corridor` cells wide behind walls one cell thick, joined by a random walk
/// that backs up at dead ends, so that each room is reached by one way of doors. The same seed gives the same maze.
Bytes MakeMaze(int side, int corridor, uint64_t seed) {
    // A room and the wall after it. For side 513 and corridor 2 the pitch is 3 and 512 / 3 gives
    // 170 rooms a side, whose last open cell is 509; the rest stays wall. The side must hold at
    // least one room, as room (0, 0) is opened without a check.
    const int pitch = corridor + 1;
    const int rooms = (side - 1) / pitch;
    Bytes cells(static_cast<size_t>(side) * side, 0);
    // Opens the cells of a room, or of the doorway beyond it that `step` points to.
    const auto open = [&](GridPoint room, GridPoint step) {
        // Room (0, 0) with corridor 2 covers x and y from 1 to 2. Its doorway to the right is
        // column 3 over the same two rows, as wide as the corridor, and room (1, 0) starts at
        // column 4. A step must be zero or point right or up.
        const int left = 1 + room.X * pitch + (step.X > 0 ? corridor : 0);
        const int bottom = 1 + room.Y * pitch + (step.Y > 0 ? corridor : 0);
        const int right = step.X > 0 ? left + 1 : left + corridor;
        const int top = step.Y > 0 ? bottom + 1 : bottom + corridor;
        for (int y = bottom; y < top; ++y) {
            std::fill(cells.begin() + left + y * side, cells.begin() + right + y * side, 1);
        }
    };
    std::vector<bool> isVisited(static_cast<size_t>(rooms) * rooms, false);
    // The order of the steps decides which way a random index picks, so changing it changes the
    // maze that a seed gives.
    constexpr std::array<GridPoint, 4> kSteps{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    Random random(seed);
    // The trail serves as the stack of a depth-first walk. A room is marked as visited before it
    // can be offered again, so it enters the trail once and the loop ends when the walk has backed
    // up past the start.
    std::vector<GridPoint> trail{{0, 0}};
    isVisited[0] = true;
    open({0, 0}, {});
    while (!trail.empty()) {
        const GridPoint room = trail.back();
        std::vector<GridPoint> ways;
        for (const GridPoint step : kSteps) {
            const GridPoint next{room.X + step.X, room.Y + step.Y};
            if (next.X >= 0 && next.Y >= 0 && next.X < rooms && next.Y < rooms && !isVisited[next.X + next.Y * rooms]) {
                ways.push_back(step);
            }
        }
        if (ways.empty()) {
            trail.pop_back();
            continue;
        }
        const GridPoint step = ways[random.Range(0, static_cast<int>(ways.size()))];
        const GridPoint next{room.X + step.X, room.Y + step.Y};
        // A doorway to the left or below belongs to the room on its other side.
        const bool isForward = step.X > 0 || step.Y > 0;
        open(isForward ? room : next, {std::abs(step.X), std::abs(step.Y)});
        open(next, {});
        isVisited[next.X + next.Y * rooms] = true;
        trail.push_back(next);
    }
    return cells;
}

/// The fewest of the finder's eight steps from the start to every cell, -1 where none leads.
std::vector<int> MeasureSteps(ByteSpan cells, int side, GridPoint start) {
    std::vector<int> steps(cells.size(), -1);
    // The vector grows while head moves along it, which gives first in, first out order. Cells are
    // therefore reached in order of distance, and the first count written to one is its lowest.
    std::vector<int> queue{start.X + start.Y * side};
    steps[queue.front()] = 0;
    for (size_t head = 0; head < queue.size(); ++head) {
        const int index = queue[head];
        const int x = index % side;
        const int y = index / side;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= side || ny >= side) {
                    continue;
                }
                const int next = nx + ny * side;
                // A count of 0 or more doubles as the visited mark, which also skips the cell
                // itself at dx = dy = 0. Diagonal steps do not look at the two cells beside them,
                // just as the finder cuts corners.
                if (cells[next] != 0 && steps[next] < 0) {
                    steps[next] = steps[index] + 1;
                    queue.push_back(next);
                }
            }
        }
    }
    return steps;
}

/// The steps of a path along its corners: from one corner to the next it keeps one of the eight directions, so each leg
/// takes as many steps as the longer side of its difference.
int CountSteps(const std::vector<GridPoint>& corners) {
    // The corners (0, 0), (3, 0), (4, 1), (4, 3) give 3 + 1 + 2 = 6 steps. An empty list or a
    // single corner gives 0.
    int steps = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        steps += std::max(std::abs(corners[i].X - corners[i - 1].X), std::abs(corners[i].Y - corners[i - 1].Y));
    }
    return steps;
}

class GridFindWayTest : public testing::Test {
protected:
    LogCapture log;
};

TEST_F(GridFindWayTest, TheSearchCrossesOnlyTheKindsOfCellThatItMayEnter) {
    struct Case {
        char gap;
        uint8_t dynamicBlock;
        bool ignoreHighArea;
        bool found;
    };
    const Case cases[] = {
        {'.', 0, false, true},  {'3', 0, false, true},  {'9', 0, false, true}, {'#', 0, false, false},
        {'7', 0, false, false}, {'a', 0, false, false}, {'a', 0, true, true},  {'.', 2, false, true},
        {'.', 1, false, false}, {'r', 0, false, true},  {'b', 0, false, true},
    };
    for (const Case& c : cases) {
        const std::string gap = Format("...{0}...", std::string(1, c.gap));
        // Column 3 is wall above and below, so any way from left to right, diagonals included,
        // must enter the gap at (3, 1).
        GridFindWay finder = LoadDrawn({"...#...", gap, "...#..."});
        if (c.dynamicBlock != 0) {
            finder.SetBlock(3, 1, c.dynamicBlock);
        }
        EXPECT_EQ(finder.FindWay(0, 1, 6, 1, c.ignoreHighArea), c.found) << c.gap << int{c.dynamicBlock};
    }
}

TEST_F(GridFindWayTest, SingleCellQueriesTreatCrossableCellsAsBlocked) {
    GridFindWay finder = LoadDrawn({".39a4"});
    // A block of kind 2 and the cells drawn 3 and 9 can be crossed by a search, as the test before
    // shows, yet a single query calls them blocked. The fourth argument makes the query ignore the
    // block that was set, and the third lets it pass high area.
    finder.SetBlock(0, 0, 2);
    EXPECT_TRUE(finder.IsBlock(0, 0));
    EXPECT_FALSE(finder.IsBlock(0, 0, false, true));
    EXPECT_EQ(finder.GetCellType(0, 0), GridCellType::ObstacleWay);
    EXPECT_TRUE(finder.IsBlock(1, 0));
    EXPECT_TRUE(finder.IsBlock(2, 0));
    EXPECT_TRUE(finder.IsBlock(3, 0));
    EXPECT_FALSE(finder.IsBlock(3, 0, true));
    EXPECT_FALSE(finder.IsBlock(4, 0));
    EXPECT_TRUE(finder.IsWaterWay(4, 0));

    // Outside the grid.
    EXPECT_TRUE(finder.IsBlock(-1, 0));
    EXPECT_TRUE(finder.IsObstacleWay(5, 0));
    EXPECT_TRUE(finder.IsInSafeArea(0, 1));
    EXPECT_TRUE(finder.IsHighArea(0, -1));
    EXPECT_FALSE(finder.IsWaterWay(5, 0));
    EXPECT_FALSE(finder.IsBorder(5, 0));
    EXPECT_EQ(finder.GetCellType(5, 0), GridCellType::Obstacle);

    // Start on end, a blocked end, or a point outside.
    EXPECT_FALSE(finder.FindWay(4, 0, 4, 0));
    EXPECT_FALSE(finder.FindWay(4, 0, 2, 0));
    EXPECT_FALSE(finder.FindWay(4, 0, 9, 0));
}

TEST_F(GridFindWayTest, AStraightCorridorHasTwoCornersAndATurnAThird) {
    GridFindWay corridor = LoadDrawn({"########", "........", "########"});
    ASSERT_TRUE(corridor.FindWay(0, 1, 7, 1));
    corridor.GenerateInflexPoints(0);
    EXPECT_THAT(GetCorners(corridor), ElementsAre(GridPoint{0, 1}, GridPoint{7, 1}));

    GridFindWay bend = LoadDrawn({".....", "####.", "####.", "####."});
    ASSERT_TRUE(bend.FindWay(0, 0, 4, 3));
    bend.GenerateInflexPoints(0);
    // The step from (3, 0) to (4, 1) is diagonal and passes the wall cell (3, 1), so one bend in
    // the drawing yields two corners.
    EXPECT_THAT(GetCorners(bend), ElementsAre(GridPoint{0, 0}, GridPoint{3, 0}, GridPoint{4, 1}, GridPoint{4, 3}));

    // Within two cells of the target the path ends early; within reach of the start it is empty.
    bend.GenerateInflexPoints(2);
    EXPECT_THAT(GetCorners(bend), ElementsAre(GridPoint{0, 0}, GridPoint{3, 0}, GridPoint{4, 1}));
    ASSERT_TRUE(bend.FindWay(0, 0, 2, 0));
    bend.GenerateInflexPoints(5);
    EXPECT_EQ(bend.GetPathLenth(), 0);
}

TEST_F(GridFindWayTest, APathOfThousandsOfStepsIsAsShortAsABreadthFirstSearch) {
    // The corner list follows at most 9,999 steps, so the far end of the trip lies within 9,000.
    constexpr int kSide = 513;
    constexpr int kLongestTrip = 9'000;
    constexpr GridPoint kStart{1, 1};
    const Bytes cells = MakeMaze(kSide, 2, 44);
    const std::vector<int> steps = MeasureSteps(cells, kSide, kStart);
    int target = 0;
    for (int index = 0; index < std::ssize(steps); ++index) {
        if (steps[index] <= kLongestTrip && steps[index] > steps[target]) {
            target = index;
        }
    }
    ASSERT_GT(steps[target], 5'000);

    GridFindWay finder(kSide, kSide, CountValued(cells));
    finder.LoadData(kSide, kSide, WriteGridText(cells), CountValued(cells));
    ASSERT_TRUE(finder.FindWay(kStart.X, kStart.Y, target % kSide, target / kSide));
    finder.GenerateInflexPoints(0);
    const std::vector<GridPoint> corners = GetCorners(finder);
    ASSERT_FALSE(corners.empty());
    EXPECT_EQ(corners.front(), kStart);
    EXPECT_EQ(corners.back(), (GridPoint{target % kSide, target / kSide}));
    // Several shortest paths can exist in a corridor two cells wide, so the lengths are compared
    // and not the corners.
    EXPECT_EQ(CountSteps(corners), steps[target]);
}

TEST_F(GridFindWayTest, ASearchAfterTheFirstAllocatesNothing) {
    const Bytes cells = MakeWalkGrid(120, 120, 5);
    GridFindWay finder(120, 120, CountValued(cells));
    finder.LoadData(120, 120, WriteGridText(cells), CountValued(cells));
    // This first round lets the finder grow its buffers. The count is taken after it, and the same
    // trip is repeated so that no larger buffer is needed.
    ASSERT_TRUE(finder.FindWay(2, 1, 117, 118));
    finder.GenerateInflexPoints(0);
    const size_t before = GetAllocationCount();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(finder.FindWay(2, 1, 117, 118));
        finder.GenerateInflexPoints(0);
    }
    EXPECT_EQ(GetAllocationCount(), before);
}

TEST_F(GridFindWayTest, LinesAndApproachPoints) {
    GridFindWay finder = LoadDrawn({"......", "......", "...#..", "......"});
    // Halves round to even: from (0, 0) to (4, 3) the samples are (1, 1), (2, 1) and (2, 2), (3, 2) at 2.5 and 3.5.
    EXPECT_FALSE(finder.IsWayLine(0, 0, 4, 3));
    EXPECT_TRUE(finder.IsWayLine(0, 0, 5, 0));
    // The line passes the corner of the wall at (3, 2) diagonally and is still clear.
    EXPECT_TRUE(finder.IsWayLine(2, 2, 3, 3));

    int x = 0;
    int y = 0;
    finder.GetLineEndXY(0, 2, 5, 2, x, y);
    EXPECT_EQ(GridPoint(x, y), (GridPoint{2, 2}));
    finder.GetLineEndXY2(0, 2, 3, 2, x, y);
    EXPECT_EQ(GridPoint(x, y), (GridPoint{2, 2}));

    int range = 0;
    // The start is already within 2 of the target, so it is returned itself with a range of 0.
    finder.GetTargetXY(0, 0, 1, 0, 2, x, y, range);
    EXPECT_EQ(std::tuple(x, y, range), std::tuple(0, 0, 0));
    finder.GetTargetXY(0, 2, 5, 2, 1, x, y, range);
    EXPECT_EQ(std::tuple(x, y, range), std::tuple(5, 2, 1));
    // With the wall at (3, 2) between the two, the point found is on the target's side. It lies
    // one cell from the target and the range left is 3, together the reach of 4; in the case above
    // it was 0 + 1.
    finder.GetTargetXY(0, 2, 5, 2, 4, x, y, range);
    EXPECT_EQ(std::tuple(x, y, range), std::tuple(4, 2, 3));

    // A blocked cell yields a neighbour, an open one itself, and with nothing valid in the radius
    // the input comes back unchanged.
    finder.FindNearestValidPoint(3, 2, 2, x, y);
    EXPECT_EQ(GridPoint(x, y), (GridPoint{4, 2}));
    finder.FindNearestValidPoint(1, 1, 2, x, y);
    EXPECT_EQ(GridPoint(x, y), (GridPoint{1, 1}));
    finder.FindNearestValidPoint(-5, -5, 1, x, y);
    EXPECT_EQ(GridPoint(x, y), (GridPoint{-5, -5}));
}

TEST_F(GridFindWayTest, IgnoringBlocksNeverLoopsBackToTheStart) {
    GridFindWay finder = LoadDrawn({"#....", ".....", "....."});
    EXPECT_FALSE(finder.FindWay(0, 0, 4, 2, false, true));

    ASSERT_TRUE(finder.FindWay(1, 0, 4, 2, false, true));
    finder.GenerateInflexPoints(0);
    const std::vector<GridPoint> corners = GetCorners(finder);
    ASSERT_GE(corners.size(), 2u);
    // The trip needs three steps, the longer of 3 and 2, and three steps have at most four
    // corners. More would mean that the path wandered.
    EXPECT_LE(corners.size(), 4u);
    EXPECT_EQ(corners.front(), (GridPoint{1, 0}));
    EXPECT_EQ(corners.back(), (GridPoint{4, 2}));
}

TEST_F(GridFindWayTest, NoPathBeforeASearchSucceedsAndNoPointBeyondIt) {
    GridFindWay finder = LoadDrawn({"#...", "...."});
    // An unreachable target without a record, which the search still takes as its target.
    EXPECT_FALSE(finder.FindWay(1, 0, 0, 0, false, true));
    finder.GenerateInflexPoints(0);
    EXPECT_EQ(finder.GetPathLenth(), 0);
    int x = 0;
    int y = 0;
    EXPECT_THROW(finder.GetPathPoint(0, x, y), std::out_of_range);
}

TEST_F(GridFindWayTest, BlocksOutsideTheGridChangeNothing) {
    GridFindWay finder = LoadDrawn({"...", "..."});
    // With x + y * 3 as the index, (3, 0) would land on (0, 1) and (-1, 1) on (2, 0), the two
    // cells checked below.
    finder.SetBlock(3, 0);
    finder.SetBlock(-1, 1);
    EXPECT_FALSE(finder.IsBlock(0, 1));
    EXPECT_FALSE(finder.IsBlock(2, 0));
    finder.SetBlock(1, 1);
    EXPECT_TRUE(finder.IsBlock(1, 1));
    finder.RevertBlock(1, 1);
    EXPECT_FALSE(finder.IsBlock(1, 1));
}

TEST_F(GridFindWayTest, CellsBeyondTheRecordsHaveNone) {
    // The first map fills all nine records, the last of them for (2, 2). After the second map that
    // cell has none, so a search to it must fail and not use the old record.
    GridFindWay finder(4, 4, 9);
    const Bytes first = DrawWalkGrid({"...#", "...#", "...#", "####"});
    finder.LoadData(4, 4, WriteGridText(first), 9);
    // Nine records for sixteen cells: numbering stops after the first two columns and one cell of the third.
    const Bytes second(16, 1);
    finder.LoadData(4, 4, WriteGridText(second), 9);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("valuedCount 错误，A星寻路初始化失败！9 9")));
    EXPECT_TRUE(finder.FindWay(0, 0, 1, 3));
    EXPECT_FALSE(finder.FindWay(0, 0, 3, 3));
    EXPECT_FALSE(finder.FindWay(0, 0, 2, 2));
}

TEST_F(GridFindWayTest, DamagedTextsChangeNothingOrAreReported) {
    const Bytes cells = DrawWalkGrid({"....", "...."});
    const std::string text = WriteGridText(cells);
    GridFindWay finder(4, 2, 8);
    finder.LoadData(4, 2, text, 8);
    ASSERT_THAT(log.TakeErrors(), IsEmpty());

    // Too short for the properties, or no Base64 at all: raised, and the loaded map stays.
    for (const std::string_view tooShort : {"AAA=", "!!not base64!!"}) {
        EXPECT_THAT([&] { finder.LoadData(4, 2, tooShort, 8); },
                    testing::ThrowsMessage<std::runtime_error>("input .lzma is too short"));
    }
    finder.LoadData(-4, 2, text, 8);
    // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits, so the product alone would not look too
    // large.
    finder.LoadData(65536, 65536, text, 8);
    finder.LoadData(4, 2, text, 0);
    EXPECT_EQ(log.TakeErrors().size(), 3u);
    EXPECT_EQ(finder.GetWidth(), 4);
    EXPECT_TRUE(finder.FindWay(0, 0, 3, 1));

    // A cut stream, a stream longer than the map, and another that fills the buffer exactly but goes on.
    const std::string cut = ToBase64(ByteSpan(*FromBase64(text)).first(FromBase64(text)->size() - 3));
    const std::string longer = WriteGridText(DrawWalkGrid({"....", "....", ".."}));
    for (const std::string& damaged : {cut, longer, WriteGridText(Bytes(9, 1))}) {
        finder.LoadData(4, 2, damaged, 8);
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("格子数据有问题 8 4 2"))) << damaged;
    }
}

TEST_F(GridFindWayTest, ADeclaredDictionaryOfFourGigabytesStillDecodes) {
    const Bytes cells = DrawWalkGrid({".#..", "...."});
    Bytes coded = *FromBase64(WriteGridText(cells));
    // In the .lzma header the byte of properties is followed by four bytes of dictionary size,
    // here raised to 4,294,967,295. The map behind it is unchanged, so decoding must not depend on
    // having that much memory.
    std::fill_n(coded.begin() + 1, 4, 0xFF);
    GridFindWay finder(4, 2, 7);
    finder.LoadData(4, 2, ToBase64(coded), 7);
    EXPECT_THAT(log.GetErrors(), IsEmpty());
    EXPECT_TRUE(finder.IsBlock(1, 0));
    EXPECT_TRUE(finder.FindWay(0, 0, 3, 0));
}

TEST_F(GridFindWayTest, AGrowingMapIsReportedAndStillLoads) {
    GridFindWay finder(2, 2, 4);
    const Bytes cells(12, 1);
    finder.LoadData(4, 3, WriteGridText(cells), 12);
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("LoadData，内存严重问题!!! 请预先构建一个足够大的数，防止扩充，4 3"),
                            HasSubstr("GridCell 内存严重问题!!! 请预先构建一个足够大的数，防止扩充，4 3"),
                            HasSubstr("GridCell 内存严重问题!!! 请预先构建一个足够大的数，防止扩充，4 12")));
    EXPECT_TRUE(finder.FindWay(0, 0, 3, 2));
}

class GridFindWayScriptTest : public ScriptTest {
protected:
    // The base has created the state by now, and binding here makes GridFindWay known before a
    // test runs its script.
    GridFindWayScriptTest() { state->Bind(BindMovement); }
};

TEST_F(GridFindWayScriptTest, ScriptsGetOutValuesAsResultsAndErrorsAsErrors) {
    state->SetGlobal("text", WriteGridText(DrawWalkGrid({"....", "##.."})));
    // Out parameters come back as extra results, so the calls omit them. Point indexes start at 0,
    // unlike Lua tables, hence the last one is the length less 1.
    Run(R"(
        finder = GridFindWay.New(4, 2, 6)
        finder:LoadData(4, 2, text, 6)
        assert(finder.Width == 4 and finder.Height == 2)
        assert(finder:FindWay(0, 0, 3, 1))
        finder:GenerateInflexPoints(0)
        local x, y = finder:GetPathPoint(finder:GetPathLenth() - 1)
        assert(x == 3 and y == 1)
        local tx, ty = finder:GetLineEndXY(3, 1, 0, 1)
        assert(tx == 2 and ty == 1)
        finder:SetBlock(1, 0)
        assert(finder:IsBlock(1, 0) and not finder:IsBlock(1, 0, false, true))
    )");
    EXPECT_THAT(ErrorOf("finder:GetPathPoint(9)"), HasSubstr("not a point 9"));
    EXPECT_THAT(ErrorOf("finder:LoadData(4, 2, 'AA==', 6)"), HasSubstr("input .lzma is too short"));
}

/// Scene id 31 is a 650 by 650 map in the scene table, and its text form is handed to the finder as well.
class GridSourcesTest : public SceneTest {
protected:
    static constexpr int kSide = 650;

    std::string MakeGridSource(ByteSpan cells) {
        std::string numbers;
        for (const uint8_t cell : cells) {
            numbers += numbers.empty() ? "" : ",";
            numbers += std::to_string(cell);
        }
        // Doubled braces stand for single ones in the format, and argument 0 fills both width and
        // height.
        return Format(R"({{"sceneIds": [31], "width": {0}, "height": {0}, "cells": [{1}]}})", kSide, numbers);
    }
};

TEST_F(GridSourcesTest, BothSourcesGiveTheSameCellsAndPaths) {
    const Bytes cells = MakeWalkGrid(kSide, kSide, 7);
    const int valued = CountValued(cells);
    StartClient({{"maps/big.grid", MakeGridSource(cells)}});
    const std::string text = WriteGridText(cells);

    GridFindWay fromTable;
    fromTable.LoadData(31, kSide, kSide, "", valued);
    GridFindWay fromText(kSide, kSide, valued);
    fromText.LoadData(kSide, kSide, text, valued);
    ASSERT_THAT(logs.TakeErrors(), IsEmpty());

    // 97 shares no factor with 650, so the samples fall on changing columns; 4,356 of the 422,500
    // cells are compared.
    for (int i = 0; i < kSide * kSide; i += 97) {
        ASSERT_EQ(fromTable.GetCellType(i % kSide, i / kSide), GridCellType{cells[i]});
        ASSERT_EQ(fromText.GetCellType(i % kSide, i / kSide), GridCellType{cells[i]});
    }
    const std::array<std::array<int, 4>, 3> trips{{{1, 1, 640, 600}, {320, 5, 20, 630}, {600, 600, 3, 300}}};
    for (const auto& [startX, startY, endX, endY] : trips) {
        ASSERT_FALSE(fromTable.IsBlock(startX, startY) || fromTable.IsBlock(endX, endY));
        ASSERT_TRUE(fromTable.FindWay(startX, startY, endX, endY));
        ASSERT_TRUE(fromText.FindWay(startX, startY, endX, endY));
        fromTable.GenerateInflexPoints(1);
        fromText.GenerateInflexPoints(1);
        EXPECT_GT(fromTable.GetPathLenth(), 2);
        EXPECT_EQ(GetCorners(fromTable), GetCorners(fromText));
    }

    // Too small for the table's grid, the finder falls back to the text, and makes room for it.
    GridFindWay undersized(2, 2, 4);
    undersized.LoadData(31, kSide, kSide, text, valued);
    EXPECT_THAT(logs.TakeErrors(), ElementsAre(HasSubstr("blocks容器太小"), HasSubstr("转用旧方式: 31"),
                                               HasSubstr("LoadData，内存严重问题"), HasSubstr("GridCell 内存严重问题"),
                                               HasSubstr("GridCell 内存严重问题")));
    ASSERT_TRUE(undersized.FindWay(1, 1, 640, 600));
    undersized.GenerateInflexPoints(1);
    // fromText last searched another trip, so it has to repeat this one before its corners can be
    // compared.
    ASSERT_TRUE(fromText.FindWay(1, 1, 640, 600));
    fromText.GenerateInflexPoints(1);
    EXPECT_EQ(GetCorners(undersized), GetCorners(fromText));

    // A smaller map afterwards forgets the first one's blocks and records.
    fromTable.SetBlock(2, 1);
    const Bytes small = DrawWalkGrid({"....", "....", "...."});
    fromTable.LoadData(4, 3, WriteGridText(small), 12);
    EXPECT_FALSE(fromTable.IsBlock(2, 1));
    ASSERT_TRUE(fromTable.FindWay(0, 0, 3, 2));
    fromTable.GenerateInflexPoints(0);
    for (const GridPoint corner : GetCorners(fromTable)) {
        EXPECT_TRUE(corner.X < 4 && corner.Y < 3) << corner.X << "," << corner.Y;
    }
    EXPECT_THAT(logs.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace Lightfoot
