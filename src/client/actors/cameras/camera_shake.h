#pragma once

#include "base/event.h"
#include "client/actors/cameras/camera_shake_core.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// The camera shake of engine templates. The last one created is the current instance, through which the scripts
/// start and cancel shakes; its own camera, or else the main camera, is shaken when the template names none. Main
/// thread only.
class CameraShake final : public Behaviour, public CameraShakeCore {
    VELLUM_CLASS(CameraShake, Behaviour)
public:
    // Each does nothing while there is no current instance.
    static void Shake();
    static void Shake(const CameraShakeValues& values);
    static void Shake(Callback callback);
    static void Shake(const CameraShakeValues& values, Callback callback);
    static void CancelShake();
    static void CancelShake(float time);
    static bool GetIsShaking();
    static bool GetIsCancelling();

    static Handle<CameraShake> GetInstance() { return instance; }
    static void SetInstance(Handle<CameraShake> value) { instance = std::move(value); }

    /// Makes the rectangle's size that of the screen, when it is not already.
    void CheckShakeRect();

    Event<> cameraShakeStarted;
    Event<> allCameraShakesCompleted;
    /// The camera, and the offset and the turn of its view.
    Event<Handle<Camera>, Vector3, Quaternion> cameraShake;

private:
    void Awake() override { instance = Handle<CameraShake>(this); }
    void OnEnable() override { FindCameras(); }
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    Behaviour& GetRoutineHost() const override { return const_cast<CameraShake&>(*this); }
    Handle<Camera> GetOwnCamera() const override;
    void StopRoutines() override { StopAllRoutines(); }
    void OnShakeStarted() override { cameraShakeStarted.Invoke(); }
    void OnAllShakesCompleted() override { allCameraShakesCompleted.Invoke(); }
    void OnCameraShake(const Handle<Camera>& camera, Vector3 offset, Quaternion rotation) override {
        cameraShake.Invoke(camera, offset, rotation);
    }

    static inline Handle<CameraShake> instance;
};

}  // namespace Lightfoot
