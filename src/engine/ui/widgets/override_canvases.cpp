/*
 * Hands out one canvas per sorting order, made when that order is first asked for and found in a
 * map afterwards. New ones hang under a layer object looked up by path; while that is absent the
 * caller gets an empty handle, and a later call tries again.
 */
#include "engine/ui/widgets/override_canvases.h"

#include <map>

#include "base/format.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/ui/canvas/canvas.h"

namespace Vellum {
namespace {

std::map<int, Handle<Canvas>> canvasesByOrder;

Handle<GameObject> CreateObjectUnder(const GameObject& layer) {
    if (OverrideCanvases::CanvasPrefab) {
        return Object::Instantiate(OverrideCanvases::CanvasPrefab, layer.GetTransform());
    }
    const Handle<GameObject> object = GameObject::CreateWithRect({});
    object->SetLayer(layer.GetLayer());
    object->GetTransform()->SetParent(layer.GetTransform(), false);
    object->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
    return object;
}

}  // namespace

Handle<GameObject> OverrideCanvases::CanvasPrefab;
std::function<void(const Handle<Canvas>&)> OverrideCanvases::createOverrideCanvasCallback;

Handle<Canvas> OverrideCanvases::GetOrCreate(int sortingOrder) {
    // An unknown order gets an empty entry here, which reads as not yet made.
    if (const Handle<Canvas> known = canvasesByOrder[sortingOrder]) {
        return known;
    }
    const Handle<GameObject> layer = GameObject::Find(kLayerPath);
    if (!layer) {
        return {};
    }
    const Handle<GameObject> object = CreateObjectUnder(*layer);
    object->SetName(Format("GraphicCanvas_{0}", sortingOrder));

    const Handle<Canvas> canvas = object->GetOrAddComponent<Canvas>();
    if (const Handle<GameObject> camera = GameObject::Find(kCameraPath)) {
        canvas->SetWorldCamera(camera->GetComponent<Camera>());
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    // Stored before the callback runs, so a callback that asks for this order gets this canvas,
    // not a second one.
    canvasesByOrder[sortingOrder] = canvas;
    // Called through a copy, so the callback may replace or clear the static one while it runs.
    if (const auto callback = createOverrideCanvasCallback) {
        GuardedCall([&] { callback(canvas); });
    }
    return canvas;
}

void OverrideCanvases::Stop() {
    canvasesByOrder.clear();
    CanvasPrefab = nullptr;
    createOverrideCanvasCallback = nullptr;
}

}  // namespace Vellum
