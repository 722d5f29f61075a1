#pragma once

#include "base/handle.h"
#include "client/scene/streaming/culling_round.h"

namespace Vellum {
class Renderer;
}

namespace Lightfoot {

/// A renderer under distance culling. It is shown while it is in range and its material may be drawn.
struct CullingRenderItem {
    void SetIsActive(bool value);
    void SetIsMaterialCanRendering(bool value);

    /// Also moves the object to the layer Invisible and back, unless its layer matters to others.
    void UpdateRenderVisibility();

    Handle<Renderer> renderer;
    Vector3 postion;
    CullingDisType cullingDisType = CullingDisType::CullNone;
    bool isActive = true;
    bool isMaterialCanRendering = false;
    /// Ground does not wait for its material.
    bool isCollider = false;
    bool keepsUISceneLayer = true;
};

}  // namespace Lightfoot
