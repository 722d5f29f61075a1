#pragma once

#include <functional>
#include <string_view>

#include "base/handle.h"

namespace Vellum {

class Canvas;
class GameObject;

/// The canvases, one for each sorting order, on which graphics are drawn out of their place in the hierarchy.
class OverrideCanvases {
public:
    static constexpr std::string_view kLayerPath = "GameRoot/UILayer";
    static constexpr std::string_view kCameraPath = "GameRoot/UICamera";

    /// What each is instantiated from. Without it a bare canvas is made.
    static Handle<GameObject> CanvasPrefab;

    /// Called with each new canvas, once it is in place.
    static std::function<void(const Handle<Canvas>&)> createOverrideCanvasCallback;

    /// Empty while the scene has no interface layer to put it under.
    static Handle<Canvas> GetOrCreate(int sortingOrder);

    static void Stop();
};

}  // namespace Vellum
