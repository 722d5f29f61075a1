#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/arena.h"
#include "base/enum_names.h"
#include "base/event.h"
#include "base/handle.h"
#include "base/service_states.h"
#include "engine/math/rect.h"
#include "engine/platform/input.h"

namespace Vellum {
class GameObject;
class Material;
class Object;
}  // namespace Vellum

namespace Lightfoot {

class IActorRenderEffect;
class RGUIInputField;
struct RenderItem;

/// One playing sound, as every audio back end hands it out. Back ends recycle these, so callers hold a Ref.
class IAudioHandler : public Pooled {
public:
    virtual ~IAudioHandler() = default;
};

LIGHTFOOT_ENUM(ActoRenderEffectType, int32_t, DissolveEffect, FadeEffect, BlinkEffect);

/// The screen's safe area in device pixels, and the resolution that the host measures it against.
struct ScreenSafeArea {
    Rect area;
    Vector2 resolution;
};

/// The slots through which RGUI, the pipeline and the asset services reach the host, audio, touch input, the actors
/// and the scripts. Those fill them at start-up. Test a slot before calling it: an empty one means that the host
/// offers nothing. Main thread only.
class WebGLBridge {
public:
    template <class Signature>
    using Slot = std::function<Signature>;

    /// Receives the finger's index and its position.
    using TouchEvent = Event<int, Vector2>;

private:
    /// The slots that a stop empties, those of the services that stop. The others keep their values through a restart
    /// until the next start overwrites them.
    struct State {
        Slot<Ref<IAudioHandler>(std::string_view path, bool isLoop, Slot<void()> playEnd)> PlayAudioClip;
        Slot<int()> GetTouchCount;
        Slot<int()> GetWebGLTouchCount;
        Slot<TouchPhase(int index)> GetWebGLGetTouchPhase;
        Slot<bool()> IsWebGLDeviceInitialized;
        Slot<void(Rect& safeArea, int& resolutionWidth, int& resolutionHeight)> GetScreenSafeArea;
        Slot<bool()> IsFocusVellum;
        Slot<void(RGUIInputField&)> HideKeyboard;
        Slot<void(RGUIInputField&)> ShowKeyboard;
    };

    static bool IsStateInitial();

    static State state;
    static const ServiceStates::Entry stateEntry;

public:
    struct Layers {
        int Default;
        int Clickable;
        int Walkable;
        int WaterSurface;
        int UI3DTerrain;
        int UI3DEffect;
        int UI3D;
    };

    /// The host page's text fields, each named by the id that WebGLInputCreate gave it.
    struct WebGLInputPlugin {
        static inline Slot<void()> WebGLInputInit;
        static inline Slot<int(std::string_view canvasId, int x, int y, int width, int height, int fontSize,
                               std::string_view text, std::string_view placeholder, bool isMultiLine, bool isPassword,
                               bool isHidden, bool isMobile)>
            WebGLInputCreate;
        static inline Slot<void(int id, bool isSubmit)> WebGLInputEnterSubmit;
        static inline Slot<void(int id, Slot<void(int id, int direction)>)> WebGLInputTab;
        static inline Slot<void(int id)> WebGLInputFocus;
        static inline Slot<void(int id, Slot<void(int id)>)> WebGLInputOnFocus;
        static inline Slot<void(int id, Slot<void(int id)>)> WebGLInputOnBlur;
        static inline Slot<void(int id, Slot<void(int id, std::string_view text)>)> WebGLInputOnValueChange;
        static inline Slot<void(int id, Slot<void(int id, std::string_view text)>)> WebGLInputOnEditEnd;
        static inline Slot<int(int id)> WebGLInputSelectionStart;
        static inline Slot<int(int id)> WebGLInputSelectionEnd;
        static inline Slot<int(int id)> WebGLInputSelectionDirection;
        static inline Slot<void(int id, int start, int end)> WebGLInputSetSelectionRange;
        static inline Slot<void(int id, int maxLength)> WebGLInputMaxLength;
        static inline Slot<void(int id, std::string_view text)> WebGLInputText;
        static inline Slot<bool(int id)> WebGLInputIsFocus;
        static inline Slot<void(int id)> WebGLInputDelete;
        static inline Slot<void(int id)> WebGLInputForceBlur;
    };

