#pragma once

#include <optional>

#include "engine/ui/events/raycaster.h"
#include "engine/ui/widgets/graphic.h"

namespace Vellum {

/// What the two masks have in common: while enabled they refuse hits outside their rectangle, and the graphics beneath
/// look for their masks again when one is switched.
class BaseMask : public Behaviour, public ICanvasRaycastFilter {
    VELLUM_CLASS(BaseMask, Behaviour)
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) override;

protected:
    void OnEnable() override { SetGraphicsDirty(); }
    void OnDisable() override { SetGraphicsDirty(); }
    void SetGraphicsDirty();

    Vector4 padding;
};

/// Limits the graphics beneath it to the shape of its object's own graphic, through the stencil buffer.
class Mask final : public BaseMask, public IMaterialModifier {
    VELLUM_CLASS(Mask, BaseMask)
public:
    /// How many masks limit the graphic of that object: none when it is a mask's own.
    static int GetStencilDepth(const Transform& transform);

    bool IsShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool value);

    Handle<Material> GetModifiedMaterial(const Handle<Material>& baseMaterial) override;

protected:
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

private:
    void ReplaceMaterials(const Handle<Material>& mask, const Handle<Material>& unmask);

    bool showMaskGraphic = true;
    Handle<Material> maskMaterial;
    Handle<Material> unmaskMaterial;
};

/// Something other than a graphic that a rectangle mask clips, such as the renderers of a model in an interface.
class IClippable {
public:
    /// The rectangle is in the space of the root canvas; it is not valid when the mask shows nothing.
    virtual void SetClipRect(const Rect& rect, bool valid) = 0;
    virtual void RecalculateClipping() = 0;
    virtual Handle<RectTransform> GetClippableRect() const = 0;

protected:
    ~IClippable() = default;
};

/// Clips the graphics beneath it to its rectangle, less the padding and within the rectangle masks above.
class RectMask2D final : public BaseMask {
    VELLUM_CLASS(RectMask2D, BaseMask)
public:
    /// For the module: tells each registered clippable of each mask its rectangle when that has changed.
    static void UpdateClippables();

    /// It hears of its rectangle in the next clipping pass. It must be removed before it goes; by identity.
    void AddClippable(IClippable& clippable);
    void RemoveClippable(IClippable& clippable);

    /// The nearest that is enabled, not counting the object's own.
    static Handle<RectMask2D> FindAbove(const Transform& transform);

    /// Left, bottom, right, top.
    const Vector4& GetPadding() const { return padding; }
    void SetPadding(const Vector4& value) { padding = value; }

    /// In the space of the root canvas. Nothing when all is hidden.
    std::optional<Rect> FindClipRect() const;

protected:
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

private:
    struct Registered {
        IClippable* clippable = nullptr;
        /// What it was told last; none before the first pass.
        std::optional<std::pair<Rect, bool>> told;
    };

    void TellClippables();

    std::vector<Registered> clippables;
};

}  // namespace Vellum
