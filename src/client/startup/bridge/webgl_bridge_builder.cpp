/*
 * Connects the bridge's function slots, flags and touch events to the host's implementations.
 * Initialize assigns the slots, copies flags and layers by value, and subscribes to one touch
 * source; each subscription leaves a function in unsubscribers that undoes it. OnGameStop resets
 * the bridge and the desktop keyboard, then runs those functions, so Initialize and OnGameStop
 * have to alternate.
 */
#include "client/startup/bridge/webgl_bridge_builder.h"

#include "client/actors/movement/moveable_object.h"
#include "client/actors/render/actor_render_effects.h"
#include "client/assets/materials/optimize_shader_keyword_asset.h"
#include "client/host/page/js_to_vellum.h"
#include "client/host/page/webgl_touch.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/shell/objects/game_layers.h"
#include "client/shell/webgl_bridge.h"
#include "client/startup/audio/audio_back_ends.h"
#include "client/startup/bridge/desktop_keyboard.h"
#include "engine/ui/events/touch_gestures.h"

namespace Lightfoot {
namespace {

using Raise = void (*)(int fingerIndex, float x, float y);

/// Each ends one subscription.
std::vector<std::function<void()>> unsubscribers;

// The stored function keeps the source by reference and the id by value, so the source must still
// exist when OnGameStop runs it.
template <class Source, class Listener>
void Subscribe(Source& source, Listener listener) {
    const DelegateId id = source.Add(listener);
    unsubscribers.emplace_back([&source, id] { source.Remove(id); });
}

void Forward(WebGLTouch::TouchEvent& source, Raise raise) {
    Subscribe(source, [raise](int fingerIndex, Vector2 position) { raise(fingerIndex, position.x, position.y); });
}

// The member pointer selects which of the gesture's positions is raised, the current one unless
// the caller names another.
void Forward(TouchGestures::GestureEvent& source, Raise raise, Vector2 Gesture::* place = &Gesture::position) {
    Subscribe(source, [raise, place](const Gesture& gesture) {
        raise(gesture.fingerIndex, (gesture.*place).x, (gesture.*place).y);
    });
}

// Only one source supplies start, down, up and cancel, or a touch could be raised twice. The
// choice is made once, here, and is not revisited if IsUseWebGLTouch changes later. Taps come from
// TouchGestures in both cases.
void ForwardTouches() {
    if (WebGLTouch::IsUseWebGLTouch()) {
        Forward(WebGLTouch::On_TouchStart, WebGLBridge::OnTouchStart);
        Forward(WebGLTouch::On_TouchDown, WebGLBridge::OnTouchDown);
        Forward(WebGLTouch::On_TouchUp, WebGLBridge::OnTouchUp);
        Forward(WebGLTouch::On_TouchCancel, WebGLBridge::OnTouchCancel);
    } else {
        // The start is reported where the finger first landed, whereas the other events use the
        // gesture's current position.
        Forward(TouchGestures::touchStart, WebGLBridge::OnTouchStart, &Gesture::startPosition);
        Forward(TouchGestures::touchDown, WebGLBridge::OnTouchDown);
        Forward(TouchGestures::touchUp, WebGLBridge::OnTouchUp);
        Forward(TouchGestures::cancel, WebGLBridge::OnTouchCancel);
    }
    Forward(TouchGestures::simpleTap, WebGLBridge::OnSimpleTap);
}

// Splits one returned structure into the three out parameters of the bridge's slot, so the area
// and its resolution come from the same reading.
void GetScreenSafeArea(Rect& safeArea, int& resolutionWidth, int& resolutionHeight) {
    const Korbelt::SafeArea screen = WebGLDevice::GetScreenSafeArea();
    safeArea = screen.area;
    resolutionWidth = screen.resolutionWidth;
    resolutionHeight = screen.resolutionHeight;
}

// The bridge passes materials by reference and the asset's functions take pointers, hence the
// wrapping lambdas. TryGetMask is assigned directly.
void ConnectShaderKeywords() {
    using Slots = WebGLBridge::OptimizeShaderKeywordAsset;
    Slots::EnableKeyword = [](Material& material, std::string_view key, bool isSingle) {
        OptimizeShaderKeywordAsset::EnableKeyword(&material, key, isSingle);
    };
    Slots::DisableKeyword = [](Material& material, std::string_view key) {
        OptimizeShaderKeywordAsset::DisableKeyword(&material, key);
    };
    Slots::DisablePostEffect = [](Material& material) { OptimizeShaderKeywordAsset::DisablePostEffect(&material); };
    Slots::TryGetMask = OptimizeShaderKeywordAsset::TryGetMask;
}

// These are snapshots, not live queries: a host value that changes afterwards is not seen through
// the bridge until Initialize runs again.
void CopyHostFlags() {
    WebGLBridge::isWindows = WebGLChannelAgent::IsWindows();
    WebGLBridge::isWeiXin = WebGLChannelAgent::IsWeixin();
    WebGLBridge::isXiaoMi = WebGLChannelAgent::IsXIAOMI();
    WebGLBridge::isMobileWeb = WebGLDevice::IsMobileWeb();
    WebGLBridge::isWeb = WebGLDevice::IsWeb();
    WebGLBridge::isPCWeb = WebGLDevice::IsPCWeb();
    WebGLBridge::isPCWeixin = WebGLDevice::IsWindowsWx();
    WebGLBridge::isUseWebGLTouch = WebGLTouch::IsUseWebGLTouch();
}

void CopyLayers() {
    WebGLBridge::GameLayers = {
        .Default = GameLayers::Default,
        .Clickable = GameLayers::Clickable,
        .Walkable = GameLayers::Walkable,
        .WaterSurface = GameLayers::WaterSurface,
        .UI3DTerrain = GameLayers::UI3DTerrain,
        .UI3DEffect = GameLayers::UI3DEffect,
        .UI3D = GameLayers::UI3D,
    };
}

}  // namespace

void WebGLBridgeBuilder::Initialize() {
    WebGLBridge::PlayAudioClip = AudioBackEnds::PlayAudioClipFromBridge;
    WebGLBridge::StopAudioClip = AudioBackEnds::StopAudioClip;
    WebGLBridge::GetTouchCount = TouchGestures::GetTouchCount;
    WebGLBridge::GetWebGLTouchCount = WebGLTouch::GetTouchCount;
    WebGLBridge::GetWebGLGetTouchPhase = WebGLTouch::GetTouchPhase;
    WebGLBridge::IsWebGLDeviceInitialized = WebGLDevice::IsInitialized;
    WebGLBridge::GetScreenSafeArea = GetScreenSafeArea;
    // Unlike the copied host flags, this reads the variable at each call, so focus changes are
    // seen.
    WebGLBridge::IsFocusVellum = [] { return JsToVellum::isFocusVellum; };
    WebGLBridge::CreateActorRenderEffect = CreateActorRenderEffect;
    // Adding twice leaves a single component, so one removal is enough.
    WebGLBridge::AddMoveableObject = [](GameObject& object) { object.GetOrAddComponent<MoveableObject>(); };
    WebGLBridge::RemoveMoveableObject = [](GameObject& object) {
        Object::Destroy(object.GetComponent<MoveableObject>());
    };
    ConnectShaderKeywords();
    // Has to come before the keyboard is chosen, since that test reads the isWeb flag copied here.
    CopyHostFlags();
    // A web page shows its own keyboard for the fields that ask; the desktop types into them from the engine's keys.
    if (!WebGLBridge::isWeb) {
        WebGLBridge::ShowKeyboard = DesktopKeyboard::Show;
    }
    ForwardTouches();
    CopyLayers();
}

void WebGLBridgeBuilder::OnGameStop() {
    WebGLBridge::OnGameStop();
    DesktopKeyboard::OnGameStop();
    // The list is swapped for an empty one before it is walked, so a second stop finds nothing to
    // undo and the next Initialize starts with a fresh list.
    for (const std::function<void()>& unsubscribe : std::exchange(unsubscribers, {})) {
        unsubscribe();
    }
}

}  // namespace Lightfoot
