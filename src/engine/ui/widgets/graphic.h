#pragma once

#include <span>

#include "base/event.h"
#include "engine/math/rect.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/widgets/canvas_update_registry.h"
#include "engine/ui/widgets/graphic_mesh_pool.h"
#include "engine/ui/widgets/vertex_helper.h"

namespace Vellum {

class Camera;
class Canvas;
class CanvasRenderer;
class Material;
class RectMask2D;
class Texture;

/// Implemented by behaviours that rewrite the geometry of the graphic on their object, in component order.
class IMeshModifier {
public:
    virtual void ModifyMesh(VertexHelper& geometry) = 0;

protected:
    ~IMeshModifier() = default;
};

/// The same for its material.
class IMaterialModifier {
public:
    virtual Handle<Material> GetModifiedMaterial(const Handle<Material>& baseMaterial) = 0;

protected:
    ~IMaterialModifier() = default;
};

/// The base of the engine's drawn widgets. Setters only mark it dirty; it is rebuilt once, before the frame is drawn.
/// It gives its object a rect transform and a canvas renderer. Overrides of the life cycle call these first.
class Graphic : public Behaviour, public ICanvasElement {
    VELLUM_CLASS(Graphic, Behaviour)
public:
    /// All that are active and enabled, in no order. Good until one is switched.
    static std::span<Graphic* const> GetEnabledGraphics();

    /// For the module: brings the graphics on override canvases to where their objects are.
    static void UpdateProxies();

    /// For the module: gives the graphics beneath rectangle masks their clipping, and culls those that lie wholly
    /// outside it; then tells the masks' other clippables.
    static void UpdateClipping();

    /// For the module, after the rebuilds and the clipping of a frame and before the canvases read their renderers:
    /// calls OnGraphicUpdateComplete of the enabled graphics that ask for it.
    static void CompleteUpdates();

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { ChangeGeometry(color, value); }

    /// The one that was set, or else the default for this kind of graphic.
    Handle<Material> GetMaterial() const;
    void SetMaterial(const Handle<Material>& value);

    /// After the masks above it and the modifiers.
    Handle<Material> GetMaterialForRendering();
    virtual Handle<Texture> GetMainTexture() const;

    /// Hides it without disabling it, as while its sprite or font is on the way.
    bool IsForceRenderingOff() const { return forceRenderingOff; }
    void SetForceRenderingOff(bool value);

    /// Draws it on the override canvas of that sorting order.
    void SetUseOverrideCanvas(bool use, int order);

    /// The nearest canvas on or above the object.
    Handle<Canvas> GetCanvas() const;
    Handle<CanvasRenderer> GetCanvasRenderer() const;
    Handle<RectTransform> GetRectTransform() const;
    Rect GetPixelAdjustedRect() const;

    /// What layout should give it, where it has a size of its own.
    virtual float GetPreferredWidth() const { return 0.0f; }
    virtual float GetPreferredHeight() const { return 0.0f; }
    virtual void SetNativeSize() {}

    void SetAllDirty();
    void SetLayoutDirty();
    virtual void SetVerticesDirty();
    void SetMaterialDirty();

    /// Fades the canvas renderer's colour in unscaled time, which rebuilds nothing.
    void CrossFadeColor(const Color& target, float duration);

    /// Whether the canvas groups and raycast filters on and above the object accept a hit at that point.
    bool AcceptsRaycast(Vector2 screenPoint, const Handle<Camera>& eventCamera) const;

    bool raycastTarget = true;

    /// Whether the masks above limit it. Read when its material is rebuilt.
    bool maskable = true;

    Event<> onDirtyLayout;
    Event<> onDirtyVertices;
    Event<> onDirtyMaterial;

    /// Raised whenever its mask culls it or stops culling it.
    Event<bool> onCullStateChanged;

protected:
    Graphic() = default;

    /// Writes the geometry, in the object's own space. This one writes a quad that fills the rectangle.
    virtual void OnPopulateMesh(VertexHelper& geometry);
    virtual Handle<Material> GetDefaultMaterial() const;
    virtual GraphicMeshKind GetMeshKind() const { return GraphicMeshKind::Other; }

    void RebuildGraphic() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnRectTransformDimensionsChange() override;
    void OnCanvasHierarchyChanged() override;
    void Fields(FieldArchive& archive) override;

    /// For setters. Returns whether the value was new.
    template <class Value>
    bool ChangeGeometry(Value& field, const Value& value) {
        if (field == value) {
            return false;
        }
        field = value;
        SetVerticesDirty();
        return true;
    }

    /// Gives the rectangle that size, whatever its parent's.
    void ResizeTo(Vector2 size);

    /// Asks for OnGraphicUpdateComplete each frame.
    void SetCallsUpdateComplete(bool value) { callsUpdateComplete = value; }
    virtual void OnGraphicUpdateComplete() {}

private:
    void UpdateGeometry();
    void UpdateRectMask();
    bool LiesWhollyOutside(const Rect& clipRect) const;
    void SetCulled(bool value);
    void ShowMesh();
    void UpdateProxy();
    void DropProxy();
    Routine Fade(Color target, float duration);

    Color color = Color::kWhite;
    Handle<Material> material;
    bool forceRenderingOff = false;
    bool callsUpdateComplete = false;
    bool useOverrideCanvas = false;
    int overrideCanvasOrder = 0;

    bool verticesDirty = false;
    bool materialDirty = false;
    size_t placeAmongEnabled = 0;
    Handle<Mesh> mesh;
    Handle<Material> stencilMaterial;
    Handle<RectMask2D> rectMask;
    Handle<CanvasRenderer> proxy;
    RoutineId fade = RoutineId::None;
};

/// A mesh modifier that has its graphic rebuilt as it is switched.
class BaseMeshEffect : public Behaviour, public IMeshModifier {
    VELLUM_CLASS(BaseMeshEffect, Behaviour)
protected:
    Handle<Graphic> GetGraphic() const;
    void SetGraphicDirty();

    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }
};

}  // namespace Vellum
