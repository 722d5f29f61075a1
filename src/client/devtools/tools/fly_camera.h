#pragma once

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// A free-flying camera for looking a scene over: with the primary button held, the pointer turns it, W, A, S and D
/// move it in its own axes (two fingers fly straight ahead), left shift boosts, and space keeps it level. Content puts
/// it on a camera. Main thread only.
class FlyCamera final : public Behaviour {
    VELLUM_CLASS(FlyCamera, Behaviour)
private:
    void Update() override;

    Vector3 GetDirectionInput() const;
    Vector3 GetVelocity(const Vector3& direction);

    /// Units per second.
    float mainSpeed = 100.0f;
    /// Speed gained per second of boost.
    float shiftAdd = 250.0f;
    /// The bound of each boosted velocity component.
    float maxShift = 1000.0f;
    /// Degrees per pixel.
    float camSens = 0.25f;
    /// The pointer's position in the previous frame. Until the first press it is (255, 255), so a button already held
    /// when the camera appears turns it by the pointer's distance from there.
    Vector2 lastMouse = {255.0f, 255.0f};
    /// Grows while boosting, and halves back towards 1 afterwards.
    float totalRun = 1.0f;
};

}  // namespace Lightfoot
