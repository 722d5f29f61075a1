/*
 * Shakes cameras by overriding their view matrices from routines. DoShake starts one routine for
 * each active camera; each frame the routine updates its own entry in the camera's list, averages
 * the list and sets the view. The count kept for each camera tells which routine is the last to
 * end, and that one hands the view back. Both cancels stop the routines first and then clear lists
 * and counts themselves, and the timed one eases the views back in a routine of its own.
 */
#include "client/actors/cameras/camera_shake_core.h"

#include <numbers>

#include "base/log.h"
#include "base/random.h"
#include "client/render/frame/cameras.h"
#include "engine/math/matrix.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Lightfoot {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
/// A cycle never lasts less than a frame at 30 frames a second.
constexpr float kShortestPeriod = 1.0f / 30.0f;
constexpr float kShortestTotal = 0.1f;
constexpr float kLeastSpeed = 0.1f;
constexpr float kLeastAverageLength = 0.0001f;
/// The camera's view looks along -z, its transform along +z.
constexpr Vector3 kViewMirror{1.0f, 1.0f, -1.0f};

// Draws points in the cube around the sphere until one falls inside, which spreads them evenly
// through the ball. About half of the draws pass, so the loop is short.
Vector3 InsideUnitSphere() {
    Random& random = Random::Shared();
    while (true) {
        const Vector3 point{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (point.SqrMagnitude() <= 1.0f) {
            return point;
        }
    }
}

float SignOf(float seedAxis) {
    return seedAxis > 0.5f ? 1.0f : -1.0f;
}

/// The shake's speed fitted to a whole number of milliseconds, as the cycles are counted in them.
float NormalizeSpeed(float speed, int numberOfShakes) {
    // A speed of 50 with 2 shakes gives a period of 0.1257 s and a total of 0.2513 s, rounded to
    // 251 ms. Each cycle then lasts 0.1255 s, and the speed becomes about 50.07.
    const float period = std::max(kTwoPi / speed, kShortestPeriod);
    float total = period * static_cast<float>(numberOfShakes);
    // An endless shake, of speed 0, gives INT_MIN here, and so the shortest total.
    const int milliseconds = RoundToInt(total * 1000.0f);
    // One shake at speed 200 has its period raised to 0.033 s, and its total is then raised to 0.1
    // s, so the speed falls to about 62.8.
    total = std::max(static_cast<float>(milliseconds) / 1000.0f, kShortestTotal);
    return std::max(kTwoPi / (total / static_cast<float>(numberOfShakes)), kLeastSpeed);
}

Vector3 GetGeometricAvgPosition(const std::list<ShakeState>& list) {
    Vector3 sum;
    for (const ShakeState& state : list) {
        sum += state.shakePosition;
    }
    // The result goes into a view matrix, which moves the world and not the camera, hence the
    // minus. The list must hold at least one state, as the sum is divided by its size.
    return -sum / static_cast<float>(list.size());
}

Vector2 GetGeometricAvgGui(const std::list<ShakeState>& list) {
    Vector2 sum;
    for (const ShakeState& state : list) {
        sum += state.guiShakePosition;
    }
    return sum / static_cast<float>(list.size());
}

/// Each rotation joins the sum on the side of it that the sum lies on; the empty sum lies on neither, so the first
/// one is taken away.
Quaternion GetAvgRotation(const std::list<ShakeState>& list) {
    Quaternion sum{0.0f, 0.0f, 0.0f, 0.0f};
    for (const ShakeState& state : list) {
        // A quaternion and its negative are the same turn. Without the sign, two nearly equal
        // turns could cancel each other out in the sum.
        const float sign = Quaternion::Dot(sum, state.shakeRotation) > 0.0f ? 1.0f : -1.0f;
        const Quaternion& r = state.shakeRotation;
        sum = {sum.x + sign * r.x, sum.y + sign * r.y, sum.z + sign * r.z, sum.w + sign * r.w};
    }
    const float length = std::sqrt(Quaternion::Dot(sum, sum));
    // Turns that nearly cancel leave a sum too short to give a direction, so the first shake's
    // turn is used. The list must not be empty.
    if (length > kLeastAverageLength) {
        return {sum.x / length, sum.y / length, sum.z / length, sum.w / length};
    }
    return list.front().shakeRotation;
}

Quaternion NormalizeQuaternion(Quaternion q) {
    const float length = std::sqrt(Quaternion::Dot(q, q));
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion QuaternionFromMatrix(const Matrix4x4& m) {
    return Quaternion::LookRotation(m.GetColumn(2).XYZ(), m.GetColumn(1).XYZ());
}

/// How many world units a screen pixel is worth just ahead of the camera.
float GetPixelWidth(const Transform& transform, const Camera& camera) {
    const Vector3 position = transform.GetPosition();
    const Vector3 ahead = camera.WorldToScreenPoint(position - 0.01f * transform.GetForward());
    const Vector3 beside = ahead.y > 0.0f ? ahead - Vector3{0.0f, 1.0f, 0.0f} : ahead + Vector3{0.0f, 1.0f, 0.0f};
    const Vector3 world = camera.ScreenToWorldPoint(beside);
    return 1.0f / (transform.InverseTransformPoint(position) - transform.InverseTransformPoint(world)).Magnitude();
}

void SetView(Camera& camera, Vector3 offset, Quaternion rotation) {
    // Read from the right: the world goes into the camera's own space, is mirrored in z, turned
    // and then shifted. With no offset and no turn this is the camera's plain view.
    camera.SetWorldToCameraMatrix(Matrix4x4::TRS(offset, rotation, kViewMirror) *
                                  camera.GetTransform()->GetWorldToLocalMatrix());
}

}  // namespace

void CameraShakeCore::DoShake(Callback callback) {
    DoShake(static_cast<const CameraShakeValues&>(*this), std::move(callback));
}

void CameraShakeCore::DoShake(const CameraShakeValues& values, Callback callback) {
    // All cameras share one seed, so they shake in the same directions.
    const Vector3 seed = InsideUnitSphere();
    // A camera may be switched by the first step of another's shake.
    for (const Handle<Camera>& camera : std::vector(cameras)) {
        if (camera && camera->IsActiveAndEnabled()) {
            // Each routine gets its own copy of the callback, which is therefore called once for
            // each camera.
            StartRoutine(DoShake_Internal(camera, seed, values, callback));
        }
    }
}

void CameraShakeCore::StartRoutine(Routine routine) {
    // Finished routines are dropped here, so the list does not grow with each shake.
    std::erase_if(routines, [](RoutineId id) { return !Behaviour::IsRoutineRunning(id); });
    routines.push_back(GetRoutineHost().StartRoutine(std::move(routine)));
}

// The arguments are taken by value because the routine outlives the call that started it. Changing
// the settings during a shake therefore does not affect it.
Routine CameraShakeCore::DoShake_Internal(Handle<Camera> camera, Vector3 seed, CameraShakeValues values,
                                          Callback callback) {
    const float speed = NormalizeSpeed(values.speed, values.numberOfShakes);
    if (cancelling) {
        co_await Wait::NextFrame();
    }
    const Vector3 mod{SignOf(seed.x), SignOf(seed.y), SignOf(seed.z)};
    // A shake that joins others already running does not announce a start again.
    if (!shaking) {
        shaking = true;
        OnShakeStarted();
    }
    ++shakeCount[camera];
    // The list may have changed during the wait above.
    const Handle<Camera> first = !cameras.empty() && cameras.front() ? cameras.front() : camera;
    const float pixelWidth = GetPixelWidth(*first->GetTransform(), *first);

    int currentShakes = values.numberOfShakes;
    float shakeDistance = values.distance;
    float rotationStrength = 1.0f;
    float startTime = Time::GetTime();
    const float scale = values.multiplyByTimeScale ? Time::GetTimeScale() : 1.0f;
    const float pixelScale = scale * pixelWidth * values.guiShakeModifier;
    const Vector3 start1;
    const Quaternion startR = Quaternion::kIdentity;
    const Vector2 start2;

    // The reference outlasts the waits, because the map keeps its entries in place when it grows
    // and ResetState empties a list without erasing its entry. ClearState does erase them, so the
    // routines must be stopped before it.
    std::list<ShakeState>& list = states[camera];
    const Transform& transform = *camera->GetTransform();
    // The entry begins with the camera's world pose, which is no shake offset. The loop replaces
    // it before anything is averaged or the routine waits.
    const auto state =
        list.emplace(list.end(), transform.GetPosition(), transform.GetRotation(), Vector2{shakeRect.x, shakeRect.y});
    const Vector3& amount = values.shakeAmount;
    const Vector3& turn = values.rotationAmount;
    // The camera may be destroyed during a wait, so it is tested again before each step.
    while (currentShakes > 0 && camera) {
        // Either limit ends the shake early, and a kind of motion that is set to zero is not
        // tested. With a distance of 0.1 and a decay of 0.2, the distance passes its limit after
        // 21 cycles, even if more were asked for.
        if (checkForMinimumValues && turn != Vector3::kZero && rotationStrength <= minRotationValue) {
            break;
        }
        if (checkForMinimumValues && amount != Vector3::kZero && values.distance != 0.0f &&
            shakeDistance <= minShakeValue) {
            break;
        }
        // At the start of a cycle the sine is 0 and the cosine 1, so the shift is all in y and the
        // turn all in x and z. A quarter cycle later it is the other way round.
        const float t = (Time::GetTime() - startTime) * speed;
        const float s = std::sin(t);
        const float c = std::cos(t);
        state->shakePosition =
            start1 + Vector3{s * mod.x * amount.x, c * mod.y * amount.y, s * mod.z * amount.z} * shakeDistance * scale;
        const Vector3 degrees =
            Vector3{c * mod.x * turn.x, s * mod.y * turn.y, c * mod.z * turn.z} * rotationStrength * scale;
        state->shakeRotation = startR * Quaternion::Euler(degrees);
        state->guiShakePosition =
            start2 - Vector2{s * mod.x * amount.x, c * mod.y * amount.y} * shakeDistance * pixelScale;

        // The whole list is averaged, not just this shake. Of several routines on one camera, the
        // last to step in a frame sets the view that stays.
        const Vector3 offset = GetGeometricAvgPosition(list);
        const Quaternion rotation = NormalizeQuaternion(GetAvgRotation(list));
        SetView(*camera, offset, rotation);
        const Vector2 gui = GetGeometricAvgGui(list);
        shakeRect.x = gui.x;
        shakeRect.y = gui.y;

        // The cycle ends on the first frame past a full turn, and the next starts from that frame.
        // With a decay of 0.2, the distance goes 0.1, 0.08, 0.064.
        if (t > kTwoPi) {
            startTime = Time::GetTime();
            const float k = Clamp(values.decay, 0.0f, 1.0f);
            shakeDistance *= 1.0f - k;
            rotationStrength *= 1.0f - k;
            --currentShakes;
        }
        OnCameraShake(camera, offset, rotation);
        co_await Wait::NextFrame();
    }

    // The last shake on this camera resets the view and empties the list; an earlier one takes out
    // only its own entry, so that the others are averaged without it.
    if (--shakeCount[camera] == 0) {
        shaking = false;
        ResetState(camera);
        OnAllShakesCompleted();
    } else {
        list.erase(state);
    }
    // The callback comes last, when this shake's entry is gone, so it can start a new one.
    if (callback) {
        callback();
    }
}

void CameraShakeCore::ResetState(const Handle<Camera>& camera) {
    if (camera) {
        camera->ResetWorldToCameraMatrix();
    }
    shakeRect.x = 0.0f;
    shakeRect.y = 0.0f;
    if (const auto found = states.find(camera); found != states.end()) {
        found->second.clear();
    }
}

void CameraShakeCore::StopAllShakes() {
    StopRoutines();
    routines.clear();
}

void CameraShakeCore::DoCancelShake() {
    if (!shaking || cancelling) {
        return;
    }
    shaking = false;
    // The routines hold iterators into the lists, so they have to stop before the lists are
    // cleared.
    StopAllShakes();
    for (const Handle<Camera>& camera : cameras) {
        if (const auto found = shakeCount.find(camera); found != shakeCount.end()) {
            // Stopped routines never count themselves down. A count left at 1 would keep the next
            // shake from reaching 0, and its view would not be handed back.
            found->second = 0;
        }
        ResetState(camera);
    }
}

void CameraShakeCore::DoCancelShake(float time) {
    if (!shaking || cancelling) {
        return;
    }
    StopAllShakes();
    StartRoutine(DoResetState(cameras, time));
}

Routine CameraShakeCore::DoResetState(std::vector<Handle<Camera>> shaken, float time) {
    offsetCache.clear();
    rotationCache.clear();
    for (const Handle<Camera>& camera : shaken) {
        const Matrix4x4 worldToLocal = camera->GetTransform()->GetWorldToLocalMatrix();
        // The view is the shake's matrix times the world-to-local matrix, so multiplying by the
        // inverse leaves the shake alone, and its position is the offset.
        const Matrix4x4 pose = camera->GetWorldToCameraMatrix() * worldToLocal.Inverse();
        offsetCache.push_back(pose.GetPosition());
        // Undoing the mirror on the right leaves the shake's own turn. Its inverse would mirror the roll, and the
        // view would jump by twice the roll as the fade begins.
        const Matrix4x4 turned = pose * Matrix4x4::TRS({}, Quaternion::kIdentity, kViewMirror);
        rotationCache.push_back(QuaternionFromMatrix(turned));
        if (const auto found = shakeCount.find(camera); found != shakeCount.end()) {
            found->second = 0;
        }
        if (const auto found = states.find(camera); found != states.end()) {
            found->second.clear();
        }
    }
    const Handle<Camera> ownCamera = GetOwnCamera();
    float elapsed = 0.0f;
    const float x0 = shakeRect.x;
    const float y0 = shakeRect.y;
    cancelling = true;

    // A time of 0 skips the loop, so nothing is divided by it and the views come back at once.
    // Otherwise the first step shows the view as the shake left it, and halfway through half the
    // offset remains.
    while (elapsed < time) {
        for (size_t i = 0; i < shaken.size(); ++i) {
            if (!shaken[i]) {
                continue;
            }
            const float k = Clamp(elapsed / time, 0.0f, 1.0f);
            shakeRect.x = x0 * (1.0f - k);
            shakeRect.y = y0 * (1.0f - k);
            const Vector3 offset = offsetCache[i] * (1.0f - k);
            // The view matrix holds the transform's own rotation already, so the shake's turn eases to none.
            const Quaternion rotation = Quaternion::Slerp(rotationCache[i], Quaternion::kIdentity, elapsed / time);
            SetView(*shaken[i], offset, rotation);
            OnCameraShake(ownCamera, offset, rotation);
        }
        elapsed += Time::GetDeltaTime();
        co_await Wait::NextFrame();
    }

    for (const Handle<Camera>& camera : shaken) {
        if (camera) {
            camera->ResetWorldToCameraMatrix();
        }
        shakeRect.x = 0.0f;
        shakeRect.y = 0.0f;
    }
    shaking = false;
    cancelling = false;
}

void CameraShakeCore::FindCameras() {
    if (cameras.empty()) {
        if (const Handle<Camera> own = GetOwnCamera()) {
            cameras.push_back(own);
        }
    }
    if (cameras.empty()) {
        if (const Handle<Camera> main = Cameras::GetMainCamera()) {
            cameras.push_back(main);
        }
    }
    if (cameras.empty()) {
        Log::Error("Camera Shake: No cameras assigned in the inspector!");
    }
}

void CameraShakeCore::StopOwnRoutines() {
    // Stopping by id spares whatever else runs on the same host.
    for (const RoutineId id : routines) {
        Behaviour::StopRoutine(id);
    }
    routines.clear();
}

void CameraShakeCore::ClearState() {
    shakeRect = {};
    shaking = false;
    cancelling = false;
    states.clear();
    shakeCount.clear();
}

}  // namespace Lightfoot
