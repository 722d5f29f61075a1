/*
 * Hides UI by setting the alpha of its canvas group to 0 while the main camera is off or rendering
 * is forced off. Each component enters a shared set in Awake and leaves it in OnDestroy, and the
 * forced switch reaches them all through that set. Initialize installs a callback that equips new
 * override canvases with the component.
 */
#include "client/assets/renderers/main_camera_cull_ui.h"

#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/render/frame/cameras.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/widgets/override_canvases.h"

namespace Lightfoot {
namespace {

/// The components add and remove themselves, so the set empties as the scenes go.
struct State {
    OrderedSet<Handle<MainCameraCullUI>> cullUISet;
};

State state;

// Both the set must be empty and the callback cleared, so OnGameStop has to run first.
bool IsAtRest() {
    return state.cullUISet.empty() && !OverrideCanvases::createOverrideCanvasCallback;
}

const Base::ServiceStates::Entry entry{"MainCamerCullUIs", state, IsAtRest};

void OnCreateOverrideCanvas(const Handle<Canvas>& canvas) {
    if (canvas) {
        // Update finds the group on the same object and sets its alpha, so the canvas needs both
        // components.
        canvas->GetGameObject()->GetOrAddComponent<CanvasGroup>();
        canvas->GetGameObject()->GetOrAddComponent<MainCameraCullUI>();
    }
}

}  // namespace

void MainCameraCullUI::SetAllForceRenderingOff(bool isOff) {
    // Setting the same value again causes no write; the alpha itself changes in the next Update.
    if (std::exchange(forceRenderingOff, isOff) != isOff) {
        isDirty = true;
    }
}

void MainCameraCullUI::Awake() {
    MainCamerCullUIs::AddCullUI(*this);
}

void MainCameraCullUI::OnDestroy() {
    MainCamerCullUIs::RemoveCullUI(*this);
}

void MainCameraCullUI::Update() {
    // Others write the same alpha, so it is only touched on a change.
    const bool wasCulling = std::exchange(isCulling, !Cameras::IsMainCameraEnable());
    // The exchange stands first so that the flag is cleared on every pass, whether or not the
    // camera state changed too.
    if (!std::exchange(isDirty, false) && isCulling == wasCulling) {
        return;
    }
    if (const Handle<CanvasGroup> group = GetGameObject()->GetComponent<CanvasGroup>()) {
        // Either reason alone hides the UI: if the camera comes back while rendering is forced
        // off, the alpha stays 0.
        group->SetAlpha(isCulling || forceRenderingOff ? 0.0f : 1.0f);
    }
}

void MainCamerCullUIs::Initialize() {
    OverrideCanvases::createOverrideCanvasCallback = OnCreateOverrideCanvas;
}

void MainCamerCullUIs::OnGameStop() {
    OverrideCanvases::createOverrideCanvasCallback = nullptr;
}

void MainCamerCullUIs::SetAllForceRenderingOff(bool isOff) {
    for (const Handle<MainCameraCullUI>& cullUI : state.cullUISet) {
        cullUI->SetAllForceRenderingOff(isOff);
    }
}

void MainCamerCullUIs::AddCullUI(MainCameraCullUI& cullUI) {
    state.cullUISet.Add(&cullUI);
}

void MainCamerCullUIs::RemoveCullUI(MainCameraCullUI& cullUI) {
    state.cullUISet.Remove(&cullUI);
}

}  // namespace Lightfoot
