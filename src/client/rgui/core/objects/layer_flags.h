#pragma once

#include "client/rgui/core/com_type.h"
#include "client/shell/objects/game_layers.h"

namespace Lightfoot {

/// A layer that a template can put a node on.
struct LayerFlag {
    NodeCreateFlag flag;
    const NamedLayer& layer;
};

/// Of several flags on one node, the first in this list counts.
inline const LayerFlag kLayerFlags[] = {
    {NodeCreateFlag::UILayer, GameLayers::UI},
    {NodeCreateFlag::Layer_Walkable, GameLayers::Walkable},
    {NodeCreateFlag::Layer_Water, GameLayers::Water},
    {NodeCreateFlag::Layer_Clickable, GameLayers::Clickable},
    {NodeCreateFlag::Layer_UIScene, GameLayers::UIScene},
    {NodeCreateFlag::Layer_UIEffect1, GameLayers::UIEffect1},
};

}  // namespace Lightfoot
