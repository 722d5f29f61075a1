#pragma once

#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/ui/events/input_module.h"

namespace Lightfoot {

/// While it is enabled, the input module on its object reads the page's fingers in place of the device's.
class WebGLTouchInputOverride final : public BaseInput {
    VELLUM_CLASS(WebGLTouchInputOverride, BaseInput)
public:
    int GetTouchCount() const override;
    /// An empty touch for an index outside the list.
    Touch GetTouch(int index) const override;

    /// A finger that is lifted without ever having come down is ignored. One that moves is taken as it is.
    void Record(int identifier, TouchPhase phase, Vector2 position);

private:
    void Awake() override;
    void OnEnable() override { SetModuleInput(this); }
    void OnDisable() override { SetModuleInput(nullptr); }
    void LateUpdate() override;

    void SetModuleInput(Handle<BaseInput> input) const;

    std::vector<Touch> touches;
    Handle<StandaloneInputModule> standaloneInputModule;
};

/// On hosts whose page owns the screen the engine sees no fingers. The page reports them as texts of identifier, x and
/// y, such as "3,120,455,4,600,80" for two. Main thread only.
class WebGLTouch {
public:
    /// Receives the finger's identifier and its position.
    using TouchEvent = Event<int, Vector2>;

    static bool IsUseWebGLTouch();

    /// On those hosts, puts the override on the event system.
    static void Initialize();

    // A piece that is no number throws before any touch of the text is delivered.
    static void OnWebTouchStart(std::string_view info) { Deliver(info, TouchPhase::Began, On_TouchStart); }
    static void OnWebTouchMove(std::string_view info) { Deliver(info, TouchPhase::Moved, On_TouchDown); }
    static void OnWebTouchEnd(std::string_view info) { Deliver(info, TouchPhase::Ended, On_TouchUp); }
    static void OnWebTouchCancel(std::string_view info) { Deliver(info, TouchPhase::Canceled, On_TouchCancel); }

    static int GetTouchCount();
    /// Stationary when there is no such touch.
    static TouchPhase GetTouchPhase(int index);

    static inline TouchEvent On_TouchStart;
    static inline TouchEvent On_TouchDown;
    static inline TouchEvent On_TouchUp;
    static inline TouchEvent On_TouchCancel;

private:
    static void Deliver(std::string_view info, TouchPhase phase, const TouchEvent& event);

    static inline Handle<WebGLTouchInputOverride> wXTouchInputOverride;
};

}  // namespace Lightfoot
