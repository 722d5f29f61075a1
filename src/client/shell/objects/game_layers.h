#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/layers.h"

namespace Lightfoot {

/// Stands for a layer's index, which it looks up by name at its first use: -1 when the engine does not know the name.
class NamedLayer {
public:
    explicit constexpr NamedLayer(std::string_view name) : name(name) {}

    operator int() const { return index ? *index : index.emplace(Layers::NameToLayer(name)); }

private:
    friend class GameLayers;

    std::string_view name;
    mutable std::optional<int> index;
};

/// The game's layers, as in `1 << GameLayers::Walkable`. Main thread only.
class GameLayers {
public:
    /// Enters them into the engine's table, always in the same order, since cooked content stores the indices.
    static void DefineAll();

    static constexpr int Default = Layers::kDefault;
    static inline const NamedLayer Walkable{"Walkable"};
    static inline const NamedLayer Clickable{"Clickable"};
    static inline const NamedLayer MainRole{"MainRole"};
    static inline const NamedLayer Role{"Role"};
    static inline const NamedLayer AreaAtmosphere{"AreaAtmosphere"};
    static inline const NamedLayer Water{"Water"};
    static inline const NamedLayer WaterSurface{"WaterSurface"};
    static inline const NamedLayer BigBuilding{"BigBuilding"};
    static inline const NamedLayer SmallBuilding{"SmallBuilding"};
    static inline const NamedLayer UI{"UI"};
    static inline const NamedLayer UI3D{"UI3D"};
    static inline const NamedLayer UI3DEffect{"UI3DEffect"};
    static inline const NamedLayer UIEffect1{"UIEffect1"};
    static inline const NamedLayer UI3DTerrain{"UI3DTerrain"};
    static inline const NamedLayer UIScene{"UIScene"};
    static inline const NamedLayer ImportantCullingDec1{"ImportantCullingDec1"};
    static inline const NamedLayer ImportantCullingDec2{"ImportantCullingDec2"};
    static inline const NamedLayer ImportantCulling1{"ImportantCullingInc1"};
    static inline const NamedLayer ImportantCulling2{"ImportantCullingInc2"};
    static inline const NamedLayer ImportantCullingMax{"ImportantCullingMax"};
    static inline const NamedLayer CastShadow{"CastShadow"};
    static inline const NamedLayer Invisible{"Invisible"};
    static inline const NamedLayer Road{"Road"};
    static inline const NamedLayer AreaType{"AreaType"};
};

/// The name by which RGUI knows the same layers.
using RGameLayers = GameLayers;

}  // namespace Lightfoot
