#pragma once

#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/graphics/view/camera.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// What one shake is made of. A new one holds the values of a new engine behaviour.
struct CameraShakeValues {
    int32_t numberOfShakes = 2;
    Vector3 shakeAmount{1.0f, 1.0f, 1.0f};
    /// Degrees on each axis.
    Vector3 rotationAmount{1.0f, 1.0f, 1.0f};
    float distance = 0.1f;
    /// Radians a second; made to fit a whole number of milliseconds at the start of each shake.
    float speed = 50.0f;
    /// The share of the amplitude that each cycle takes away, clamped to 0..1.
    float decay = 0.2f;
    float guiShakeModifier = 1.0f;
    bool multiplyByTimeScale = true;
};

/// One shake running on one camera: where it started and where it has got to.
struct ShakeState {
    ShakeState(Vector3 position, Quaternion rotation, Vector2 guiPosition)
        : startPosition(position),
          startRotation(rotation),
          guiStartPosition(guiPosition),
          shakePosition(position),
          shakeRotation(rotation),
          guiShakePosition(guiPosition) {}

    Vector3 startPosition;
    Quaternion startRotation;
    Vector2 guiStartPosition;
    Vector3 shakePosition;
    Quaternion shakeRotation;
    Vector2 guiShakePosition;
};

/// Shakes cameras through sine and cosine cycles whose amplitude decays from cycle to cycle. It never moves a camera:
/// it overrides the camera's view matrix, and hands it back when the shake ends. The shakes running on one camera are
/// averaged into one view. Each shake is a routine on the host's behaviour; the host, an engine behaviour or an RGUI
/// component, gives that behaviour, its own camera and whatever it makes of the moments of a shake. Main thread only.
class CameraShakeCore : public CameraShakeValues {
public:
    using Callback = std::function<void()>;

    static constexpr bool checkForMinimumValues = true;
    static constexpr float minShakeValue = 0.001f;
    static constexpr float minRotationValue = 0.001f;

    /// With the settings, or with the values given, which leave the settings as they are. The callback comes as each
    /// camera's shake ends.
    void DoShake(Callback callback = {});
    void DoShake(const CameraShakeValues& values, Callback callback = {});

    /// Only while something shakes and no fade-out runs. At once: the views come back, with no callback.
    void DoCancelShake();
    /// Over `time` seconds: the views ease back from where the shakes left them.
    void DoCancelShake(float time);

    bool IsShaking() const { return shaking; }
    bool IsCancelling() const { return cancelling; }

    /// The mean screen offset of the shakes of the camera last stepped, in x and y.
    const Rect& GetShakeRect() const { return shakeRect; }

    std::vector<Handle<Camera>> cameras;

protected:
    ~CameraShakeCore() = default;

    /// Where the routines run.
    virtual Behaviour& GetRoutineHost() const = 0;
    virtual Handle<Camera> GetOwnCamera() const = 0;
    /// Ends what runs on the routine host, as the cancels do.
    virtual void StopRoutines() = 0;

    virtual void OnShakeStarted() {}
    virtual void OnAllShakesCompleted() {}
    virtual void OnCameraShake(const Handle<Camera>& /*camera*/, Vector3 /*offset*/, Quaternion /*rotation*/) {}

    /// Adds the own camera when there are none, or else the main camera; logs when there is still none.
    void FindCameras();
    /// Ends this host's routines alone, for a host that is going away while its routine host stays.
    void StopOwnRoutines();
    /// Everything but the settings and the routines back to its value of creation.
    void ClearState();

    Rect shakeRect;
    bool shaking = false;
    bool cancelling = false;
    std::unordered_map<Handle<Camera>, std::list<ShakeState>> states;
    std::unordered_map<Handle<Camera>, int> shakeCount;
    std::vector<Vector3> offsetCache;
    std::vector<Quaternion> rotationCache;

private:
    Routine DoShake_Internal(Handle<Camera> camera, Vector3 seed, CameraShakeValues values, Callback callback);
    Routine DoResetState(std::vector<Handle<Camera>> shaken, float time);
    void StartRoutine(Routine routine);
    /// Hands the view back to the camera's transform and forgets its shakes.
    void ResetState(const Handle<Camera>& camera);
    void StopAllShakes();

    std::vector<RoutineId> routines;
};

}  // namespace Lightfoot
