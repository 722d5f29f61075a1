#pragma once

#include "base/event.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

class ScriptState;

/// The scripts' beat: `Vellum.Looper.Add(fn)` and `Remove(fn)`. Its owner steps it, so that it has a fixed place
/// in the frame.
class ScriptLooper : public Behaviour {
    VELLUM_CLASS(ScriptLooper, Behaviour)
public:
    /// Shows the state's scripts `Vellum.Looper`. Once this component is destroyed, its functions raise errors.
    void SetState(ScriptState& state);

    /// Calls every listener with (delta, unscaled delta). One that fails is reported, and the rest still run.
    void Step(float deltaTime, float unscaledDeltaTime) const { beat.Invoke(deltaTime, unscaledDeltaTime); }

private:
    using Beat = Event<float, float>;

    Beat beat;
};

}  // namespace Lightfoot
