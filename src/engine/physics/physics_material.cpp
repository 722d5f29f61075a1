/*
 * Merges the surface properties of two touching materials and works out the velocity that is left
 * after an impact. Deflect reads the values of the one surface it is called on, so both sides
 * count only after CombinedWith.
 */
#include "engine/physics/physics_material.h"

#include "engine/scene/field_archive.h"

namespace Vellum {
namespace {

float Combine(float a, float b, PhysicsMaterialCombine way) {
    return way == PhysicsMaterialCombine::Multiply ? a * b : (a + b) / 2.0f;
}

}  // namespace

SurfaceProperties SurfaceProperties::CombinedWith(const SurfaceProperties& other) const {
    // The larger enum value wins: Average against Multiply gives Multiply, so frictions of 0.6 and
    // 0.5 become 0.3, not 0.55.
    const PhysicsMaterialCombine friction = std::max(frictionCombine, other.frictionCombine);
    const PhysicsMaterialCombine bounce = std::max(bounceCombine, other.bounceCombine);
    return {Combine(dynamicFriction, other.dynamicFriction, friction),
            Combine(staticFriction, other.staticFriction, friction), Combine(bounciness, other.bounciness, bounce),
            friction, bounce};
}

Vector3 SurfaceProperties::Deflect(Vector3 velocity, Vector3 normal) const {
    const float impact = -Vector3::Dot(velocity, normal);
    if (impact <= 0.0f) {
        return velocity;
    }
    const Vector3 slide = velocity + normal * impact;
    // Friction grows with the impact. At an impact of 5 and frictions of 0.6, a slide of 2 stops
    // dead, while one of 4 loses 3 and goes on at 1.
    const bool sticks = slide.Magnitude() <= staticFriction * impact;
    const Vector3 braked = sticks ? Vector3::kZero : Vector3::MoveTowards(slide, {}, dynamicFriction * impact);
    return braked + normal * (impact * bounciness);
}

void PhysicsMaterial::Fields(FieldArchive& archive) {
    archive.Value("dynamicFriction", dynamicFriction);
    archive.Value("staticFriction", staticFriction);
    archive.Value("bounciness", bounciness);
    archive.Value("frictionCombine", frictionCombine);
    archive.Value("bounceCombine", bounceCombine);
}

}  // namespace Vellum
