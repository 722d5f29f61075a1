/*
 * Times whole engine frames against the hand-written loop, after one untimed step, and waits for
 * the GPU in each round so that its work counts.
 */
#include "bench/engine/graphics/draw_scene.h"
#include "bench/support/bench.h"
#include "engine/graphics/device/gl.h"
#include "engine/runtime/engine.h"

namespace Vellum {
namespace {

void DrawThroughTheEngine(benchmark::State& state) {
    StartSmallEngine();
    AddManySmallRenderers();
    Engine::Step();
    for (auto _ : state) {
        Engine::Step();
        glFinish();
    }
    Engine::Stop();
}

const Benchmark draw("graphics/draw", 1.3, DrawThroughTheEngine, DrawManyQuadsByHand);

}  // namespace
}  // namespace Vellum
