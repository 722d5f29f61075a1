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
    Renderer* const target = renderer.Get();
    if (!target) {
        return;
    }
    isMaterialCanRendering |= isCollider;
    const bool isShown = isActive && isMaterialCanRendering;
    RendererVisibles::SetForceRenderingOff(renderer, !isShown, RendererVisibles::RenderingReason::Culling);

    GameObject& object = target->GetOwner();
    const int layer = object.GetLayer();
    if (layer != RGameLayers::Walkable && !(keepsUISceneLayer && layer == RGameLayers::UIScene)) {
        object.SetLayer(isShown ? RGameLayers::Default : int{RGameLayers::Invisible});
    }
}

}  // namespace Lightfoot
