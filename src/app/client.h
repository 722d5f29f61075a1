#pragma once

#include "base/prelude.h"

namespace Lightfoot {

/// Puts the client on a running engine, and takes it off again.
class Client {
public:
    /// Lets content name the client's components and settings. Start does this; the cooker needs no more than this.
    static void RegisterClasses();

    /// Asks for the first scene, whose root boots the client during the next frame.
    static void Start();

    /// Stops the scripts and every service, as a restart does, but for good. Call it between frames, before the
    /// engine stops.
    static void Stop();
};

}  // namespace Lightfoot
