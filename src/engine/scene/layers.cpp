/*
 * Keeps one table of names in which a layer's number is its index and an empty string marks a free
 * layer. Searches by name run from layer 0 upwards and compare exactly.
 */
#include "engine/scene/layers.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/errors.h"

namespace Vellum {
namespace {

using Names = std::array<std::string, Layers::kCount>;

Names MakeEngineNames() {
    Names table;
    table[Layers::kDefault] = "Default";
    table[Layers::kTransparentFX] = "TransparentFX";
    table[Layers::kIgnoreRaycast] = "Ignore Raycast";
    table[Layers::kWater] = "Water";
    table[Layers::kUI] = "UI";
    return table;
}

Names names = MakeEngineNames();

int FindName(std::string_view name) {
    const auto found = std::ranges::find(names, name);
    return found != names.end() ? static_cast<int>(found - names.begin()) : Layers::kUnknown;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first free layer.
    return name.empty() ? kUnknown : FindName(name);
}

// The view points into the table, so it is good only until Reset replaces the names.
std::string_view Layers::LayerToName(int layer) {
    return IsValid(layer) ? names[layer] : std::string_view();
}

int Layers::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (const std::string_view name : layerNames) {
        if (const int layer = NameToLayer(name); layer != kUnknown) {
            // "Default" and "UI" give 1 | 32 = 33.
            mask |= 1 << layer;
        }
    }
    return mask;
}

int Layers::Define(std::string_view name) {
    if (const int layer = NameToLayer(name); layer != kUnknown) {
        return layer;
    }
    // With only the engine's names set, the first new name gets layer 3 and the next one 6.
    const int unnamed = FindName("");
    Require(unnamed != kUnknown, "All layers have names already");
    names[unnamed] = name;
    return unnamed;
}

void Layers::Reset() {
    names = MakeEngineNames();
}

}  // namespace Vellum
