#pragma once

#include <array>

#include "client/actors/cameras/orbit.h"
#include "engine/audio/audio_source.h"
#include "engine/graphics/view/camera.h"
#include "engine/math/quaternion.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace Lightfoot {

/// A plain orbit camera on the target that its template names: no swing, timed changes, yaw limit or callbacks. The
/// focal object that it makes before its first frame stays in the scene after it. Main thread only.
class CameraFollow2 final : public Behaviour, public OrbitSettings {
    VELLUM_CLASS(CameraFollow2, Behaviour)
public:
    /// The object's orbit camera, added when it has none.
    static Handle<CameraFollow2> Bind(GameObject& object);

    Handle<Transform> GetTarget() const { return target; }
    void SetTarget(Handle<Transform> value);
    Handle<AudioListener> GetAudioListener() const { return audioListener; }
    void SetAudioListener(Handle<AudioListener> value) { audioListener = std::move(value); }
    float GetFieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float value);
    void SyncFieldOfView();
    Tween TweenFieldOfView(float endValue, float duration);
    Vector2 GetAngle() const { return angle; }

    void Swipe(float x, float y);
    void Pinch(float delta);
    void SyncImmediate();
    void SyncRotation();
    void ClampRotationAndDistance();
    void MoveToTarget();
    /// The walkable ground under the point, or its own height where there is none.
    float GetHeight(Vector3 position) const;

    float Distance = 9.0f;

private:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void Fields(FieldArchive& archive) override;

    Handle<Camera> FindCamera() const;

    Handle<Transform> target;
    Handle<AudioListener> audioListener;

    Handle<Transform> cachedTransform;
    Handle<Transform> cameraTransform;
    Vector3 cameraLocalPosition;
    float oldDistance = 0.0f;
    Quaternion oldRotation = Quaternion::kIdentity;
    Vector2 angle;
    Vector3 currentOffset;
    Handle<Transform> focalPoint;
};

/// Holds a culling distance for each layer of its camera. Nothing hands them on yet. Main thread only.
class CameraCullingDistance final : public Behaviour {
    VELLUM_CLASS(CameraCullingDistance, Behaviour)
public:
    /// Ignores a layer outside the table and a negative distance.
    void SetDistance(int layer, float distance);
    void UpdateDistances() {}
    float GetDistance(int layer) const { return cullDistances.at(layer); }

private:
    void Start() override;
    void Fields(FieldArchive& archive) override;

    std::array<float, Layers::kCount> cullDistances{};
    Handle<Camera> _camera;
};

}  // namespace Lightfoot
