#include "client/shell/objects/game_layers.h"

namespace Lightfoot {

void GameLayers::DefineAll() {
    for (const NamedLayer* layer : {&Walkable,
                                    &Clickable,
                                    &MainRole,
                                    &Role,
                                    &AreaAtmosphere,
                                    &Water,
                                    &WaterSurface,
                                    &BigBuilding,
                                    &SmallBuilding,
                                    &UI,
                                    &UI3D,
                                    &UI3DEffect,
                                    &UIEffect1,
                                    &UI3DTerrain,
                                    &UIScene,
                                    &ImportantCullingDec1,
                                    &ImportantCullingDec2,
                                    &ImportantCulling1,
                                    &ImportantCulling2,
                                    &ImportantCullingMax,
                                    &CastShadow,
                                    &Invisible,
                                    &Road,
                                    &AreaType}) {
        layer->index = Layers::Define(layer->name);
    }
}

}  // namespace Lightfoot
