/*
 * Draws a whole texture as a single quad, without a sprite or a shared mesh. A record supplies the
 * look and the material id, the id is put to use when the node awakes, and UpdateMesh writes the
 * quad through a static stream that circle raw images use too.
 */
#include "client/rgui/graphics/images/rgui_raw_image.h"

#include "client/rgui/graphics/graphic/rgui_vertex_stream.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/texture.h"

namespace Lightfoot {

// Unlike in an image record, the canvas order is described whether or not the override is on.
void Fields(RGUIArchive& archive, RawImageItem& item) {
    item.DescribeLook(archive);
    item.DescribeSwitches(archive);
    archive.Value("useOverrideCanvas", item.useOverrideCanvas);
    archive.Value("overrideCanvasOrder", item.overrideCanvasOrder);
}

RGUIVertexStream RGUIRawImage::stream;

// Only vertices and material are marked; unlike a new sprite, a new texture does not dirty the
// layout.
void RGUIRawImage::SetTexture(const Handle<Texture>& value) {
    if (std::exchange(texture, value) != value) {
        SetVertexDirty();
        SetMaterialDirty();
    }
}

// One texel becomes one unit, so a 256 by 128 texture gives a size of 256 by 128. Without a
// texture the size stays as it is.
void RGUIRawImage::SetNativeSize() {
    if (texture) {
        ResizeTo({static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight())});
    }
}

void RGUIRawImage::ReadInPool(int index) {
    Apply(GetItem<RawImageItem>(index));
}

// Takes the common base of the records, so that circle raw images can pass theirs as well.
void RGUIRawImage::Apply(const GraphicItem& item) {
    item.ApplyTo(*this);
    materialId = item.materialId;
}

void RGUIRawImage::OnAwakeInNodeTree() {
    UseSharedMaterial(materialId);
}

bool RGUIRawImage::UpdateMesh() {
    if (!texture) {
        return false;
    }
    const Rect rect = GetPixelAdjustedRect();
    TryCreateGraphicMesh(RGUIVertexStream::kQuadVertexCount);
    stream.BeginWrite();
    // The uv runs from 0 to 1 on both axes, so the quad shows the entire texture.
    stream.WriteQuad(rect.Min(), rect.Max(), color, Vector2::kZero, Vector2::kOne);
    stream.Flush(*graphicMesh->mesh);
    return true;
}

void RGUIRawImage::GetInspectorInfo(Handle<Texture>& texture, Color& color, Handle<Material>& material,
                                    bool& useOverrideCanvas, int& overrideCanvasOrder, Handle<GameObject>& srpGraphicGo,
                                    bool& raycastTarget) const {
    texture = this->texture;
    color = this->color;
    material = GetMaterial();
    useOverrideCanvas = this->useOverrideCanvas;
    overrideCanvasOrder = this->overrideCanvasOrder;
    srpGraphicGo = GetSrpGraphicObject();
    raycastTarget = this->raycastTarget;
}

}  // namespace Lightfoot