    /// The shader-keyword optimiser.
    struct OptimizeShaderKeywordAsset {
        static inline Slot<void(Material&, std::string_view keyword, bool isSingle)> EnableKeyword;
        static inline Slot<void(Material&, std::string_view keyword)> DisableKeyword;
        static inline Slot<void(Material&)> DisablePostEffect;
        static inline Slot<bool(std::string_view keyword, int& mask)> TryGetMask;
    };

    // These raise the events below.
    static void OnTouchStart(int fingerIndex, float x, float y) { On_TouchStart.Invoke(fingerIndex, {x, y}); }
    static void OnTouchDown(int fingerIndex, float x, float y) { On_TouchDown.Invoke(fingerIndex, {x, y}); }
    static void OnTouchUp(int fingerIndex, float x, float y) { On_TouchUp.Invoke(fingerIndex, {x, y}); }
    static void OnTouchCancel(int fingerIndex, float x, float y) { On_TouchCancel.Invoke(fingerIndex, {x, y}); }
    static void OnSimpleTap(int fingerIndex, float x, float y) { On_SimpleTap.Invoke(fingerIndex, {x, y}); }
    static void OnWindowBlur() { OnWindowBlurEvent.Invoke(); }

    /// Empties the slots of the services that stop at a restart. The others are overwritten at the next start.
    static void OnGameStop();

    static inline TouchEvent On_TouchStart;
    static inline TouchEvent On_TouchDown;
    static inline TouchEvent On_TouchUp;
    static inline TouchEvent On_TouchCancel;
    static inline TouchEvent On_SimpleTap;
    static inline Event<> OnWindowBlurEvent;

    static constexpr Slot<Ref<IAudioHandler>(std::string_view path, bool isLoop, Slot<void()> playEnd)>& PlayAudioClip =
        state.PlayAudioClip;
    static inline Slot<void(Ref<IAudioHandler>)> StopAudioClip;

    static constexpr Slot<int()>& GetTouchCount = state.GetTouchCount;
    static constexpr Slot<int()>& GetWebGLTouchCount = state.GetWebGLTouchCount;
    static constexpr Slot<TouchPhase(int index)>& GetWebGLGetTouchPhase = state.GetWebGLGetTouchPhase;
    static constexpr Slot<bool()>& IsWebGLDeviceInitialized = state.IsWebGLDeviceInitialized;
    static constexpr Slot<void(Rect& safeArea, int& resolutionWidth, int& resolutionHeight)>& GetScreenSafeArea =
        state.GetScreenSafeArea;

    /// Asks GetScreenSafeArea, and takes the screen's width or height for a reported one of 0. Nothing while the slot
    /// is empty.
    static std::optional<ScreenSafeArea> TryGetSafeAreaInfo();
    static constexpr Slot<bool()>& IsFocusVellum = state.IsFocusVellum;
    static constexpr Slot<void(RGUIInputField&)>& HideKeyboard = state.HideKeyboard;
    static constexpr Slot<void(RGUIInputField&)>& ShowKeyboard = state.ShowKeyboard;

    static inline Slot<void(int functionId, int number, const Handle<Object>&)> C2LuaInvokeFun_Param_Int_Object;
    static inline Slot<void(int functionId, int number, const Handle<GameObject>&)> C2LuaInvokeFun_Param_Int_Go;

    /// Ends the scripts' references to an object that will be reused. It takes the address of the whole object.
    static inline Slot<void(const void*)> RemoveScriptObject;

    /// Whether the client's root behaviour exists now. The root fills it in; empty, there is no root.
    static inline Slot<bool()> IsGameRootExist;

    static inline Slot<std::shared_ptr<IActorRenderEffect>(ActoRenderEffectType, const std::vector<RenderItem>&)>
        CreateActorRenderEffect;
    static inline Slot<void(GameObject&)> AddMoveableObject;
    static inline Slot<void(GameObject&)> RemoveMoveableObject;

    static inline bool isWindows = false;
    static inline bool isWeiXin = false;
    static inline bool isXiaoMi = false;
    static inline bool isWeb = false;
    static inline bool isMobileWeb = false;
    static inline bool isPCWeb = false;
    static inline bool isPCWeixin = false;
    static inline bool isUseWebGLTouch = false;
    static inline Layers GameLayers{};
};

}  // namespace Lightfoot
