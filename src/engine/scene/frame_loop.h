#pragma once

#include <functional>

#include "base/prelude.h"

namespace Vellum {

class Behaviour;

/// The places in a frame at which modules do their work, in the order in which they come.
enum class FramePhase {
    /// The clocks have advanced. The window, the devices and finished requests are polled.
    /// Then pending scene loads complete.
    Begin,
    /// Once for each physics step that is due, after that step's FixedUpdate calls.
    Physics,
    /// Input and interface events. Then come the Update calls.
    Input,
    /// After the Update calls. Then routines resume.
    Tweens,
    /// Then come the LateUpdate calls.
    Animation,
    /// After the LateUpdate calls, when poses are final: particles, trails, sound.
    AfterLateUpdate,
    BeforeCanvases,
    Canvases,
    /// The pipeline. Then end-of-frame routines resume, and objects that wait to be destroyed are.
    Render,
    End,
};

/// Runs frames. It knows the scene graph only; every later module hooks its steps in as it starts.
class FrameLoop {
public:
    /// The steps of a phase run in the order in which they were added, each guarded, until the engine stops.
    static void Add(FramePhase phase, std::function<void()> step);

    /// Throws when called from inside a frame.
    static void RunFrame();
    static bool IsInFrame();

    /// Tell the behaviours of active objects.
    static void SendFocus(bool hasFocus);
    static void SendPause(bool paused);
    static void SendQuit();

    /// Forgets all steps.
    static void Reset();

private:
    static void Broadcast(const std::function<void(Behaviour&)>& call);
};

}  // namespace Vellum
