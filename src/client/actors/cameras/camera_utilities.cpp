/*
 * Holds an orbiting follow camera and a table of cull distances by layer. For the camera, Update
 * eases the focal point after the target; LateUpdate then eases rotation and distance towards the
 * goals that Swipe and Pinch set, places the rig and keeps the camera above the ground. Start must
 * have run first, since it makes the focal point and sets the eased values.
 */
#include "client/actors/cameras/camera_utilities.h"

#include "base/numbers.h"
#include "client/actors/cameras/orbit.h"
#include "client/scene/quality/layer_define.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

constexpr float kAboveGround = 0.5f;
/// The offset eases in at this rate, whatever the template's smoothing says.
constexpr float kOffsetSmoothing = 5.0f;

}  // namespace

Handle<CameraFollow2> CameraFollow2::Bind(GameObject& object) {
    return object.GetOrAddComponent<CameraFollow2>();
}

void CameraFollow2::Start() {
    cachedTransform = GetTransform();
    focalPoint = GameObject::Create("CamerafocalPoint")->GetTransform();
    // This needs the focal point made just above. The rig is then put straight at its goal, so the
    // first frames do not ease in from elsewhere.
    MoveToTarget();
    angle = OriginAngle;
    const Quaternion rotation = Orbit::RotationFor(angle);
    oldDistance = Distance;
    const Vector3 focal = focalPoint->GetPosition();
    cachedTransform->SetPosition(Orbit::PositionFor(focal, rotation, Distance));
    cachedTransform->LookAt(focal);
    oldRotation = rotation;
    if (const Handle<Camera> camera = FindCamera()) {
        cameraTransform = camera->GetTransform();
        cameraLocalPosition = cameraTransform->GetLocalPosition();
    }
}

void CameraFollow2::SetTarget(Handle<Transform> value) {
    target = std::move(value);
    MoveToTarget();
}

void CameraFollow2::MoveToTarget() {
    // Puts the focal point in place at once, without easing. Before Start there is none, so a
    // target set early is only stored until Start calls this.
    if (target && focalPoint) {
        focalPoint->SetPosition(target->GetPosition() + target->GetRotation() * TargetOffset);
    }
}

void CameraFollow2::Update() {
    if (!target || !focalPoint) {
        return;
    }
    const Vector3 offset = target->GetRotation() * TargetOffset;
    // A frame of 0.02 s covers a tenth of the remaining way. The clamp keeps frames longer than
    // 0.2 s from overshooting.
    currentOffset = Vector3::Lerp(currentOffset, offset, Clamp01(Time::GetDeltaTime() * kOffsetSmoothing));
    focalPoint->SetPosition(target->GetPosition() + currentOffset);
}

void CameraFollow2::LateUpdate() {
    if (!target || !focalPoint) {
        return;
    }
    const float dt = Time::GetDeltaTime();
    // With a smoothing of 10 and a frame of 0.02 s, a tenth of the remaining turn is made. The
    // distance below closes in the same way.
    oldRotation = Quaternion::Slerp(oldRotation, Orbit::RotationFor(angle), dt * RotationSmoothing * 0.5f);
    oldDistance += (Distance - oldDistance) * dt * ZoomSmoothing * 0.5f;
    const Vector3 focal = focalPoint->GetPosition();
    cachedTransform->SetPosition(Orbit::PositionFor(focal, oldRotation, oldDistance));
    cachedTransform->LookAt(focal);
    if (cameraTransform) {
        // Last frame's lift above the ground is undone first; otherwise the camera would stay
        // raised after the ground falls away.
        cameraTransform->SetLocalPosition(cameraLocalPosition);
        Vector3 eye = cameraTransform->GetPosition();
        if (const std::optional<RaycastHit> ground = Orbit::FindGround(eye, EditorSupport::LayerMask::Walkable())) {
            // The camera is only ever lifted: over ground at 2, an eye at 2.2 goes to 2.5, while
            // one at 4 stays.
            eye.y = std::max(eye.y, ground->point.y + kAboveGround);
            cameraTransform->SetPosition(eye);
        }
    }
    if (audioListener) {
        audioListener->GetTransform()->SetPosition(target->GetPosition());
    }
}

Handle<Camera> CameraFollow2::FindCamera() const {
    return GetOwner().GetComponentInChildren<Camera>();
}

void CameraFollow2::SetFieldOfView(float value) {
    // An unchanged value is not written to the camera again.
    if (value == fieldOfView) {
        return;
    }
    fieldOfView = value;
    SyncFieldOfView();
}

void CameraFollow2::SyncFieldOfView() {
    if (const Handle<Camera> camera = FindCamera()) {
        camera->fieldOfView = fieldOfView;
    }
}

Tween CameraFollow2::TweenFieldOfView(float endValue, float duration) {
    return Orbit::TweenFieldOfView(Handle<CameraFollow2>(this), endValue, duration);
}

void CameraFollow2::Swipe(float x, float y) {
    if (!AllowRotation) {
        return;
    }
    if (AllowXRotation) {
        angle.x = Orbit::SwipePitch(*this, angle.x, y);
    }
    // A sideways swipe turns the rig without limit, while the upright one goes through SwipePitch.
    if (AllowYRotation) {
        angle.y += RotationSensitivity.y * x * Orbit::kSwipeScale;
    }
}

void CameraFollow2::Pinch(float delta) {
    if (AllowZoom) {
        // A positive delta brings the camera nearer. Only the goal changes, and LateUpdate eases
        // towards it.
        Distance = Clamp(Distance - Orbit::kPinchScale * delta, MinDistance, MaxDistance);
    }
}

void CameraFollow2::SyncImmediate() {
    if (target) {
        MoveToTarget();
    }
}

void CameraFollow2::SyncRotation() {
    // Skips the easing of the rotation; the distance still eases.
    oldRotation = Orbit::RotationFor(angle);
}

void CameraFollow2::ClampRotationAndDistance() {
    Distance = Clamp(Distance, MinDistance, MaxDistance);
    angle.x = Clamp(angle.x, MinPitchAngle, MaxPitchAngle);
}

float CameraFollow2::GetHeight(Vector3 position) const {
    const std::optional<RaycastHit> ground = Orbit::FindGround(position, EditorSupport::LayerMask::Walkable());
    // This is the ground's world height, not the height above it. Where no ground is found, the
    // position's own height comes back.
    return ground ? ground->point.y : position.y;
}

void CameraFollow2::Fields(FieldArchive& archive) {
    archive.Value("target", target);
    OrbitFields(archive, *this);
    archive.Value("audioListener", audioListener);
    archive.Value("Distance", Distance);
}

void CameraCullingDistance::Start() {
    _camera = GetOwner().GetComponent<Camera>();
}

void CameraCullingDistance::SetDistance(int layer, float distance) {
    // The layer is an index into the table, so an invalid one must not get through. A distance of
    // 0 is accepted.
    if (!Layers::IsValid(layer) || distance < 0.0f) {
        return;
    }
    cullDistances[static_cast<size_t>(layer)] = distance;
}

void CameraCullingDistance::Fields(FieldArchive& archive) {
    archive.Value("cullDistances", cullDistances);
}

}  // namespace Lightfoot
