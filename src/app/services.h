#pragma once

#include "base/prelude.h"

namespace Lightfoot {

/// The fixed orders in which the client's services are started, given their time and stopped. GameRoot calls these,
/// and puts its own steps between them. A later service often relies on an earlier one: do not reorder.
class Services {
public:
    /// The host's facades, before anything asks them. Returns whether this run uses RGUI.
    static bool InitializeHost();
    /// The rest, once RGUI has been decided and the root has joined the frame.
    static void Initialize();

    // The parts of a frame, in their order.
    static void UpdateBeforeScripts();
    static void UpdateAfterScripts();

    /// One pass, of which a frame has as many as the scripts ask for. The loader's own step follows each.
    static void UpdateLoading();
    static void UpdateAfterLoading();

    static void OnGameStop();
};

}  // namespace Lightfoot
