#pragma once

#include <initializer_list>
#include <string_view>

#include "base/prelude.h"

namespace Vellum {

/// The table of layer names. The engine names only its own few layers; the game names the rest as it starts.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kUnknown = -1;

    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;

    static constexpr int kEverythingMask = ~0;
    static constexpr int kDefaultRaycastMask = ~(1 << kIgnoreRaycast);

    static constexpr bool IsValid(int layer) { return layer >= 0 && layer < kCount; }
    static constexpr bool IsInMask(int layer, int mask) { return IsValid(layer) && ((mask >> layer) & 1) != 0; }

    static int NameToLayer(std::string_view name);

    /// Empty for a layer that has no name or does not exist.
    static std::string_view LayerToName(int layer);

    /// Unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);

    /// The layer of that name, which is given the lowest free one if it has none. Throws when the table is full.
    static int Define(std::string_view name);

    /// Leaves only the engine's own names.
    static void Reset();
};

}  // namespace Vellum
