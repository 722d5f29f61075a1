#pragma once

#include "client/shell/objects/game_layers.h"

namespace Lightfoot::EditorSupport {

/// The layer of the ground that can be walked on.
struct LayerDefine {
    static int Walkable() { return GameLayers::Walkable; }
};

/// What actors and cameras cast rays against to find the ground.
struct LayerMask {
    static int Walkable() { return 1 << (LayerDefine::Walkable() & (Layers::kCount - 1)); }
};

}  // namespace Lightfoot::EditorSupport
