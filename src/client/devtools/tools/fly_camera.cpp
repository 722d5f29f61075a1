/*
 * Turns and moves a camera while the left button is held, and otherwise only keeps the stored
 * pointer position current. A held frame first applies the pointer's travel as rotation, then asks
 * GetDirectionInput for a local direction and GetVelocity for its speed, so the move already
 * follows the new heading. The boost in totalRun carries over between frames and changes only
 * while the button is held.
 */
#include "client/devtools/tools/fly_camera.h"

#include "base/numbers.h"
#include "engine/platform/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Lightfoot {
namespace {

constexpr float kRunDecay = 0.5f;
constexpr float kMaxRun = 1000.0f;

Vector2 GetPointerPosition() {
    return Input::GetTouchCount() > 0 ? Input::GetTouch(0).position : Input::GetMousePosition();
}

}  // namespace

void FlyCamera::Update() {
    const Vector2 pointer = GetPointerPosition();
    // A touch can land far from the last pointer position, so the press frame starts with zero
    // travel.
    if (Input::GetMouseButtonDown(MouseButton::Left)) {
        lastMouse = pointer;
    }
    if (!Input::GetMouseButton(MouseButton::Left)) {
        lastMouse = pointer;
        return;
    }
    const Handle<Transform> transform = GetTransform();
    const Vector2 moved = pointer - lastMouse;
    const Vector3 angles = transform->GetEulerAngles();
    // At the default 0.25, moving 40 pixels to the right adds 10 degrees of yaw; roll is forced to
    // zero.
    transform->SetEulerAngles({angles.x - moved.y * camSens, angles.y + moved.x * camSens, 0.0f});
    lastMouse = pointer;

    const Vector3 step = GetVelocity(GetDirectionInput()) * Time::GetDeltaTime();
    const float heightBefore = transform->GetPosition().y;
    transform->SetPosition(transform->GetPosition() + transform->TransformDirection(step));
    if (Input::GetKey(KeyCode::Space)) {
        Vector3 level = transform->GetPosition();
        level.y = heightBefore;
        transform->SetPosition(level);
    }
}

Vector3 FlyCamera::GetDirectionInput() const {
    if (Input::GetTouchCount() > 1) {
        return {0.0f, 0.0f, 1.0f};
    }
    Vector3 direction;
    for (const auto& [key, axis] :
         {std::pair(KeyCode::W, Vector3{0, 0, 1}), std::pair(KeyCode::S, Vector3{0, 0, -1}),
          std::pair(KeyCode::A, Vector3{-1, 0, 0}), std::pair(KeyCode::D, Vector3{1, 0, 0})}) {
        if (Input::GetKey(key)) {
            direction = direction + axis;
        }
    }
    return direction;
}

Vector3 FlyCamera::GetVelocity(const Vector3& direction) {
    if (!Input::GetKey(KeyCode::LeftShift)) {
        // A boost of 8 falls to 4, 2 and 1 over three frames, whatever their length.
        totalRun = Clamp(totalRun * kRunDecay, 1.0f, kMaxRun);
        return direction * mainSpeed;
    }
    totalRun += Time::GetDeltaTime();
    // At the defaults a single axis reaches the 1000 bound when totalRun is 4, three seconds after
    // starting from 1.
    const Vector3 boosted = direction * totalRun * shiftAdd;
    return {Clamp(boosted.x, -maxShift, maxShift), Clamp(boosted.y, -maxShift, maxShift),
            Clamp(boosted.z, -maxShift, maxShift)};
}

}  // namespace Lightfoot
