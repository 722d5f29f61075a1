#pragma once

#include <benchmark/benchmark.h>

#include "engine/graphics/view/camera.h"

namespace Vellum {

/// Fills the running engine's scene with 5,000 small quads in 20 materials, and returns the camera that sees them.
Handle<Camera> AddManySmallRenderers();

/// Starts an engine with a screen of 64 x 64.
void StartSmallEngine();

/// The floor: the same quads drawn by a hand-written GL loop over a presorted list.
void DrawManyQuadsByHand(benchmark::State& state);

}  // namespace Vellum
