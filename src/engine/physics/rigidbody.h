#pragma once

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

/// Moves its object at each physics step, and slides the colliders on and beneath it along whatever they meet. It has
/// unit mass, pushes nothing, never sleeps, and its rotation is always frozen. Setting the object's position moves the
/// body there.
class Rigidbody : public Behaviour {
    VELLUM_CLASS(Rigidbody, Behaviour)
public:
    Vector3 GetVelocity() const { return velocity; }

    /// A value that is not finite is logged and ignored.
    void SetVelocity(Vector3 value);

    /// Acts during the next step only. A value that is not finite is logged and ignored.
    void AddForce(Vector3 value);

    /// The share of its speed that the body loses in a second, as a rate.
    float drag = 0.0f;
    bool useGravity = true;
    /// Shows the object between its last two places, one step behind, so that it moves evenly at any frame rate.
    bool interpolate = false;

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;

    void Step(float deltaTime);

    /// Puts the object the given share of the way from the body's previous place to its present one.
    void Show(float progress);
    void FollowTeleport();
    bool CheckFinite(Vector3 value, const char* quantity) const;

    Vector3 velocity;
    Vector3 force;
    Vector3 position;
    Vector3 previousPosition;
    /// Where the body left its object. If the object is elsewhere, somebody else has moved it.
    Vector3 shownPosition;
};

}  // namespace Vellum
