#pragma once

#include "engine/scene/behaviour.h"
#include "engine/ui/controls/joystick_logic.h"

namespace Vellum {
class Canvas;
class Scene;
class StandaloneInputModule;
struct Gesture;
}  // namespace Vellum

namespace Lightfoot {

/// The movement stick of the engine's interface. It listens to raw touches, not to the event system: those of the
/// host page where the page owns the screen, else those of the gesture recognizer, in which the mouse is finger 0.
class UIJoystick final : public Behaviour, public JoystickLogic {
    VELLUM_CLASS(UIJoystick, Behaviour)
public:
    UIJoystick();

    /// Whether the host page feeds the touches; chosen once, as the stick wakes.
    static bool IsUseWebGLTouch();

    /// Only the host page's touches have an input module to ask; elsewhere it is false.
    bool IsRaycastHitAny(float x, float y) const override;

    /// Kept for the scripts; the stick itself does not read it.
    bool DontStopRaycast = false;

private:
    void Fields(FieldArchive& archive) override;
    void Awake() override;
    void Start() override { TakeRestingPlace(); }
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override { CenterIdleThumb(); }

    Handle<Camera> GetCanvasCamera() const override;
    void ShowVisibleRoot(bool isShown) override;

    void OnGestureStart(const Gesture& gesture);
    void OnGestureHeld(const Gesture& gesture);
    void OnGestureEnd(const Gesture& gesture);
    void OnGestureCancel(const Gesture& gesture);
    void OnChangeScene(Handle<Scene> oldScene, Handle<Scene> newScene);
    void Subscribe(bool isAdding);

    Handle<Canvas> canvas;
    Handle<StandaloneInputModule> standaloneInputModule;
    bool isWebGLTouch = false;
    bool isSubscribed = false;
};

}  // namespace Lightfoot
