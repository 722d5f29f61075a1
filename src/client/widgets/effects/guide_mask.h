#pragma once

#include "engine/scene/behaviour.h"

namespace Vellum {
class Camera;
class Material;
class RectTransform;
}  // namespace Vellum

namespace Lightfoot {

/// Drives a guide highlight: a mask material whose rounded opening starts wider than the screen and shrinks onto one
/// interface element, following it while it moves. The material is that of the engine image on its object; on a
/// camera's object it is also the camera's full-screen effect, through which the finished picture is copied.
///
/// The material reads "_Radius" and the two ends of the opening along the element's long side, "_Center_X",
/// "_Center_Y", "_Center_XR" and "_Center_YR", all in units of the root rectangle (0 to 1 on each axis).
class GuideMask final : public Behaviour {
    VELLUM_CLASS(GuideMask, Behaviour)
public:
    /// The opening's radius at the start, wider than the screen.
    static constexpr float radius = 2.0f;

    /// The guide mask made last.
    static Handle<GuideMask> GetInstance() { return instance; }

    /// Starts the shrink, or has it start once the material is known.
    void DoChangeEffect();

    Handle<Material> ma;
    float ChangeSpeed = 1.0f;
    /// Applied to the speed near the end; it never falls below 0.05 a second.
    float Acceleration = 0.0f;
    /// Seconds of real time before the opening shrinks.
    float waitTime = 0.8f;
    Handle<RectTransform> uiRect;
    Handle<Camera> cam;
    Handle<RectTransform> rootRect;

private:
    void Fields(FieldArchive& archive) override;
    void Awake() override { instance = this; }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    Routine Shrink();
    void WriteCentres(float width, float height, float aspect);

    static inline Handle<GuideMask> instance;
    float count = 0.0f;
    bool isPlay = false;
};

}  // namespace Lightfoot
