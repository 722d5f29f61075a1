/*
 * Builds tweens for components out of a getter, a setter and an end value or a list of swings.
 * Simple changes go through TweenProperty; shakes, punches and rotations go through Property,
 * which wraps the accessors as Vector3 functions. Both finish in AttachTween, whose owner makes
 * the record end the tween before it steps on a destroyed component. The accessors rely on that
 * and use their handles without a check.
 */
#include "engine/tween/tween_shortcuts.h"

#include "engine/graphics/view/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"

namespace Vellum {
namespace {

/// A vector property of one component.
struct Property {
    // The functions hold handles because the tween runs on after this call. The plain reference in
    // `component` serves only until AttachTween, so a Property is used up within the statement
    // that makes it.
    template <class Target, class Getter, class Setter>
    Property(Target& target, Getter getter, Setter setter)
        : component(target),
          get([handle = Handle(&target), getter] { return std::invoke(getter, *handle); }),
          set([handle = Handle(&target), setter](Vector3 value) { std::invoke(setter, *handle, value); }) {}

    Tween Shake(const TweenShake& shake, float duration) const {
        return AttachTween(Tweens::Shake(get, set, shake, duration), component);
    }

    Tween Punch(const TweenPunch& punch, float duration) const {
        return AttachTween(Tweens::Punch(get, set, punch, duration), component);
    }

    Tween Rotate(Vector3 end, float duration, RotateMode mode) const {
        const auto getStart = [get = get, end, mode] {
            Vector3 start = get();
            for (int axis = 0; axis < 3 && mode == RotateMode::Shortest; ++axis) {
                // Shifts the start by whole turns and leaves the end as given: from 350 to 10 the
                // difference is 20, so the tween runs from -10 to 10.
                start[axis] = end[axis] - DeltaAngle(start[axis], end[axis]);
            }
            return start;
        };
        return AttachTween(Tweens::To(getStart, set, end, duration), component);
    }

    Component& component;
    Tweens::VectorGetter get;
    Tweens::VectorSetter set;
};

Property LocalPosition(Transform& transform) {
    return {transform, &Transform::GetLocalPosition, &Transform::SetLocalPosition};
}

Property LocalAngles(Transform& transform) {
    return {transform, &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles};
}

Property LocalScale(Transform& transform) {
    return {transform, &Transform::GetLocalScale, &Transform::SetLocalScale};
}

}  // namespace

// The id is the game object, so one key reaches the marked tweens of all its components, while the
// target picks out those of a single component.
Tween MarkTween(Tween tween, Component& component) {
    return tween.SetTarget(Handle<Object>(&component)).SetId(Handle<Object>(component.GetGameObject()));
}

Tween AttachTween(Tween tween, Component& component) {
    return MarkTween(tween, component).SetOwner(Handle<Object>(&component));
}

Tween TweenMove(Transform& transform, Vector3 end, float duration) {
    return TweenProperty(transform, &Transform::GetPosition, &Transform::SetPosition, end, duration);
}

Tween TweenLocalMove(Transform& transform, Vector3 end, float duration) {
    return TweenProperty(transform, &Transform::GetLocalPosition, &Transform::SetLocalPosition, end, duration);
}

Tween TweenScale(Transform& transform, Vector3 end, float duration) {
    return TweenProperty(transform, &Transform::GetLocalScale, &Transform::SetLocalScale, end, duration);
}

Tween TweenRotate(Transform& transform, Vector3 end, float duration, RotateMode mode) {
    return Property(transform, &Transform::GetEulerAngles, &Transform::SetEulerAngles).Rotate(end, duration, mode);
}

Tween TweenLocalRotate(Transform& transform, Vector3 end, float duration, RotateMode mode) {
    return LocalAngles(transform).Rotate(end, duration, mode);
}

// The value to rest on is read at the first step, so a shake begun during another one rests
// wherever that one had moved the transform.
Tween TweenShakePosition(Transform& transform, const TweenShake& shake, float duration) {
    return LocalPosition(transform).Shake(shake, duration);
}

Tween TweenShakeRotation(Transform& transform, const TweenShake& shake, float duration) {
    return LocalAngles(transform).Shake(shake, duration);
}

Tween TweenShakeScale(Transform& transform, const TweenShake& shake, float duration) {
    return LocalScale(transform).Shake(shake, duration);
}

Tween TweenPunchPosition(Transform& transform, const TweenPunch& punch, float duration) {
    return LocalPosition(transform).Punch(punch, duration);
}

Tween TweenPunchRotation(Transform& transform, const TweenPunch& punch, float duration) {
    return LocalAngles(transform).Punch(punch, duration);
}

// The push is added to the scale. A push of 0.2 on a scale of 1, with two swings and full
// elasticity, goes through 1, 1.2, 0.9 and 1.
Tween TweenPunchScale(Transform& transform, const TweenPunch& punch, float duration) {
    return LocalScale(transform).Punch(punch, duration);
}

Tween TweenAnchoredPosition(RectTransform& rect, Vector2 end, float duration) {
    return TweenProperty(rect, &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition, end, duration);
}

Tween TweenAnchoredPositionX(RectTransform& rect, float end, float duration) {
    const auto get = [](RectTransform& target) { return target.GetAnchoredPosition().x; };
    // Reads y anew at each step, so that something else can move it during the tween.
    const auto set = [](RectTransform& target, float x) {
        target.SetAnchoredPosition({x, target.GetAnchoredPosition().y});
    };
    return TweenProperty(rect, get, set, end, duration);
}

Tween TweenSizeDelta(RectTransform& rect, Vector2 end, float duration) {
    return TweenProperty(rect, &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta, end, duration);
}

Tween TweenShakeAnchoredPosition(RectTransform& rect, const TweenShake& shake, float duration) {
    // Shakes work on three axes. The z is dropped here, so the z of the strength has no effect.
    const auto set = [](RectTransform& target, Vector3 position) { target.SetAnchoredPosition(position.XY()); };
    return Property(rect, &RectTransform::GetAnchoredPosition3D, set).Shake(shake, duration);
}

Tween TweenFieldOfView(Camera& camera, float end, float duration) {
    const auto set = [](Camera& target, float degrees) { target.fieldOfView = degrees; };
    return TweenProperty(camera, &Camera::fieldOfView, set, end, duration);
}

Tween TweenShakeCamera(Camera& camera, const TweenShake& shake, float duration) {
    // The second AttachTween puts the camera in place of the transform as target and owner, so the
    // shake is selected by the camera and ends with it.
    return AttachTween(TweenShakePosition(*camera.GetTransform(), shake, duration), camera);
}

}  // namespace Vellum
