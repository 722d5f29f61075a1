/*
 * Prepares the renderers of a 3D model for display in an interface and undoes the parts that would
 * disturb their later use. Layers are set on the game objects, while queue, clipping and grey go
 * onto cloned materials, so the shared ones stay unchanged. Ordering works apart from the
 * materials, on the orders recorded when the model took its renderers. Renderers on the UI terrain
 * layer are exempt from the layer and look changes, but not from ordering.
 */
#include "client/render/order/model_renderers.h"

#include <algorithm>

#include "client/assets/materials/material_mgr.h"
#include "client/shell/objects/game_layers.h"
#include "client/shell/webgl_bridge.h"
#include "engine/graphics/renderers/line_renderer.h"
#include "engine/graphics/shading/material.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

constexpr int kTransparentQueue = 3000;
constexpr bool kIsSingle = true;

using Keywords = WebGLBridge::OptimizeShaderKeywordAsset;

}  // namespace

bool IsOnUITerrain(const Renderer& renderer) {
    return renderer.GetGameObject()->GetLayer() == GameLayers::UI3DTerrain;
}

void MoveToUILayer(Renderer& renderer) {
    if (IsOnUITerrain(renderer)) {
        return;
    }
    const bool isEffect = renderer.As<ParticleSystemRenderer>() || renderer.As<TrailRenderer>();
    renderer.GetGameObject()->SetLayer(isEffect ? GameLayers::UI3DEffect : GameLayers::UI3D);
}

void RefreshModelMaterials(const Handle<Renderer>& renderer, const ModelLook& look) {
    if (!renderer || !renderer->GetSharedMaterial() || IsOnUITerrain(*renderer)) {
        return;
    }
    // A rectangle of about zero means no clipping, even where clipping is supported.
    const bool isClipping = look.isSupportClip && !IsWithinEpsilon(look.curClipRect, Vector4::kZero);
    // A renderer stays on its shared materials if it is already in the transparent queue and needs
    // neither effect. At queue 2000 it gets clones moved to 3000; at 3000, unclipped and not grey,
    // it is left alone. Once clones exist this shortcut is closed, since keywords set earlier may
    // have to be switched off again.
    if (!MaterialMgr::TryGetClonedMaterials(renderer) &&
        renderer->GetSharedMaterial()->GetRenderQueue() >= kTransparentQueue && !isClipping && !look.isGray) {
        return;
    }
    for (const Handle<Material>& clone : MaterialMgr::GetClonedMaterials(renderer)) {
        if (!clone) {
            continue;
        }
        clone->SetRenderQueue(kTransparentQueue);
        // Without clip support, the keyword and rectangle on the clone are left as they were.
        if (look.isSupportClip) {
            if (IsWithinEpsilon(look.curClipRect, Vector4::kZero)) {
                Keywords::DisableKeyword(*clone, "Mask_ClipRect");
            } else {
                Keywords::EnableKeyword(*clone, "Mask_ClipRect", kIsSingle);
                clone->SetVector("_ClipRect", look.curClipRect);
            }
        }
        // Both pass isSingle, so grey replaces the clipping in the post-effect mask.
        if (look.isGray) {
            Keywords::EnableKeyword(*clone, "NormalGray", kIsSingle);
        } else {
            Keywords::DisableKeyword(*clone, "NormalGray");
        }
    }
}

void GiveBackModelRenderer(const Handle<Renderer>& renderer) {
    if (!renderer) {
        return;
    }
    // The layer becomes Default whatever it was before the move, as MoveToUILayer records nothing.
    if (!IsOnUITerrain(*renderer)) {
        renderer->GetGameObject()->SetLayer(GameLayers::Default);
    }
    const auto clones = MaterialMgr::TryGetClonedMaterials(renderer);
    const auto shared = MaterialMgr::TryGetSharedMaterials(renderer);
    // Clones and shared materials are paired by index, so lists of different lengths cannot be
    // matched and the clones keep their look.
    if (!clones || !shared || clones->empty() || clones->size() != shared->size()) {
        return;
    }
    // The clones stay on the renderer; only their queue and post effect are reset.
    for (size_t index = 0; index < clones->size(); ++index) {
        if ((*clones)[index] && (*shared)[index]) {
            (*clones)[index]->SetRenderQueue((*shared)[index]->GetRenderQueue());
            Keywords::DisablePostEffect(*(*clones)[index]);
        }
    }
}

int OrderModelRenderers(const ModelRendererOrders& renderers, int order, int maxOrder, int fixedOrder) {
    struct RendererItem {
        Handle<Renderer> renderer;
        int order = 0;
    };
    // Kept between calls to reuse its storage, so this function must not be entered again while it
    // runs.
    static std::vector<RendererItem> items;
    items.clear();
    for (const auto& [renderer, orignal] : renderers) {
        const bool isParticle = renderer && renderer->GetGameObject()->GetComponent<ParticleSystem>();
        // The lift affects sorting and grouping only: a particle renderer recorded at 5 sorts as
        // 60005, behind a plain one at 100, but is not given that number.
        items.push_back({renderer, orignal + (isParticle ? kParticleOrderLift : 0)});
    }
    if (items.empty()) {
        return 0;
    }
    std::ranges::stable_sort(items, {}, &RendererItem::order);
    const bool isFixed = fixedOrder > 0;
    const int top = maxOrder - 1;
    int current = isFixed ? fixedOrder : std::min(order, top);
    int previous = items.front().order;
    int incOrder = 0;
    for (const RendererItem& item : items) {
        if (!item.renderer) {
            continue;
        }
        // Take recorded orders 0, 0, 3 and a particle renderer at 0, with order 10 and maxOrder
        // 12. They get 10, 10, 11, 11 and the result is 2. With a fixed order of 50 they get 50,
        // 50, 51, 52 and the result is 0.
        if (std::exchange(previous, item.order) != item.order) {
            current = isFixed ? current + 1 : std::min(current + 1, top);
            ++incOrder;
        }
        item.renderer->SetSortingOrder(current);
    }
    return isFixed ? 0 : incOrder;
}

}  // namespace Lightfoot
