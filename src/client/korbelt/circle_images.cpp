#include "client/korbelt/circle_images.h"

#include "engine/graphics/resources/sprite.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Lightfoot::Korbelt {
namespace {

constexpr Vector4 kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

void DescribeCircle(FieldArchive& archive, CircleShape& circle) {
    archive.Value("segmentCount", circle.segmentCount);
    archive.Value("fillPercent", circle.fillPercent);
}

void WriteCircle(const Graphic& graphic, CircleShape circle, const Vector4& uvRange, VertexHelper& geometry) {
    geometry.Clear();
    const RectTransform& rect = *graphic.GetRectTransform();
    const Color32 inEightBits = ToColor32(graphic.GetColor());
    for (const ImageQuad& quad : BuildCircleQuads(circle, rect.GetSize(), rect.GetPivot(), uvRange)) {
        geometry.AddQuad(quad, inEightBits);
    }
}

}  // namespace

void CircleImage::OnPopulateMesh(VertexHelper& geometry) {
    const Handle<Sprite>& shown = GetActiveSprite();
    WriteCircle(*this, circle, shown ? shown->GetOuterUV() : Vector4::kZero, geometry);
}

void CircleImage::Fields(FieldArchive& archive) {
    Image::Fields(archive);
    DescribeCircle(archive, circle);
}

void CircleRawImage::OnPopulateMesh(VertexHelper& geometry) {
    WriteCircle(*this, circle, kWholeTexture, geometry);
}

void CircleRawImage::Fields(FieldArchive& archive) {
    RawImage::Fields(archive);
    DescribeCircle(archive, circle);
}

Handle<PolygonCollider2D> UIBlockPolygon::GetPolygon() {
    if (!polygon) {
        polygon = GetGameObject()->GetComponent<PolygonCollider2D>();
    }
    return polygon;
}

bool UIBlockPolygon::IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) {
    const Handle<PolygonCollider2D> outline = GetPolygon();
    if (!outline) {
        return false;
    }
    if (!eventCamera) {
        return outline->OverlapPoint(screenPoint);
    }
    const std::optional<Vector3> world =
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*GetTransform(), screenPoint, eventCamera);
    return world && outline->OverlapPoint(world->XY());
}

void RadialLayoutGroup::CalcLayoutInput(int axis) {
    if (axis == 0) {
        LayoutGroup::CalcLayoutInput(axis);
    }
}

void RadialLayoutGroup::Fields(FieldArchive& archive) {
    LayoutGroup::Fields(archive);
    archive.Value("distance", distance);
    archive.Value("minAngle", minAngle);
    archive.Value("maxAngle", maxAngle);
    archive.Value("startAngle", startAngle);
}

}  // namespace Lightfoot::Korbelt
