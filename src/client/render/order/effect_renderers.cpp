/*
 * Holds an effect's renderers sorted by authored order and applies sorting orders, rectangle
 * clipping and float values to them. Adopt keeps the list sorted, and SetOverrideOrder relies on
 * that to find groups by comparing neighbours. Shader values go through the host's RendererBlocks,
 * while the keyword material for clipping comes from MaterialMgr. Each item remembers whether it
 * is clipped, so clipping can be switched on and off repeatedly.
 */
#include "client/render/order/effect_renderers.h"

#include <algorithm>

#include "base/numbers.h"
#include "client/assets/materials/material_mgr.h"
#include "client/assets/renderers/material_property_blocks.h"
#include "engine/graphics/view/camera.h"
#include "engine/math/rect.h"
#include "engine/scene/transform.h"

namespace Lightfoot {
namespace {

constexpr bool kNotShared = false;
using ShaderID = MaterialPropertyBlocks::ShaderID;

}  // namespace

Vector4 EffectRenderers::ToScreenRect(const Rect& clipRect, const Transform& canvas, const Camera& camera) {
    // Only two opposite corners are projected, so they bound the rectangle as long as the canvas
    // is neither turned nor mirrored on the screen.
    const Vector3 least = camera.WorldToScreenPoint(canvas.TransformPoint(ToVector3(clipRect.Min(), 0.0f)));
    const Vector3 greatest = camera.WorldToScreenPoint(canvas.TransformPoint(ToVector3(clipRect.Max(), 0.0f)));
    return {least.x, least.y, greatest.x, greatest.y};
}

void EffectRenderers::Adopt(const Handle<Renderer>& renderer) {
    if (!renderer || std::ranges::count(items, renderer, &Item::renderer) > 0) {
        return;
    }
    const Item item{.renderer = renderer, .orignalOrder = renderer->GetSortingOrder()};
    // Inserting at the upper bound puts a renderer behind those of equal order, so ties stay in
    // the order of adoption.
    items.insert(std::ranges::upper_bound(items, item.orignalOrder, {}, &Item::orignalOrder), item);
}

int EffectRenderers::SetOverrideOrder(int order, int maxOrder, int overrideSortingOrder, int orderOffset) const {
    if (items.empty()) {
        return 0;
    }
    const bool isFixed = overrideSortingOrder >= 1;
    const int cap = maxOrder - 1;
    // The cap holds for an override too: with maxOrder 12, an override of 20 starts at 11.
    int current = std::min(cap, isFixed ? overrideSortingOrder : order);
    int previous = items.front().orignalOrder;
    int used = 0;
    for (const Item& item : items) {
        if (!item.renderer) {
            continue;
        }
        // With authored orders 0, 0, 5, 9, order 10 and maxOrder 12, the renderers get 10, 10, 11,
        // 11. The result is 2, because a step held back by the cap still counts.
        if (std::exchange(previous, item.orignalOrder) != item.orignalOrder) {
            current = std::min(cap, current + 1);
            used += isFixed ? 0 : 1;
        }
        // The offset is added after the cap, so the final order may lie outside the band.
        item.renderer->SetSortingOrder(WrappingAdd(current, orderOffset));
    }
    return used;
}

void EffectRenderers::EnableClip(const RendererBlocks& blocks, int clipMask, const Vector4& screenRect) {
    for (Item& item : items) {
        if (!item.renderer) {
            continue;
        }
        // The mask and the keyword material are set only on the change to clipped. A different
        // clipMask takes effect only after DisableClip, whereas the rectangle is sent on every
        // call.
        if (!std::exchange(item.isClipRect, true)) {
            blocks.setInt(item.renderer, ShaderID::postEffectType, clipMask, kNotShared);
            item.clonedMaterial = MaterialMgr::GetSharedKeywordClonedMaterial(item.renderer, "ENABLE_POST_EFFECT");
        }
        blocks.setVector(item.renderer, ShaderID::clipRect, screenRect, kNotShared);
    }
}

void EffectRenderers::DisableClip(const RendererBlocks& blocks) {
    for (Item& item : items) {
        // The flag is cleared even if the renderer is gone, and items that were not clipped are
        // left alone.
        if (std::exchange(item.isClipRect, false) && item.renderer) {
            blocks.setInt(item.renderer, ShaderID::postEffectType, 0, kNotShared);
            item.clonedMaterial = nullptr;
            MaterialMgr::ResumeSharedMaterials(item.renderer);
            blocks.setVector(item.renderer, ShaderID::clipRect, {}, kNotShared);
        }
    }
}

void EffectRenderers::SetFloat(const RendererBlocks& blocks, PropertyId id, float value) const {
    for (const Item& item : items) {
        blocks.setFloat(item.renderer, id, value, kNotShared);
    }
}

}  // namespace Lightfoot
