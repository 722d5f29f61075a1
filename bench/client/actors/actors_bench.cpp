#include <lzma.h>

#include "base/digest.h"
#include "bench/support/bench.h"
#include "client/actors/movement/grid_find_way.h"
#include "tests/support/grid_text_writer.h"
#include "tests/support/walk_grids.h"

namespace Lightfoot {
namespace {

constexpr int kSide = 650;
constexpr int kTripCount = 100;
constexpr uint64_t kMapSeed = 11;

/// The map of both path benchmarks, with trips between free cells far apart.
struct TripMap {
    TripMap() : cells(MakeWalkGrid(kSide, kSide, kMapSeed)), finder(kSide, kSide, kSide * kSide) {
        valuedCount = static_cast<int>(std::ranges::count_if(cells, [](uint8_t cell) { return cell != 0; }));
        text = WriteGridText(cells);
        finder.LoadData(kSide, kSide, text, valuedCount);
        Random random(kMapSeed);
        while (std::ssize(trips) < kTripCount) {
            const GridPoint from{random.Range(0, kSide), random.Range(0, kSide)};
            const GridPoint to{random.Range(0, kSide), random.Range(0, kSide)};
            if (finder.FindWay(from.X, from.Y, to.X, to.Y)) {
                trips.push_back({from, to});
            }
        }
    }

    Bytes cells;
    int valuedCount = 0;
    std::string text;
    GridFindWay finder;
    std::vector<std::pair<GridPoint, GridPoint>> trips;
};

const TripMap& GetTripMap() {
    static const TripMap map;
    return map;
}

void FindWays(benchmark::State& state) {
    const TripMap& map = GetTripMap();
    GridFindWay finder(kSide, kSide, map.valuedCount);
    finder.LoadData(kSide, kSide, map.text, map.valuedCount);
    for (auto _ : state) {
        for (const auto& [from, to] : map.trips) {
            benchmark::DoNotOptimize(finder.FindWay(from.X, from.Y, to.X, to.Y));
        }
    }
}

/// Breadth first over the same bytes and neighbours, stopping at the target: the least that any search must do.
class FloodFill {
public:
    explicit FloodFill(const Bytes& cells) : cells(cells), visited(cells.size()), queue(cells.size()) {}

    bool Reach(GridPoint from, GridPoint to) {
        constexpr std::array<GridPoint, 8> kSteps{
            {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}};
        for (size_t i = 0; i < tail; ++i) {
            visited[queue[i]] = 0;
        }
        size_t head = 0;
        tail = 0;
        queue[tail++] = from.X + from.Y * kSide;
        visited[queue[0]] = 1;
        const int target = to.X + to.Y * kSide;
        while (head < tail) {
            const int index = queue[head++];
            const int x = index % kSide;
            const int y = index / kSide;
            for (const GridPoint step : kSteps) {
                const int nx = x + step.X;
                const int ny = y + step.Y;
                if (nx < 0 || ny < 0 || nx >= kSide || ny >= kSide) {
                    continue;
                }
                const int next = nx + ny * kSide;
                const uint8_t type = cells[next];
                if (visited[next] != 0 || type == 0 || type == 7 || type == 10) {
                    continue;
                }
                if (next == target) {
                    return true;
                }
                visited[next] = 1;
                queue[tail++] = next;
            }
        }
        return false;
    }

private:
    const Bytes& cells;
    Bytes visited;
    std::vector<int32_t> queue;
    size_t tail = 0;
};

void FloodFills(benchmark::State& state) {
    const TripMap& map = GetTripMap();
    FloodFill fill(map.cells);
    for (auto _ : state) {
        for (const auto& [from, to] : map.trips) {
            benchmark::DoNotOptimize(fill.Reach(from, to));
        }
    }
}

void LoadGrid(benchmark::State& state) {
    const TripMap& map = GetTripMap();
    GridFindWay finder(kSide, kSide, map.valuedCount);
    for (auto _ : state) {
        finder.LoadData(kSide, kSide, map.text, map.valuedCount);
    }
}

void DecodeGrid(benchmark::State& state) {
    const TripMap& map = GetTripMap();
    Bytes coded = *FromBase64(map.text);
    // The stand-alone header's size field, unknown.
    coded.insert(coded.begin() + 5, 8, 0xFF);
    Bytes target(map.cells.size());
    for (auto _ : state) {
        lzma_stream decoder = LZMA_STREAM_INIT;
        benchmark::DoNotOptimize(lzma_alone_decoder(&decoder, UINT64_MAX));
        decoder.next_in = coded.data();
        decoder.avail_in = coded.size();
        decoder.next_out = target.data();
        decoder.avail_out = target.size();
        benchmark::DoNotOptimize(lzma_code(&decoder, LZMA_FINISH));
        lzma_end(&decoder);
    }
}

const Benchmark pathfind("actors/pathfind", 3, FindWays, FloodFills);
const Benchmark gridLoad("actors/grid-load", 2, LoadGrid, DecodeGrid);

}  // namespace
}  // namespace Lightfoot
