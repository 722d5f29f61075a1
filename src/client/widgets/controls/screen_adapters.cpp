/*
 * Fits panels, canvases and backdrop pictures to the screen. When a panel is enabled on an
 * initialised WebGL host, its adapter asks the bridge for the safe area, lets the inherited logic
 * apply it, and then tells the one callback that scripts may set. That logic comes back through
 * the overrides here for the shared area and the canvas scalers. The two resolution adapters work
 * alone: one picks the scaler's match once at its start, the other refits its picture in every
 * update.
 */
#include "client/widgets/controls/screen_adapters.h"

#include "base/state_text.h"
#include "client/shell/webgl_bridge.h"
#include "engine/platform/screen.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/canvas_scaler.h"
#include "engine/ui/widgets/image.h"

namespace Lightfoot {
namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};

/// The script's callback, which goes with its script state at a stop.
struct SafeAreaState {
    std::function<void()> hasSafeAeraCallBack;
};

SafeAreaState safeAreaState;
// The predicate answers true while no callback is held, which is the state that OnGameStop
// restores.
const Base::ServiceStates::Entry entry{"SafeAreaAdpater", safeAreaState,
                                       [] { return !safeAreaState.hasSafeAeraCallBack; }};

/// Outside the state: shared by every adapter for the process, so that the panels of a later run take the first
/// reference resolution and the last area at once.
ReferenceSafeArea sharedArea;
// Set by the first area that is applied and not cleared by a stop, so a callback set in a later
// run is called at once.
bool hasSafeArea = false;

}  // namespace

Handle<SafeAreaAdpater> SafeAreaAdpater::Bind(GameObject& object) {
    Handle<SafeAreaAdpater> adapter = object.GetComponent<SafeAreaAdpater>();
    return adapter ? adapter : object.AddComponent<SafeAreaAdpater>();
}

bool SafeAreaAdpater::IsHasSafeArea() {
    return hasSafeArea;
}

void SafeAreaAdpater::SetSafeAreaChangeCallBack(std::function<void()> action) {
    safeAreaState.hasSafeAeraCallBack = std::move(action);
    if (hasSafeArea && safeAreaState.hasSafeAeraCallBack) {
        // The call goes through a copy, because the callback may set another one or stop the game,
        // which would destroy the function while it runs.
        std::function<void()> call = safeAreaState.hasSafeAeraCallBack;
        call();
    }
}

void SafeAreaAdpater::OnGameStop() {
    safeAreaState = {};
}

void SafeAreaAdpater::AdjustSafeArea() {
    if (!rectTransform) {
        return;
    }
    const std::optional<ScreenSafeArea> reported = WebGLBridge::TryGetSafeAreaInfo();
    // Without a report, or when the area is not applied, the flag stays as it was and the callback
    // is not told.
    if (!reported || !ApplySafeArea(*rectTransform, reported->area, reported->resolution)) {
        return;
    }
    hasSafeArea = true;
    if (safeAreaState.hasSafeAeraCallBack) {
        std::function<void()> call = safeAreaState.hasSafeAeraCallBack;
        call();
    }
}

void SafeAreaAdpater::Awake() {
    rectTransform = GetGameObject()->GetComponent<RectTransform>();
    if (rectTransform) {
        WakePanel(*rectTransform);
    }
}

void SafeAreaAdpater::OnEnable() {
    // The query is itself a callable that may be unset, so it is tested before it is called.
    if (WebGLBridge::IsWebGLDeviceInitialized && WebGLBridge::IsWebGLDeviceInitialized()) {
        AdjustSafeArea();
    }
}

ReferenceSafeArea& SafeAreaAdpater::GetSharedArea() const {
    return sharedArea;
}

std::optional<Vector2> SafeAreaAdpater::FindScalerAbove() const {
    const Handle<CanvasScaler> scaler = GetGameObject()->GetComponentInParent<CanvasScaler>();
    return scaler ? std::optional(scaler->referenceResolution) : std::nullopt;
}

void SafeAreaAdpater::WidenParentScaler(Vector2 referenceResolution) {
    // A panel without a parent is inset all the same; there is no scaler to widen.
    const Handle<Transform> parent = GetTransform()->GetParent();
    // Only the direct parent is looked at, whereas FindScalerAbove searches further up the
    // hierarchy.
    const Handle<CanvasScaler> scaler = parent ? parent->GetGameObject()->GetComponent<CanvasScaler>() : nullptr;
    if (scaler) {
        scaler->referenceResolution = referenceResolution;
    }
}

void ResolutionAdapter::AdaptResolution() {
    // Looked up here and not in Start, since this method is public and may be called first.
    if (!scaler) {
        scaler = GetGameObject()->GetComponent<CanvasScaler>();
    }
    if (scaler) {
        scaler->matchWidthOrHeight = ChooseScreenMatch(Screen::GetSize(), scaler->referenceResolution);
    }
}

void ResolutionAdapter::Start() {
    canvas = GetGameObject()->GetComponent<Canvas>();
    if (canvas && canvas->IsRootCanvas()) {
        AdaptResolution();
    }
}

void ResolutionImageAdapter::Fields(FieldArchive& archive) {
    archive.Value("rawimage", rawimage);
    archive.Value("is_limit_scale", is_limit_scale);
}

void ResolutionImageAdapter::AdaptResolution() {
    const Handle<RectTransform> own = GetGameObject()->GetComponent<RectTransform>();
    if (!rawimage || !own) {
        return;
    }
    // The native size is taken afresh each time, so a texture that was set or swapped after Start
    // is fitted too.
    if (rawimage->GetTexture()) {
        rawimage->SetNativeSize();
    }
    ScaleToCover(*rawimage->GetRectTransform(), own->GetSize(), is_limit_scale);
}

void ResolutionImageAdapter::Start() {
    if (rawimage) {
        RectTransform& picture = *rawimage->GetRectTransform();
        // With both anchors on one point the picture's size no longer depends on its parent, so
        // the native size set below is its real size.
        picture.SetAnchorMin(kCentre);
        picture.SetAnchorMax(kCentre);
        picture.SetPivot(kCentre);
        rawimage->SetNativeSize();
    }
    // The object must be stretched before AdaptResolution, which reads its size as the area to
    // cover.
    if (const Handle<RectTransform> own = GetGameObject()->GetComponent<RectTransform>()) {
        StretchOverParent(*own);
        own->SetPivot(kCentre);
    }
    AdaptResolution();
}

}  // namespace Lightfoot
