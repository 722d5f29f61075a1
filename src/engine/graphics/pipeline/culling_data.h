#pragma once

#include <vector>

#include "engine/graphics/pipeline/culling.h"
#include "engine/graphics/pipeline/drawing_settings.h"
#include "engine/graphics/renderers/drawable_registry.h"

namespace Vellum {

/// A drawable as it was when it passed a culling.
struct CulledDrawable {
    uint32_t slot = 0;
    uint32_t generation = 0;
    int layer = 0;
    Bounds bounds;
    /// Holds the queues of its items. The first drawing call narrows it, so that later ones can pass the drawable by.
    mutable RenderQueueRange queues;

    /// Null when it has stopped drawing since.
    Drawable* Find(std::span<const DrawableRegistry::Slot> slots) const {
        return slot < slots.size() && slots[slot].generation == generation ? slots[slot].drawable : nullptr;
    }

    bool IsIn(int layerMask) const { return (layerMask >> layer & 1) != 0; }
};

/// What culling results hold.
struct CullingData {
    Handle<Camera> camera;
    float shadowDistance = 0.0f;
    std::vector<CulledDrawable> visible;
    std::vector<CulledDrawable> casters;
    std::vector<VisibleLight> lights;
    std::vector<int> lightIndexMap;

    /// Null unless that is a directional light that casts shadows.
    const VisibleLight* FindShadowLight(int lightIndex) const;
};

/// Whether the caster's shadow from that light may touch the sphere (centre and radius).
bool MayShadow(const CulledDrawable& caster, const VisibleLight& light, const Vector4& sphere);

}  // namespace Vellum
