#pragma once

#include "base/errors.h"
#include "engine/runtime/engine.h"

namespace Vellum {

/// The surroundings of a target that needs the engine. The target destroys what it makes, and steps a frame if that
/// includes scene objects, whose memory is freed only then.
struct RunningEngine {
    RunningEngine() { Require(Engine::Start(), "The engine did not start"); }
    ~RunningEngine() { Engine::Stop(); }
};

}  // namespace Vellum
