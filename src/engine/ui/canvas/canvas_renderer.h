#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace Vellum {

class Canvas;
class Material;
class Mesh;
class Texture;

/// What one object shows on the canvas above it: a mesh in the object's own space, drawn with one material.
class CanvasRenderer final : public Component {
    VELLUM_CLASS(CanvasRenderer, Component)
public:
    CanvasRenderer();

    /// Held by reference, so many renderers can share one, and changes to it show by themselves. It must be readable
    /// and hold triangles; any vertex layout will do, and that of CanvasVertex is the fastest.
    const Handle<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(const Handle<Mesh>& value);

    /// Nothing is drawn without a material.
    const Handle<Material>& GetMaterial() const { return material; }
    void SetMaterial(const Handle<Material>& value);

    /// Takes the place of the material's main texture.
    const Handle<Texture>& GetTexture() const { return texture; }
    void SetTexture(const Handle<Texture>& value);

    /// When set, the mesh is drawn again with it after all the object's descendants. Masks undo their stencil so.
    const Handle<Material>& GetPopMaterial() const { return popMaterial; }
    void SetPopMaterial(const Handle<Material>& value);

    /// Multiplies the vertex colours. The alpha is that of the colour.
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value);
    float GetAlpha() const { return color.a; }
    void SetAlpha(float value) { SetColor(color.WithAlpha(value)); }

    /// What the canvas groups on and above the object multiply the alpha by.
    float GetInheritedAlpha() const;

    /// Hides this renderer, but not those beneath it.
    bool IsCulled() const { return culled; }
    void SetCull(bool value);

    /// In the space of the root canvas.
    const std::optional<Rect>& GetClipRect() const { return clipRect; }
    void EnableRectClipping(const Rect& rect);
    void DisableRectClipping();

    /// Lets go of the mesh, the materials and the texture.
    void Clear();

    /// False only when the object is where it was when this was asked in the frame before.
    bool HasMoved();

    /// Rises in drawing order among canvases of one sorting order, as of the last canvas update. -1 before the first.
    int GetAbsoluteDepth() const;

private:
    friend class CanvasBatch;

    template <class Value>
    void Change(Value& field, const Value& value);

    // Stamps are never used twice, by any renderer, so equal stamps mean that nothing has changed.
    uint64_t drawStamp;
    Handle<Mesh> mesh;
    Color color = Color::kWhite;
    bool culled = false;
    Handle<Material> material;
    Handle<Texture> texture;
    Handle<Material> popMaterial;
    std::optional<Rect> clipRect;

    Handle<Canvas> drawnBy;
    int depth = 0;

    uint32_t seenPoseVersion = 0;
    int askedInFrame = -1;
    int movedInFrame = -1;
};

}  // namespace Vellum
