/*
 * Loads the ignored layer pairs from a built-in resource and enters them in the layer matrix, once
 * for each collision world that opens.
 */
#include "engine/physics/physics_settings.h"

#include "base/log.h"
#include "engine/assets/resources.h"
#include "engine/physics/physics.h"
#include "engine/scene/field_archive.h"

namespace Vellum {

void PhysicsSettings::ApplyBuiltIn() {
    const Handle<PhysicsSettings> settings = Resources::Load<PhysicsSettings>("physics_settings");
    if (!settings) {
        return;
    }
    for (const auto& [name, otherName] : settings->ignoredLayerPairs) {
        const int layer = Layers::NameToLayer(name);
        const int otherLayer = Layers::NameToLayer(otherName);
        // IgnoreLayerCollision requires valid numbers, so a bad name is caught here and costs just
        // its own pair. The order of the names does not matter, since both directions are set.
        if (Layers::IsValid(layer) && Layers::IsValid(otherLayer)) {
            Physics::IgnoreLayerCollision(layer, otherLayer);
        } else {
            Log::Error("The physics settings name an unknown layer in the pair '{0}', '{1}'", name, otherName);
        }
    }
}

void PhysicsSettings::Fields(FieldArchive& archive) {
    archive.Value("ignoredLayerPairs", ignoredLayerPairs);
}

}  // namespace Vellum
