/*
 * Turns three facts about a renderer, its range, its material and whether it is ground, into one
 * visible state. Both setters store their flag and go through UpdateRenderVisibility, which sets
 * the renderer's culling reason and then the object's layer.
 */
#include "client/scene/streaming/culling_render_item.h"

#include "client/assets/renderers/renderer_visibles.h"
#include "client/shell/objects/game_layers.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

void CullingRenderItem::SetIsActive(bool value) {
    isActive = value;
    UpdateRenderVisibility();
}

void CullingRenderItem::SetIsMaterialCanRendering(bool value) {
    isMaterialCanRendering = value;
    UpdateRenderVisibility();
}

void CullingRenderItem::UpdateRenderVisibility() {
    const bool isShown = isActive && (isMaterialCanRendering || isCollider);
    // The handle is followed once, there: a scene switch hides thousands of renderers.
    Renderer* const target =
        RendererVisibles::SetForceRenderingOff(renderer, !isShown, RendererVisibles::RenderingReason::Culling);
    if (!target) {
        return;
    }
    // Ground is marked as ready for good, so MaterialStreamer finds the flag set and does not
    // update the visibility again.
    isMaterialCanRendering |= isCollider;

    GameObject& object = target->GetOwner();
    const int layer = object.GetLayer();
    if (layer != RGameLayers::Walkable && !(keepsUISceneLayer && layer == RGameLayers::UIScene)) {
        object.SetLayer(isShown ? RGameLayers::Default : int{RGameLayers::Invisible});
    }
}

}  // namespace Lightfoot
