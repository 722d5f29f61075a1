#pragma once

#include "client/actors/interface/ui_follow_core.h"
#include "engine/assets/settings_asset.h"
#include "engine/scene/behaviour.h"

namespace Vellum {
class Camera;
class Canvas;
class Text;
}  // namespace Vellum

namespace Lightfoot {

/// Keeps an interface element over a scene object, through the main camera or a camera of its own, after everything
/// else has moved. It does nothing while neither the object nor the camera moves, or while the object is behind the
/// main camera.
class UIFollowTarget final : public Behaviour {
    VELLUM_CLASS(UIFollowTarget, Behaviour)
public:
    static Vector3 CalculateScreenPosition(Vector3 worldPosition, const Handle<Camera>& camera,
                                           const Handle<Canvas>& canvas, const Handle<RectTransform>& rect) {
        return Korbelt::CalculateScreenPosition(worldPosition, camera, canvas, rect);
    }

    /// Counts the target as visible whatever the camera sees.
    void SetIsFixVisible(bool value) { isFixVis = value; }

    Handle<Transform> target;
    Handle<Camera> gameCamera;
    Handle<Canvas> canvas;

private:
    void Fields(FieldArchive& archive) override;
    void Awake() override;
    void Start() override { Synchronise(); }
    void LateUpdate() override { Synchronise(); }
    void OnDisable() override { placement.Forget(); }

    void Synchronise();

    Handle<RectTransform> rectTransform;
    Korbelt::FollowPlacement placement;
    bool isFixVis = false;
};

/// Keeps the text on its object at a target, in its parent's space, with the local scale of another transform, and
/// shows it only while the target is active.
class UIAttachName final : public Behaviour {
    VELLUM_CLASS(UIAttachName, Behaviour)
public:
    Handle<Transform> target;
    /// Whose local scale is copied.
    Handle<Transform> parent;

private:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void LateUpdate() override { UpdateTransform(); }

    void UpdateTransform();

    Handle<Text> text;
    Korbelt::NameLabelFollow follow;
};

/// The curve by which a UIFollowDistance shrinks its element over its span of distances: by default a smooth fall
/// from 1 to 0.
class UIFollowDistanceAnimationCurve final : public SettingsAsset {
    VELLUM_CLASS(UIFollowDistanceAnimationCurve, SettingsAsset)
public:
    AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);

private:
    void Fields(FieldArchive& archive) override;
};

/// Shrinks an interface element from 1 to 0 as its scene object moves away from the main camera, and draws the
/// nearer ones above the farther. The checks of all of them are spread over frames: with N enabled, each checks
/// every N frames.
class UIFollowDistance final : public Behaviour {
    VELLUM_CLASS(UIFollowDistance, Behaviour)
public:
    float GetMinDistance() const { return core.scale.GetMinDistance(); }
    void SetMinDistance(float value);
    float GetMaxDistance() const { return core.scale.GetMaxDistance(); }
    void SetMaxDistance(float value);
    const Handle<Transform>& GetTargetTransform() const { return targetTransform; }
    void SetTargetTransform(const Handle<Transform>& value);

private:
    void Fields(FieldArchive& archive) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Handle<Transform> targetTransform;
    Handle<UIFollowDistanceAnimationCurve> animationCurve;
    FollowDistanceCore core{AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f)};
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
};

}  // namespace Lightfoot
