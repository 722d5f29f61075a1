#pragma once

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// Turns a transform about its own axes by Euler angles in degrees, as each spinning behaviour does once a frame.
void SpinLocally(Transform& transform, const Vector3& degrees);

/// Spins its object about its own axes at speeds that it takes when it starts. Props, effects and pickups carry it.
class RotateThis final : public Behaviour {
    VELLUM_CLASS(RotateThis, Behaviour)
public:
    // Degrees per second, read only when the behaviour starts.
    float rotationSpeedX = 90.0f;
    float rotationSpeedY = 0.0f;
    float rotationSpeedZ = 0.0f;

    /// Read every frame, so that it can slow, stop or reverse a running spin.
    float rotateSpeedRadio = 1.0f;

    Vector3 rotationVec;

private:
    void Start() override;
    void Update() override;
    void Fields(FieldArchive& archive) override;
};

/// Spins its object about its own axes, at speeds read every frame.
class SelfRotate final : public Behaviour {
    VELLUM_CLASS(SelfRotate, Behaviour)
public:
    // Degrees per second.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

private:
    void Update() override;
    void Fields(FieldArchive& archive) override;
};

/// Keeps its object at an offset and an extra rotation from a target. It moves late in the frame, so that it follows
/// animated bones; its own parent and scale stay as they are.
class AttachTransform final : public Behaviour {
    VELLUM_CLASS(AttachTransform, Behaviour)
public:
    Handle<Transform> target;

    /// In the target's rotated frame, without its scale.
    Vector3 offset;

    /// Degrees, applied in the target's frame.
    Vector3 rotation;

private:
    void LateUpdate() override;
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
