/*
 * Measures the movement code of actors against bare versions of the same work: path finding and
 * grid loading on one seeded map, and walkers pacing over a hilly mesh. The two grid pairs draw on
 * GetTripMap, which builds its map on first use and then hands out the same const object.
 * FloodFills searches the trips that FindWays searches, and DecodeGrid unpacks the text that
 * LoadGrid loads. WalkFrames steps an engine scene, while CastThroughBullet casts two rays per
 * walker start at the same hills. Setup is done ahead of the state loops.
 */
#include <lzma.h>

#include "base/digest.h"
#include "bench/support/bench.h"
#include "client/actors/movement/grid_find_way.h"
#include "client/actors/movement/moveable_object.h"
#include "client/actors/movement/movement_classes.h"
#include "client/shell/objects/game_layers.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/physics/bullet.h"
#include "engine/physics/colliders.h"
#include "tests/support/engine_test.h"
#include "tests/support/grid_text_writer.h"
#include "tests/support/terrain_mesh.h"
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
        // Pairs without a way are dropped and drawn again, so the benchmarks get only trips that
        // FindWay can finish. The loop has no other end than 100 such pairs.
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
    // The queue has one slot per cell and cannot overflow: a cell is marked when it is queued, and
    // a marked cell is not queued again.
    explicit FloodFill(const Bytes& cells) : cells(cells), visited(cells.size()), queue(cells.size()) {}

    bool Reach(GridPoint from, GridPoint to) {
        constexpr std::array<GridPoint, 8> kSteps{
            {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}};
        // The marked cells are just those in the first tail slots of the queue, so clearing these
        // readies visited for the next trip without touching all 422,500 bytes.
        for (size_t i = 0; i < tail; ++i) {
            visited[queue[i]] = 0;
        }
        size_t head = 0;
        tail = 0;
        // A cell's index is x + y * 650: (3, 2) becomes 1303, and 1303 % 650 = 3 and 1303 / 650 =
        // 2 bring it back.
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
                // Bounds are checked on the coordinates, since an index alone would wrap into
                // another row: (650, 2) and (0, 3) both give 1950.
                if (nx < 0 || ny < 0 || nx >= kSide || ny >= kSide) {
                    continue;
                }
                const int next = nx + ny * kSide;
                const uint8_t type = cells[next];
                if (visited[next] != 0 || type == 0 || type == 7 || type == 10) {
                    continue;
                }
                // The type test comes first, so a target of type 0, 7 or 10 is never reached.
                // Returning before the target is marked keeps visited and queue in agreement for
                // the next call's cleanup.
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
    // Base64 is undone once, so the passes time LZMA alone. The decoded bytes hold the five LZMA
    // property bytes followed directly by the data, while the stand-alone format wants eight size
    // bytes in between.
    Bytes coded = *FromBase64(map.text);
    // The stand-alone header's size field, unknown.
    coded.insert(coded.begin() + 5, 8, 0xFF);
    Bytes target(map.cells.size());
    for (auto _ : state) {
        // One decode uses a stream up, so each pass sets up a new one, and lzma_end frees its
        // memory. UINT64_MAX lifts the decoder's memory limit.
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

/// A little over 100,000 triangles.
constexpr int kHillCells = 224;
constexpr int kWalkerCount = 200;
/// A ground ray and a water ray for each walker.
constexpr int kRayCount = 2 * kWalkerCount;
constexpr float kRayHeight = 10'000.0f;

TerrainMesh MakeHills() {
    return TerrainMesh(kHillCells, [](float x, float z) { return 8 * std::sin(x / 11) * std::cos(z / 17); });
}

Vector3 GetWalkerStart(int index) {
    // Spreads the starts over a square of 150 units around the origin: index 5 gives x = 186.55,
    // wrapped to 36.55, less 75 = -38.45, and z = 458.65, wrapped to 8.65, less 75 = -66.35.
    return {Repeat(index * 37.31f, 150.0f) - 75.0f, 0.0f, Repeat(index * 91.73f, 150.0f) - 75.0f};
}

/// The walkers on the hills, each pacing between its start and a point 20 units off, through a pond on the way.
class Walkers final : public EngineTest {
public:
    Walkers() {
        GameLayers::DefineAll();
        RegisterMovementClasses();
        const TerrainMesh hills = MakeHills();
        const Handle<Mesh> mesh = Object::Create<Mesh>();
        mesh->SetVertices(hills.vertices);
        mesh->SetIndices(hills.indices);
        const Handle<GameObject> ground = GameObject::Create("hills");
        ground->SetLayer(GameLayers::Walkable);
        ground->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
        const Handle<GameObject> pond = GameObject::Create("pond");
        pond->SetLayer(GameLayers::Water);
        pond->AddComponent<BoxCollider>()->SetSize({60.0f, 1.0f, 60.0f});

        for (int i = 0; i < kWalkerCount; ++i) {
            const Handle<MoveableObject> walker = GameObject::Create("walker")->AddComponent<MoveableObject>();
            walker->SetCheckWater(true);
            walker->SetPosition(GetWalkerStart(i));
            // The callback holds this, so a Walkers object must stay where it was built. The
            // walker goes into the vector before its first Pace, which looks it up by index.
            walker->SetMoveCallback([this, i](int) { Pace(i); });
            walkers.push_back(walker);
            Pace(i);
        }
        Step();
    }

    ~Walkers() override { TearDown(); }

    void StepFrame() { Step(); }

private:
    void TestBody() override {}

    void Pace(int index) {
        const Vector3 start = GetWalkerStart(index);
        const Vector3 turn = index % 2 == 0 ? Vector3{20.0f, 0.0f, 0.0f} : Vector3{0.0f, 0.0f, 20.0f};
        // The exchange returns the old flag and flips it. As the flags begin false, a walker's
        // first call targets its start, the second start + turn, the third its start again.
        const bool isOut = std::exchange(outward[index], !outward[index]);
        const Vector3 target = isOut ? start + turn : start;
        walkers[index]->MoveTo(target, 5.0f);
        walkers[index]->RotateTo(target, 4.0f);
    }

    std::vector<Handle<MoveableObject>> walkers;
    std::array<bool, kWalkerCount> outward{};
};

void WalkFrames(benchmark::State& state) {
    Walkers walkers;
    for (auto _ : state) {
        walkers.StepFrame();
    }
}

void CastThroughBullet(benchmark::State& state) {
    const TerrainMesh hills = MakeHills();
    btTriangleMesh triangles;
    for (const Vector3 vertex : hills.vertices) {
        // Passing false keeps equal vertices apart, so each vertex stays at the position that
        // hills.indices refers to.
        triangles.findOrAddVertex({vertex.x, vertex.y, vertex.z}, false);
    }
    for (size_t i = 0; i < hills.indices.size(); i += 3) {
        triangles.addTriangleIndices(hills.indices[i], hills.indices[i + 1], hills.indices[i + 2]);
    }
    // The shape reads the triangles in place and the world refers to the object, so the order of
    // these locals matters: they are destroyed in reverse, the world first.
    btBvhTriangleMeshShape shape(&triangles, true);
    btCollisionObject object;
    object.setCollisionShape(&shape);
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    world.addCollisionObject(&object);
    for (auto _ : state) {
        for (int i = 0; i < kRayCount; ++i) {
            // Rays come in pairs from one start: rays 6 and 7 both fall at walker 3.
            const Vector3 origin = GetWalkerStart(i / 2);
            const btVector3 from(origin.x, kRayHeight, origin.z);
            const btVector3 to(origin.x, -kRayHeight, origin.z);
            btCollisionWorld::ClosestRayResultCallback nearest(from, to);
            world.rayTest(from, to, nearest);
            benchmark::DoNotOptimize(nearest.m_hitPointWorld);
        }
    }
}

const Benchmark pathfind("actors/pathfind", 3, FindWays, FloodFills);
const Benchmark gridLoad("actors/grid-load", 2, LoadGrid, DecodeGrid);
const Benchmark walkers("actors/walkers", 1.5, WalkFrames, CastThroughBullet);

}  // namespace
}  // namespace Lightfoot
