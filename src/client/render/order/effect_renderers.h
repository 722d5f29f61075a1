#pragma once

#include <vector>

#include "engine/graphics/renderers/renderer.h"

namespace Vellum {
class Camera;
class Transform;
struct Rect;
}  // namespace Vellum

namespace Lightfoot {

/// Where a host keeps its renderers' own shader values; RGUI's effects and the engine's keep them apart.
struct RendererBlocks {
    void (*setInt)(const Handle<Renderer>& renderer, PropertyId id, int value, bool isShared);
    void (*setFloat)(const Handle<Renderer>& renderer, PropertyId id, float value, bool isShared);
    void (*setVector)(const Handle<Renderer>& renderer, PropertyId id, const Vector4& value, bool isShared);
};

/// The renderers of an effect in an interface, in the order of their authored sorting orders: what both interface
/// systems do to them to sort them among canvases, clip them to a rectangle and fade them. Main thread only.
class EffectRenderers {
public:
    struct Item {
        Handle<Renderer> renderer;
        /// The shared keyword clone that clipping put on it.
        Handle<Material> clonedMaterial;
        int orignalOrder = 0;
        bool isClipRect = false;
    };

    /// The least and greatest x and y in pixels of the screen, from the bottom left, of a rectangle in a canvas's
    /// space.
    static Vector4 ToScreenRect(const Rect& clipRect, const Transform& canvas, const Camera& camera);

    /// Once; it keeps its authored order.
    void Adopt(const Handle<Renderer>& renderer);
    bool IsEmpty() const { return items.empty(); }
    std::vector<Item>& GetItems() { return items; }

    /// Renderers of one authored order share one order; each further one takes the next, below maxOrder. With an
    /// override above 0 they start there and use up no orders of the band. Returns the orders used beyond the first.
    int SetOverrideOrder(int order, int maxOrder, int overrideSortingOrder, int orderOffset) const;

    /// With the post-effect mask that clips.
    void EnableClip(const RendererBlocks& blocks, int clipMask, const Vector4& screenRect);
    void DisableClip(const RendererBlocks& blocks);
    void SetFloat(const RendererBlocks& blocks, PropertyId id, float value) const;

private:
    std::vector<Item> items;
};

}  // namespace Lightfoot
