#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/tween/tweens.h"

// Tweens of the engine's components. Each starts from the value that the component has at the first step, has the
// component as its target and the component's object as its id, and dies with the component.

namespace Vellum {

class Camera;
class RectTransform;

LIGHTFOOT_ENUM(RotateMode, int, Shortest, Beyond360);

/// Gives a tween the target and the id of a shortcut, by which scripts select it. Its life is not tied to the
/// component, so its setter must skip a destroyed one.
Tween MarkTween(Tween tween, Component& component);

/// Gives a tween the target, the id and the owner of a shortcut.
Tween AttachTween(Tween tween, Component& component);

/// The shortcut for any property: `TweenProperty(light, &Light::GetRange, &Light::SetRange, 5.0f, 0.3f)`.
template <class Target, class Getter, class Setter, class Value>
Tween TweenProperty(Target& component, Getter get, Setter set, Value end, float duration) {
    const Handle<Target> handle = &component;
    const Tween tween = Tweens::To([=] { return std::invoke(get, *handle); },
                                   [=](Value value) { std::invoke(set, *handle, value); }, end, duration);
    return AttachTween(tween, component);
}

Tween TweenMove(Transform& transform, Vector3 end, float duration);
Tween TweenLocalMove(Transform& transform, Vector3 end, float duration);
Tween TweenScale(Transform& transform, Vector3 end, float duration);

/// To Euler angles. Each angle takes the shorter way round, or with Beyond360 runs from its present value in [0, 360)
/// to the given one, however far that is.
Tween TweenRotate(Transform& transform, Vector3 end, float duration, RotateMode mode = RotateMode::Shortest);
Tween TweenLocalRotate(Transform& transform, Vector3 end, float duration, RotateMode mode = RotateMode::Shortest);

// These six work on the local pose.

Tween TweenShakePosition(Transform& transform, const TweenShake& shake, float duration);
Tween TweenShakeRotation(Transform& transform, const TweenShake& shake, float duration);
Tween TweenShakeScale(Transform& transform, const TweenShake& shake, float duration);
Tween TweenPunchPosition(Transform& transform, const TweenPunch& punch, float duration);
Tween TweenPunchRotation(Transform& transform, const TweenPunch& punch, float duration);
Tween TweenPunchScale(Transform& transform, const TweenPunch& punch, float duration);

Tween TweenAnchoredPosition(RectTransform& rect, Vector2 end, float duration);

/// Leaves y to others.
Tween TweenAnchoredPositionX(RectTransform& rect, float end, float duration);
Tween TweenSizeDelta(RectTransform& rect, Vector2 end, float duration);
Tween TweenShakeAnchoredPosition(RectTransform& rect, const TweenShake& shake, float duration);

Tween TweenFieldOfView(Camera& camera, float end, float duration);

/// Shakes the camera's local position.
Tween TweenShakeCamera(Camera& camera, const TweenShake& shake, float duration);

}  // namespace Vellum
