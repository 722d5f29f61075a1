/*
 * Reads the records of circle images and circle raw images and builds their meshes. ReadInPool
 * hands the common settings to the base class and keeps the circle; UpdateMesh later combines that
 * circle with a uv range in WriteCircle, which fills the stream and flushes it into the graphic's
 * mesh. Neither class goes through the mesh sharing of RGUIImage, whose key holds nothing of the
 * circle.
 */
#include "client/rgui/graphics/images/rgui_circle_images.h"

#include "client/assets/native/rgui_sprite.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/graphic/rgui_vertex_stream.h"
#include "engine/graphics/resources/mesh.h"

namespace Lightfoot {
namespace {

void Describe(RGUIArchive& archive, CircleShape& circle) {
    archive.Value("segmentCount", circle.segmentCount, kAsInt16);
    archive.Value("fillPercent", circle.fillPercent, kAsInt16);
}

void WriteCircle(const RGUIGraphic& graphic, CircleShape circle, const Vector4& uvRange, RGUIVertexStream& stream) {
    stream.BeginWrite();
    // Without a rect transform no quads are written, but the flush below still runs.
    if (const RectTransform* rect = graphic.node->rectTransform.Get()) {
        // The round trip through Color32 leaves each channel on a step of 1/255, so 0.5 becomes a
        // neighbouring step such as 128/255.
        const Color inEightBits = ToColor(ToColor32(graphic.color));
        stream.WriteQuads(BuildCircleQuads(circle, rect->GetSize(), rect->GetPivot(), uvRange), inEightBits);
    }
    stream.Flush(*graphic.GetMesh());
}

}  // namespace

// DescribeHead has to come first, since it settles useOverrideCanvas, on which the last field
// depends. The aspect, origin and direction of a plain image record are not described here and
// keep their defaults.
void Fields(RGUIArchive& archive, CircleImageItem& item) {
    item.DescribeHead(archive);
    Describe(archive, item.circle);
    if (item.useOverrideCanvas) {
        archive.Value("overrideCanvasOrder", item.overrideCanvasOrder);
    }
}

void Fields(RGUIArchive& archive, CircleRawImageItem& item) {
    item.DescribeLook(archive);
    item.DescribeSwitches(archive);
    Describe(archive, item.circle);
}

void RGUICircleImage::ReadInPool(int index) {
    const CircleImageItem& item = GetItem<CircleImageItem>(index);
    Apply(item);
    circle = item.circle;
}

// A missing sprite does not stop the drawing: the disc is written with an all-zero uv range.
bool RGUICircleImage::UpdateMesh() {
    TryCreateGraphicMesh(0);
    WriteCircle(*this, circle, GetSprite() ? GetSprite()->GetOuterUV() : Vector4::kZero, stream);
    return true;
}

void RGUICircleRawImage::ReadInPool(int index) {
    const CircleRawImageItem& item = GetItem<CircleRawImageItem>(index);
    Apply(item);
    circle = item.circle;
}

// Without a texture it returns before a mesh is created or written.
bool RGUICircleRawImage::UpdateMesh() {
    if (!texture) {
        return false;
    }
    TryCreateGraphicMesh(0);
    WriteCircle(*this, circle, RGUISprite::kWholeTexture, stream);
    return true;
}

void RGUICircleImage::GetInspectorInfo(bool& maskable, bool& maskStencilable, bool& raycastTarget, Color& color,
                                       Handle<Sprite>& sprite, Type& type, float& fillAmount, FillMethod& fillMethod,
                                       Handle<Material>& material, int& segmentCount, int& fillPercent) const {
    // The base method fills these four as well, but this signature does not pass them on.
    float canvasRendererAlpha = 0.0f;
    bool useOverrideCanvas = false;
    int overrideCanvasOrder = 0;
    Handle<GameObject> srpGraphicGo;
    RGUIImage::GetInspectorInfo(maskable, maskStencilable, raycastTarget, color, sprite, type, fillAmount, fillMethod,
                                material, canvasRendererAlpha, useOverrideCanvas, overrideCanvasOrder, srpGraphicGo);
    segmentCount = circle.segmentCount;
    fillPercent = circle.fillPercent;
}

void RGUICircleRawImage::GetInspectorInfo(Handle<Texture>& texture, Color& color, Handle<Material>& material,
                                          int& segmentCount, int& fillPercent) const {
    texture = this->texture;
    color = this->color;
    material = GetMaterial();
    segmentCount = circle.segmentCount;
    fillPercent = circle.fillPercent;
}

}  // namespace Lightfoot
