#pragma once

#include <vector>

#include "engine/graphics/resources/texture.h"
#include "engine/math/geometry.h"
#include "engine/math/rect.h"

namespace Vellum {

/// A rectangle of a texture with a pivot, a border for slicing, and the outline that a sprite renderer draws.
class Sprite : public Asset {
    VELLUM_CLASS(Sprite, Asset)
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    /// The rectangle and the border (left, bottom, right, top) are in pixels; the pivot is a share of the size.
    static Handle<Sprite> Create(const Handle<Texture2D>& texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                 float pixelsPerUnit = kDefaultPixelsPerUnit, Vector4 border = {});

    const Handle<Texture2D>& GetTexture() const { return texture; }
    const Rect& GetRect() const { return rect; }
    const Vector4& GetBorder() const { return border; }
    float GetPixelsPerUnit() const { return pixelsPerUnit; }
    /// In pixels from the rectangle's lower left corner.
    Vector2 GetPivot() const { return pivot * rect.Size(); }
    /// In units, around the pivot.
    Bounds GetBounds() const;

    /// (least u, least v, greatest u, greatest v) of the rectangle, and of what lies inside the border.
    Vector4 GetOuterUV() const;
    Vector4 GetInnerUV() const;

    /// Replaces the outline, which is at first the rectangle. Points are in pixels from its lower left corner.
    /// False, and no change, when the triangles do not fit the points.
    bool OverrideGeometry(std::vector<Vector2> points, std::vector<int> indices);

    /// The outline: in units around the pivot, and in the texture.
    std::vector<Vector2> GetVertices() const;
    std::vector<Vector2> GetUV() const;
    std::span<const int> GetTriangles() const;

protected:
    void Fields(FieldArchive& archive) override;

private:
    std::vector<Vector2> GetOutline() const;
    Vector2 ToUV(Vector2 point) const;

    Handle<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    std::vector<Vector2> outline;
    std::vector<int> triangles;
};

/// Sprites that share textures, found by name.
class SpriteAtlas : public Asset {
    VELLUM_CLASS(SpriteAtlas, Asset)
public:
    /// Empty when there is none of that name.
    Handle<Sprite> GetSprite(std::string_view spriteName) const;

    std::vector<Handle<Sprite>> sprites;

protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Vellum
