#pragma once

#include "engine/ui/events/raycaster.h"
#include "engine/ui/layout/circle_layout.h"
#include "engine/ui/layout/layout_groups.h"
#include "engine/ui/meshes/circle_mesh.h"
#include "engine/ui/widgets/image.h"

namespace Vellum {
class PolygonCollider2D;
}  // namespace Vellum

namespace Lightfoot::Korbelt {

/// An image drawn as a disc, or a sector of one from its left edge downwards, around its pivot: a round avatar or a
/// gauge. The radius comes from the width and the pivot's x; the height only stretches the sprite.
class CircleImage final : public Image {
    VELLUM_CLASS(CircleImage, Image)
public:
    int GetSegmentCount() const { return circle.segmentCount; }
    void SetSegmentCount(int value) { ChangeGeometry(circle.segmentCount, value); }

    /// Of the full circle, from the template.
    int GetFillPercent() const { return circle.fillPercent; }

private:
    void OnPopulateMesh(VertexHelper& geometry) override;
    void Fields(FieldArchive& archive) override;

    CircleShape circle;
};

/// The same for a raw image, whose whole texture it spreads over the rectangle.
class CircleRawImage final : public RawImage {
    VELLUM_CLASS(CircleRawImage, RawImage)
public:
    int GetSegmentCount() const { return circle.segmentCount; }
    void SetSegmentCount(int value) { ChangeGeometry(circle.segmentCount, value); }
    int GetFillPercent() const { return circle.fillPercent; }

private:
    void OnPopulateMesh(VertexHelper& geometry) override;
    void Fields(FieldArchive& archive) override;

    CircleShape circle;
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
