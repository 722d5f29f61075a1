#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace Vellum {

/// The game's layer matrix, as a built-in resource. Without one, all layers touch each other.
class PhysicsSettings : public Asset {
    VELLUM_CLASS(PhysicsSettings, Asset)
public:
    /// Called as the collision world opens, by which time the game has named its layers.
    static void ApplyBuiltIn();

protected:
    void Fields(FieldArchive& archive) override;

private:
    std::vector<std::array<std::string, 2>> ignoredLayerPairs;
};

}  // namespace Vellum
