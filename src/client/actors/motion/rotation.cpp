/*
 * Spins scene objects and pins one transform to another. The two spinning behaviours scale their
 * speeds by the frame time and hand the angles to SpinLocally, while AttachTransform recomputes
 * its whole pose from the target in the late update.
 */
#include "client/actors/motion/rotation.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Lightfoot {

void SpinLocally(Transform& transform, const Vector3& degrees) {
    // Multiplying on the right applies the turn in the object's own frame. Normalizing keeps
    // rounding errors from building up over many frames.
    transform.SetLocalRotation((transform.GetLocalRotation() * Quaternion::Euler(degrees)).Normalized());
}

void RotateThis::Start() {
    rotationVec = {rotationSpeedX, rotationSpeedY, rotationSpeedZ};
}

void RotateThis::Update() {
    SpinLocally(*GetTransform(), rotationVec * (Time::GetDeltaTime() * rotateSpeedRadio));
}

void RotateThis::Fields(FieldArchive& archive) {
    archive.Value("rotationSpeedX", rotationSpeedX);
    archive.Value("rotationSpeedY", rotationSpeedY);
    archive.Value("rotationSpeedZ", rotationSpeedZ);
    archive.Value("rotateSpeedRadio", rotateSpeedRadio);
}

void SelfRotate::Update() {
    SpinLocally(*GetTransform(), Vector3(x, y, z) * Time::GetDeltaTime());
}

void SelfRotate::Fields(FieldArchive& archive) {
    archive.Value("x", x);
    archive.Value("y", y);
    archive.Value("z", z);
}

void AttachTransform::LateUpdate() {
    // Without a target the object stays where it was last put.
    if (target) {
        const Quaternion turn = target->GetRotation();
        // The offset is turned but not scaled, so a target of scale 2 does not double the
        // distance.
        GetTransform()->SetPositionAndRotation(target->GetPosition() + turn * offset,
                                               turn * Quaternion::Euler(rotation));
    }
}

void AttachTransform::Fields(FieldArchive& archive) {
    archive.Value("target", target);
    archive.Value("offset", offset);
    archive.Value("rotation", rotation);
}

}  // namespace Lightfoot
