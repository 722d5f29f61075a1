#pragma once

#include "base/enum_names.h"
#include "engine/assets/asset.h"
#include "engine/math/vector.h"

namespace Vellum {

/// How the values of two touching materials become one. When they disagree, the later way in this list wins.
LIGHTFOOT_ENUM(PhysicsMaterialCombine, uint8_t, Average, Multiply);

/// How a surface holds back a body that slides on it, and throws back one that hits it.
struct SurfaceProperties {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    /// What holds where this surface touches another.
    SurfaceProperties CombinedWith(const SurfaceProperties& other) const;

    /// The velocity that is left of one that meets this surface.
    Vector3 Deflect(Vector3 velocity, Vector3 normal) const;
};

/// Surface properties that colliders can share.
class PhysicsMaterial : public Asset, public SurfaceProperties {
    VELLUM_CLASS(PhysicsMaterial, Asset)
protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Vellum
