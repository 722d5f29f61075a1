/*
 * Connects the interface to the engine and takes it down again. Start registers the component
 * classes and hooks the gesture, event and canvas steps into the frame loop and the events they
 * listen to; Stop clears listeners, caches and static settings. Configure only adjusts the mesh
 * pools and a mode flag that others read through IsAssetBundleMode.
 */
#include "engine/ui/ui_module.h"

#include "engine/graphics/graphics.h"
#include "engine/scene/frame_loop.h"
#include "engine/text/font.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/canvas_materials.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/effects/shadow.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/execute_events.h"
#include "engine/ui/events/input_module.h"
#include "engine/ui/events/on_screen_keyboard.h"
#include "engine/ui/events/touch_gestures.h"
#include "engine/ui/fields/dropdown.h"
#include "engine/ui/fields/input_field.h"
#include "engine/ui/layout/aspect_ratio_fitter.h"
#include "engine/ui/layout/layout_groups.h"
#include "engine/ui/masks/masks.h"
#include "engine/ui/masks/stencil_materials.h"
#include "engine/ui/widgets/canvas_scaler.h"
#include "engine/ui/widgets/graphic_raycaster.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/override_canvases.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/scrollbar.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/text.h"
#include "engine/ui/widgets/toggle.h"

namespace Vellum {
namespace {

// Pool capacities for each kind of mesh, applied by Configure when memory is low.
constexpr int kLowMemorySkeletonMeshes = 128;
constexpr int kLowMemoryTextMeshes = 256;
constexpr int kLowMemoryOtherMeshes = 256;

bool assetBundleMode = false;

}  // namespace

// Must stay outside the unnamed namespace above, where the name would mean a separate function
// with internal linkage.
void EmbedUIShaders();

void UIModule::Start() {
    EmbedUIShaders();
    ClassRegistry::Register<Canvas, CanvasRenderer, CanvasGroup, EventSystem, StandaloneInputModule>();
    ClassRegistry::Register<Shadow, Outline>();
    ClassRegistry::Register<Image, RawImage, Text, Selectable, Button, Slider, CanvasScaler, GraphicRaycaster>();
    ClassRegistry::Register<ScrollRect, Scrollbar, Toggle, ToggleGroup, LayoutElement, ContentSizeFitter>();
    ClassRegistry::Register<HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, AspectRatioFitter>();
    ClassRegistry::Register<InputField, Dropdown>();
    ClassRegistry::Register<Mask, RectMask2D>();

    // Gestures come first: whether a finger is over the interface is decided before its press can close a view.
    FrameLoop::Add(FramePhase::Input, TouchGestures::Update);
    FrameLoop::Add(FramePhase::Input, EventSystem::UpdateCurrent);
    FrameLoop::Add(FramePhase::Canvases, Canvas::ForceUpdateCanvases);
    // A graphic raises this without knowing what lays it out, and here the event meets the
    // rebuilder. CanvasUpdateRegistry::Stop clears it.
    CanvasUpdateRegistry::layoutDirtied.Add(LayoutRebuilder::MarkLayoutForRebuild);
    // These four depend on each other's results. The rebuilds find each graphic's rectangle mask,
    // which clipping then reads. Proxies copy the material, colour and culling of their graphic,
    // so they come last, or they would show the state of the frame before.
    Canvas::willRenderCanvases.Add(CanvasUpdateRegistry::PerformUpdate);
    Canvas::willRenderCanvases.Add(Graphic::UpdateClipping);
    Canvas::willRenderCanvases.Add(Graphic::CompleteUpdates);
    Canvas::willRenderCanvases.Add(Graphic::UpdateProxies);
    Graphics::OnDrawOverlays().Add(Canvas::DrawOverlays);
    Font::textureRebuilt.Add(Text::OnFontTextureRebuilt);
}

void UIModule::Stop() {
    // Removes just this module's handler from the font and drawing events, whereas the canvas
    // events below lose all their listeners.
    Font::textureRebuilt.Remove(Text::OnFontTextureRebuilt);
    Graphics::OnDrawOverlays().Remove(Canvas::DrawOverlays);
    Canvas::preWillRenderCanvases.Clear();
    Canvas::willRenderCanvases.Clear();
    CanvasGroup::changed.Clear();
    StencilMaterials::ClearAll();
    CanvasMaterials::Stop();

    // The calls from here on reset state that lives in statics and would otherwise carry over into
    // the next Start.
    EventSystem::Stop();
    ExecuteEvents::Stop();
    TouchGestures::Stop();
    OnScreenKeyboard::SetProvider(nullptr);
    StandaloneInputModule::isIgnoerMouseEventProcess = false;

    CanvasUpdateRegistry::Stop();
    GraphicMeshPool::Stop();
    OverrideCanvases::Stop();
    // An empty handle lets go of the default font.
    Text::SetDefaultFont({});
    assetBundleMode = false;
}

void UIModule::Configure(bool isLowMemoryDevice, bool isAssetBundleMode) {
    assetBundleMode = isAssetBundleMode;
    // The capacities are only ever lowered here: passing false leaves the pools as they are and
    // does not undo an earlier call.
    if (isLowMemoryDevice) {
        GraphicMeshPool::SetCapacity(GraphicMeshKind::Skeleton, kLowMemorySkeletonMeshes);
        GraphicMeshPool::SetCapacity(GraphicMeshKind::Text, kLowMemoryTextMeshes);
        GraphicMeshPool::SetCapacity(GraphicMeshKind::Other, kLowMemoryOtherMeshes);
    }
}

bool UIModule::IsAssetBundleMode() {
    // False until Configure says otherwise, and again after Stop.
    return assetBundleMode;
}

}  // namespace Vellum
