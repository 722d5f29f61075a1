/*
 * Holds two vertex effects, one that colours a mesh by a gradient and one that mirrors it, with
 * the archive functions that name the fields of their records. Both effects work on the vertices
 * of the stream in place and measure against the rectangle of their node. Gradient colours can
 * also be set at run time, which ends the sharing of the mesh.
 */
#include "client/rgui/graphics/text/modifiers/rgui_gradient.h"

#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/graphic/rgui_vertex_stream.h"

namespace Lightfoot {
namespace {

/// These colours lie in the pool of four-float vectors, and not in that of colours.
void VectorColor(RGUIArchive& archive, std::string_view name, Color& color) {
    // The present colour goes in first and the result is converted back, so the archive only ever
    // handles the vector.
    Vector4 vector = ToVector4(color);
    archive.Indexed(name, vector, kAsInt32);
    color = ToColor(vector);
}

}  // namespace

void Fields(RGUIArchive& archive, UIGradientItem& item) {
    archive.Value("gradientMode", item.effect.gradientMode);
    archive.Value("gradientDirection", item.effect.gradientDirection);
    archive.Value("colorMode", item.effect.colorMode);
    VectorColor(archive, "vertex1", item.effect.vertex1);
    VectorColor(archive, "vertex2", item.effect.vertex2);
}

void Fields(RGUIArchive& archive, UIFlippableItem& item) {
    archive.Value("horizontal", item.horizontal);
    archive.Value("veritical", item.veritical);
}

void RGUIUIGradient::SetColor1(const Color& value) {
    effect.vertex1 = value;
    // The colour no longer matches the record, so the mesh must not be shared under that record's
    // index.
    StopSharing();
}

void RGUIUIGradient::SetColor2(const Color& value) {
    effect.vertex2 = value;
    StopSharing();
}

void RGUIUIGradient::ModifyMesh(RGUIVertexStream& stream) {
    effect.Apply(stream.vertices, node->rectTransform->GetRect());
}

void RGUIUIFlippable::ModifyMesh(RGUIVertexStream& stream) {
    const Rect rect = node->rectTransform->GetRect();
    for (RGUIVertex& vertex : stream.vertices) {
        const Vector2 point = FlipPoint(vertex.position.XY(), rect, settings.horizontal, settings.veritical);
        // Only x and y are mirrored. Depth is kept, and w is set to zero.
        vertex.position = {point.x, point.y, vertex.position.z, 0.0f};
        stream.CalcBounds(point);
    }
}

}  // namespace Lightfoot
