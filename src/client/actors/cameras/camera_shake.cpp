/*
 * Gives scripts static calls that pass to the current shake instance, and ties the shake core to
 * an engine behaviour. The shaking itself happens in the core; this code guards against a missing
 * instance, finds the object's own camera and archives the settings.
 */
#include "client/actors/cameras/camera_shake.h"

#include "engine/platform/screen.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

void CameraShake::Shake() {
    if (instance) {
        instance->DoShake();
    }
}

void CameraShake::Shake(const CameraShakeValues& values) {
    if (instance) {
        instance->DoShake(values);
    }
}

void CameraShake::Shake(Callback callback) {
    if (instance) {
        instance->DoShake(std::move(callback));
    }
}

void CameraShake::Shake(const CameraShakeValues& values, Callback callback) {
    if (instance) {
        instance->DoShake(values, std::move(callback));
    }
}

void CameraShake::CancelShake() {
    if (instance) {
        instance->DoCancelShake();
    }
}

void CameraShake::CancelShake(float time) {
    if (instance) {
        instance->DoCancelShake(time);
    }
}

bool CameraShake::GetIsShaking() {
    return instance && instance->IsShaking();
}

bool CameraShake::GetIsCancelling() {
    return instance && instance->IsCancelling();
}

void CameraShake::CheckShakeRect() {
    const auto width = static_cast<float>(Screen::GetWidth());
    const auto height = static_cast<float>(Screen::GetHeight());
    // Screen sizes are whole numbers that a float holds exactly, so the plain comparison is
    // reliable. The rectangle's x and y are left alone, because the core keeps the mean screen
    // offset there.
    if (shakeRect.width != width || shakeRect.height != height) {
        shakeRect.width = width;
        shakeRect.height = height;
    }
}

void CameraShake::OnDestroy() {
    // A later shake may have become the current one meanwhile.
    if (instance == this) {
        instance = {};
    }
}

Handle<Camera> CameraShake::GetOwnCamera() const {
    // Only this very object is searched. An empty result lets FindCameras go on to the main
    // camera.
    return GetOwner().GetComponent<Camera>();
}

void CameraShake::Fields(FieldArchive& archive) {
    // Only the cameras and the settings are archived; running shakes and their counts are not.
    archive.Value("cameras", cameras);
    archive.Value("numberOfShakes", numberOfShakes);
    archive.Value("shakeAmount", shakeAmount);
    archive.Value("rotationAmount", rotationAmount);
    archive.Value("distance", distance);
    archive.Value("speed", speed);
    archive.Value("decay", decay);
    archive.Value("guiShakeModifier", guiShakeModifier);
    archive.Value("multiplyByTimeScale", multiplyByTimeScale);
}

}  // namespace Lightfoot
