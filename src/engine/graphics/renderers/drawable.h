#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/enum_names.h"
#include "base/handle.h"
#include "engine/math/geometry.h"

namespace Vellum {

class Camera;
class Drawable;
class GameObject;
class Material;
class MaterialPropertyBlock;
class Mesh;
class Transform;

LIGHTFOOT_ENUM(ShadowCastingMode, uint8_t, Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3);
LIGHTFOOT_ENUM(ReflectionProbeUsage, uint8_t, Off = 0, BlendProbes = 1, BlendProbesAndSkybox = 2, Simple = 3);

/// One sub-mesh to draw with one material. What it points at need last only until the drawing call returns, and no
/// callback runs in between. An item without a mesh or a material draws nothing.
struct DrawItem {
    Mesh* mesh = nullptr;
    int subMesh = 0;
    Material* material = nullptr;
    const Matrix4x4* localToWorld = &Matrix4x4::kIdentity;
    /// What the user has set on the renderer.
    const MaterialPropertyBlock* properties = nullptr;
    /// The drawable's own values and keywords: a sprite's texture, bones, a clip rectangle. The user's come first.
    const MaterialPropertyBlock* ownProperties = nullptr;
    /// Culls no faces, whatever the pass says.
    bool isTwoSided = false;
};

/// Decides for each camera which of several versions of one thing is drawn.
class DetailSelector {
public:
    virtual bool IsShown(const Drawable& drawable, const Camera& camera) const = 0;

protected:
    ~DetailSelector() = default;
};

/// What cameras cull, sort and draw. Renderers and canvases plug in here, and so share one sorting-order space.
/// A drawable takes part between StartDrawing and StopDrawing, and costs nothing otherwise. Main thread only.
class Drawable {
public:
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    /// In world space.
    virtual Bounds GetBounds() = 0;

    /// Whether a camera saw it, or its shadow, in the last frame. Being forced off does not hide it from this.
    bool IsVisible() const;

    /// Hides it without disabling it.
    bool IsForceRenderingOff() const { return forceRenderingOff; }
    void SetForceRenderingOff(bool value) {
        if (std::exchange(forceRenderingOff, value) != value) {
            MarkItemsChanged();
        }
    }

    uint32_t GetRenderingLayerMask() const { return renderingLayerMask; }
    void SetRenderingLayerMask(uint32_t value) {
        if (std::exchange(renderingLayerMask, value) != value) {
            MarkItemsChanged();
        }
    }

    /// Lower layers, then lower orders, draw first. An order is clamped to 16 bits.
    int GetSortingLayerID() const { return sortingLayerID; }
    void SetSortingLayerID(int value) {
        sortingLayerID = value;
        MarkItemsChanged();
    }
    /// The name of the sorting layer: "Default" for layer 0, the only one there is, and empty for any other id.
    std::string_view GetSortingLayerName() const { return sortingLayerID == 0 ? "Default" : ""; }
    int GetSortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) {
        sortingOrder = static_cast<int16_t>(Clamp(value, INT16_MIN, INT16_MAX));
        MarkItemsChanged();
    }

    ShadowCastingMode GetShadowCastingMode() const { return shadowCastingMode; }
    void SetShadowCastingMode(ShadowCastingMode value) {
        shadowCastingMode = value;
        MarkItemsChanged();
    }
    ReflectionProbeUsage GetReflectionProbeUsage() const { return reflectionProbeUsage; }
    void SetReflectionProbeUsage(ReflectionProbeUsage value) { reflectionProbeUsage = value; }

    /// An index into RenderSettings::lightmaps; any other value means none.
    int GetLightmapIndex() const { return lightmapIndex; }
    void SetLightmapIndex(int value) { lightmapIndex = value; }
    const Vector4& GetLightmapScaleOffset() const { return lightmapScaleOffset; }
    void SetLightmapScaleOffset(const Vector4& value) { lightmapScaleOffset = value; }

    /// The selector must take itself off before it goes.
    void SetDetailSelector(const DetailSelector* value) { detailSelector = value; }
    bool IsDetailShown(const Camera& camera) const { return !detailSelector || detailSelector->IsShown(*this, camera); }

    // What culling and drawing call. None of these may run a callback, or create or destroy a drawable.

    /// Called for each culling that is about to keep it: the place to build geometry that faces the camera, or that
    /// only matters when seen. False leaves it out, as a canvas does for all cameras but its own.
    virtual bool PrepareForCamera(Camera&) { return true; }

    /// Called for each drawing call whose masks it passes, so it should only list what is ready.
    virtual void AppendDrawItems(std::vector<DrawItem>& items) = 0;

    /// True for a canvas: its items are drawn together and in the order given, whatever the sorting criteria.
    virtual bool KeepsItemOrder() const { return false; }

    /// Added to the distance from the camera when sorting.
    virtual float GetSortingFudge() const { return 0.0f; }

    /// What bounds that culling may keep from frame to frame are made from.
    struct BoundsSource {
        /// Null for bounds that are a point at the object's place.
        Mesh* mesh = nullptr;
    };

    /// Nothing, unless the bounds are the mesh's carried by the transform of the object given to StartDrawing, and the
    /// drawable reports every other change to them by MarkBoundsChanged. Culling then keeps them until the transform
    /// moves, a component comes or goes at the object or beneath it, or the mesh's bounds change.
    virtual std::optional<BoundsSource> GetBoundsSource() { return std::nullopt; }

    /// What the items that AppendDrawItems lists are made from, when they are one for each material, each drawing the
    /// mesh (its sub-mesh of the material's place, or the last one) under the transform's matrix with these
    /// properties and no others.
    struct ItemSource {
        Mesh* mesh = nullptr;
        std::span<const Handle<Material>> materials;
        const MaterialPropertyBlock* properties = nullptr;
        Handle<Transform> transform;
    };

    /// Nothing, unless the items are made as ItemSource says, the bounds have a source, the drawable keeps no item
    /// order, and it reports by MarkItemsChanged every change to its materials, its properties, its mesh or the
    /// settings that drawing reads, other than through its setters here. Drawing then keeps the items, with those
    /// settings, while the bounds are kept and the transform stays where it was.
    virtual std::optional<ItemSource> GetItemSource() { return std::nullopt; }

protected:
    Drawable() = default;
    virtual ~Drawable() { StopDrawing(); }

    /// The owner gives the layer, and must last until StopDrawing. Either call may be repeated.
    void StartDrawing(GameObject& drawnObject);
    void StopDrawing();

    /// Has the next culling ask for the bounds again.
    void MarkBoundsChanged();

    /// Has the next drawing call ask for the items again.
    void MarkItemsChanged();

    bool forceRenderingOff = false;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;
    int16_t sortingOrder = 0;
    int sortingLayerID = 0;
    uint32_t renderingLayerMask = 1;
    int lightmapIndex = -1;

private:
    friend class DrawableRegistry;

    // Culling and drawing read what lies above every frame, and what lies below only with lightmaps.
    const DetailSelector* detailSelector = nullptr;
    int registrySlot = -1;
    uint64_t lastVisibleFrame = 0;

protected:
    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
};

}  // namespace Vellum
