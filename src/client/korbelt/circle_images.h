#pragma once

#include "engine/scene/field_archive.h"
#include "engine/ui/events/raycaster.h"
#include "engine/ui/layout/circle_layout.h"
#include "engine/ui/layout/layout_groups.h"
#include "engine/ui/meshes/circle_mesh.h"
#include "engine/ui/widgets/image.h"

namespace Vellum {
class PolygonCollider2D;
}  // namespace Vellum

namespace Lightfoot::Korbelt {

/// What both circle graphics add to their base: the fan of the circle mesh, with the uv range that the subclass gives.
template <class Base>
class CircleGraphic : public Base {
public:
    int GetSegmentCount() const { return circle.segmentCount; }
    void SetSegmentCount(int value) { this->ChangeGeometry(circle.segmentCount, value); }

    /// Of the full circle, from the template.
    int GetFillPercent() const { return circle.fillPercent; }

protected:
    /// Least u, least v, greatest u, greatest v of the picture's part of its texture.
    virtual Vector4 GetUvRange() const = 0;

    void OnPopulateMesh(VertexHelper& geometry) override {
        geometry.Clear();
        const RectTransform& rect = *this->GetRectTransform();
        const Color32 inEightBits = ToColor32(this->GetColor());
        for (const ImageQuad& quad : BuildCircleQuads(circle, rect.GetSize(), rect.GetPivot(), GetUvRange())) {
            geometry.AddQuad(quad, inEightBits);
        }
    }

    void Fields(FieldArchive& archive) override {
        Base::Fields(archive);
        archive.Value("segmentCount", circle.segmentCount);
        archive.Value("fillPercent", circle.fillPercent);
    }

private:
    CircleShape circle;
};

/// An image drawn as a disc, or a sector of one from its left edge downwards, around its pivot: a round avatar or a
/// gauge. The radius comes from the width and the pivot's x; the height only stretches the sprite.
class CircleImage final : public CircleGraphic<Image> {
    VELLUM_CLASS(CircleImage, Image)
private:
    /// None without a sprite.
    Vector4 GetUvRange() const override;
};

/// The same for a raw image, whose whole texture it spreads over the rectangle.
class CircleRawImage final : public CircleGraphic<RawImage> {
    VELLUM_CLASS(CircleRawImage, RawImage)
private:
    Vector4 GetUvRange() const override { return {0.0f, 0.0f, 1.0f, 1.0f}; }
};

/// Draws nothing and keeps touches from what lies behind its rectangle.
class UIBlock final : public Graphic {
    VELLUM_CLASS(UIBlock, Graphic)
public:
    Handle<Texture> GetMainTexture() const override { return nullptr; }

private:
    void OnPopulateMesh(VertexHelper& geometry) override { geometry.Clear(); }
};

/// Draws nothing and keeps touches only inside the 2D polygon collider of its object. On an overlay canvas the outline
/// is in screen pixels.
class UIBlockPolygon final : public Graphic, public ICanvasRaycastFilter {
    VELLUM_CLASS(UIBlockPolygon, Graphic)
public:
    Handle<Texture> GetMainTexture() const override { return nullptr; }
    bool IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) override;

    /// Looked up on the object while there is none.
    Handle<PolygonCollider2D> GetPolygon();

private:
    void OnPopulateMesh(VertexHelper& geometry) override { geometry.Clear(); }

    Handle<PolygonCollider2D> polygon;
};

/// Puts all its children, inactive ones too, on a circle around its pivot, from the start angle on, counter-clockwise.
class RadialLayoutGroup final : public LayoutGroup, public RadialLayout {
    VELLUM_CLASS(RadialLayoutGroup, LayoutGroup)
public:
    /// It has no size of its own across.
    void CalcLayoutInput(int axis) override;
    void SetLayout(int /*axis*/) override { CalculateRadial(*GetTransform()); }

private:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot::Korbelt
