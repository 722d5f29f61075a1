/*
 * Times two costs of a scene. The idle pair steps the engine with 50,000 and with 500 objects
 * whose behaviour has no per-frame callbacks, which shows what mere presence costs. The move pair
 * sets 10,000 positions and reads the world matrices, once through Transform handles and once over
 * a flat array, with IsRoot and PositionAt giving both sides the same hierarchy and motion.
 */
#include <vector>

#include "bench/support/bench.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace Vellum {
namespace {

constexpr int kCrowd = 50'000;
constexpr int kFew = 500;
constexpr int kMovers = 10'000;
constexpr int kTreeDepth = 5;
constexpr std::chrono::milliseconds kFrameTime{20};

/// A behaviour without per-frame callbacks.
class Idler : public Behaviour {
    VELLUM_CLASS(Idler, Behaviour)
};

void StepIdleScene(benchmark::State& state, int objectCount) {
    ManualClock clock;
    const auto step = [&clock] {
        clock.Advance(kFrameTime);
        Engine::Step();
    };
    Engine::Start({.clock = &clock});
    for (int index = 0; index < objectCount; ++index) {
        GameObject::Create()->AddComponent<Idler>();
    }
    // The first step runs untimed, so that work done once for new objects stays out of the
    // figures.
    step();
    for (auto _ : state) {
        step();
    }
    Engine::Stop();
}

// Indices 0, 5, 10 and so on are roots, and each other index is the child of the one before it,
// which makes 2,000 chains of five.
bool IsRoot(int index) {
    return index % kTreeDepth == 0;
}

// The x flips between 1 and 0, so each frame brings a position that differs from the last.
Vector3 PositionAt(benchmark::IterationCount frame) {
    return {static_cast<float>(frame % 2), 1, 0};
}

void MoveTransforms(benchmark::State& state) {
    Engine::Start();
    std::vector<Handle<Transform>> movers;
    for (int index = 0; index < kMovers; ++index) {
        const Handle<Transform> mover = GameObject::Create()->GetTransform();
        // Index 0 is a root, so back() is not called on an empty vector.
        mover->SetParent(IsRoot(index) ? nullptr : movers.back());
        movers.push_back(mover);
    }

    benchmark::IterationCount frame = 0;
    for (auto _ : state) {
        const Vector3 position = PositionAt(++frame);
        for (const Handle<Transform>& mover : movers) {
            mover->SetLocalPosition(position);
        }
        for (const Handle<Transform>& mover : movers) {
            benchmark::DoNotOptimize(&mover->GetLocalToWorldMatrix());
        }
    }
    Engine::Stop();
}

void MoveFlatArray(benchmark::State& state) {
    struct Mover {
        Vector3 position;
        Quaternion rotation = Quaternion::kIdentity;
        Vector3 scale = Vector3::kOne;
        Matrix4x4 world;
    };
    std::vector<Mover> movers(kMovers);

    benchmark::IterationCount frame = 0;
    for (auto _ : state) {
        const Vector3 position = PositionAt(++frame);
        for (Mover& mover : movers) {
            mover.position = position;
        }
        for (int index = 0; index < kMovers; ++index) {
            Mover& mover = movers[index];
            const Matrix4x4 local = Matrix4x4::TRS(mover.position, mover.rotation, mover.scale);
            // The parent comes earlier in the array, so its matrix is already this frame's. With
            // every local position at (1, 1, 0), index 4 ends at (5, 5, 0).
            mover.world = IsRoot(index) ? local : movers[index - 1].world * local;
            benchmark::DoNotOptimize(&mover.world);
        }
    }
}

const Benchmark idle(
    "scene/idle", 1.2, [](benchmark::State& state) { StepIdleScene(state, kCrowd); },
    [](benchmark::State& state) { StepIdleScene(state, kFew); });
const Benchmark move("scene/move", 3, MoveTransforms, MoveFlatArray);

}  // namespace
}  // namespace Vellum
