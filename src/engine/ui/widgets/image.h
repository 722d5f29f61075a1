/*
 * Declares two graphics that draw pictures: one lays out a sprite according to a style, the other
 * stretches part of a texture over its rectangle. Setters store values and mark them dirty, and
 * the protected overrides turn them into vertices and a material at the next rebuild. In the
 * first, texture, size and mesh are all read through the active sprite, so an override replaces
 * the sprite in each of them.
 */
#pragma once

#include "engine/ui/meshes/image_mesh.h"
#include "engine/ui/widgets/graphic.h"

namespace Vellum {

class Sprite;

/// Shows a sprite, whole, sliced, tiled or filled; without one, a plain rectangle.
class Image : public Graphic {
    VELLUM_CLASS(Image, Graphic)
public:
    const Handle<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(const Handle<Sprite>& value);

    /// Shown in place of the sprite while it is set.
    void SetOverrideSprite(const Handle<Sprite>& value);

    ImageType GetType() const { return style.type; }
    void SetType(ImageType value);
    bool IsPreserveAspect() const { return style.preserveAspect; }
    void SetPreserveAspect(bool value) { ChangeGeometry(style.preserveAspect, value); }

    float GetFillAmount() const { return style.fillAmount; }
    // Clamped before the comparison: with the amount at 1, passing 1.5 changes nothing and causes
    // no rebuild.
    void SetFillAmount(float value) { ChangeGeometry(style.fillAmount, Clamp01(value)); }

    /// A new method starts from origin 0.
    ImageFillMethod GetFillMethod() const { return style.fillMethod; }
    void SetFillMethod(ImageFillMethod value);
    int GetFillOrigin() const { return style.fillOrigin; }
    // Call this after SetFillMethod, which puts the origin back to 0 when the method changes.
    void SetFillOrigin(int value) { ChangeGeometry(style.fillOrigin, value); }
    bool IsFillClockwise() const { return style.fillClockwise; }
    void SetFillClockwise(bool value) { ChangeGeometry(style.fillClockwise, value); }

    /// The sprite's pixels to a unit of the canvas.
    float GetPixelsPerUnit() const;

    Handle<Texture> GetMainTexture() const override;
    float GetPreferredWidth() const override { return GetPreferredSize().x; }
    float GetPreferredHeight() const override { return GetPreferredSize().y; }
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& geometry) override;
    Handle<Material> GetDefaultMaterial() const override;
    void Fields(FieldArchive& archive) override;

    const Handle<Sprite>& GetActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }

private:
    // Empty when there is no active sprite, which makes the preferred size zero.
    std::optional<SpriteMetrics> MeasureSprite() const;
    Vector2 GetPreferredSize() const;

    Handle<Sprite> sprite;
    // Not among the archived fields, so it must be set again after loading.
    Handle<Sprite> overrideSprite;
    ImageStyle style;
};

/// Shows a rectangle of any texture.
class RawImage : public Graphic {
    VELLUM_CLASS(RawImage, Graphic)
public:
    const Handle<Texture>& GetTexture() const { return texture; }
    void SetTexture(const Handle<Texture>& value);
    const Rect& GetUvRect() const { return uvRect; }
    // Only the vertices carry this rectangle, so the material is left alone.
    void SetUvRect(const Rect& value) { ChangeGeometry(uvRect, value); }

    Handle<Texture> GetMainTexture() const override;
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& geometry) override;
    void Fields(FieldArchive& archive) override;

private:
    Handle<Texture> texture;
    // In fractions of the texture: the default shows all of it, and {0.5, 0, 0.5, 1} its right
    // half.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Vellum
