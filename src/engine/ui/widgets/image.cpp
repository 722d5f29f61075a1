/*
 * Supplies the texture, material, size and vertices of sprite and texture graphics. Setters store
 * a value and mark what depends on it dirty; the later rebuild calls back into the overrides here,
 * which read the stored state. For a sprite, MeasureSprite condenses it into plain metrics that
 * feed both the preferred size and the quads, so layout and drawing work from the same numbers.
 */
#include "engine/ui/widgets/image.h"

#include "engine/graphics/resources/sprite.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_materials.h"

namespace Vellum {

void Image::SetSprite(const Handle<Sprite>& value) {
    // The exchange stores the new sprite and hands back the old one for the comparison. Everything
    // is marked, as a sprite decides texture, material, preferred size and vertices.
    if (std::exchange(sprite, value) != value) {
        SetAllDirty();
    }
}

void Image::SetOverrideSprite(const Handle<Sprite>& value) {
    if (std::exchange(overrideSprite, value) != value) {
        SetAllDirty();
    }
}

void Image::SetType(ImageType value) {
    // The preferred size depends on the type too, so a change of type also concerns the layout.
    if (ChangeGeometry(style.type, value)) {
        SetLayoutDirty();
    }
}

void Image::SetFillMethod(ImageFillMethod value) {
    if (ChangeGeometry(style.fillMethod, value)) {
        // Resetting this after the geometry was marked is in time, because the rebuild comes
        // later. Setting the same method again keeps the origin.
        style.fillOrigin = 0;
    }
}

float Image::GetPixelsPerUnit() const {
    const Handle<Canvas> canvas = GetCanvas();
    const float ofSprite = GetActiveSprite() ? GetActiveSprite()->GetPixelsPerUnit() : Sprite::kDefaultPixelsPerUnit;
    // A sprite of 200 pixels per unit on a canvas with a reference of 100 gives 2, so 300 of its
    // pixels span 150 canvas units.
    return ofSprite / (canvas ? canvas->GetReferencePixelsPerUnit() : Canvas::kDefaultReferencePixelsPerUnit);
}

Handle<Texture> Image::GetMainTexture() const {
    return GetActiveSprite() ? GetActiveSprite()->GetTexture() : Graphic::GetMainTexture();
}

Handle<Material> Image::GetDefaultMaterial() const {
    return GetActiveSprite() ? CanvasMaterials::GetDefault() : CanvasMaterials::GetDefaultWhite();
}

void Image::SetNativeSize() {
    if (GetActiveSprite()) {
        // Takes the sprite's full rectangle whatever the type, unlike GetPreferredSize, which lets
        // the type decide.
        ResizeTo(GetActiveSprite()->GetRect().Size() / GetPixelsPerUnit());
    }
}

std::optional<SpriteMetrics> Image::MeasureSprite() const {
    const Sprite* shown = GetActiveSprite().Get();
    if (!shown) {
        return std::nullopt;
    }
    // A texture's own repetition tiles only a sprite that is the whole texture.
    const Handle<Texture2D>& texture = shown->GetTexture();
    const bool isWholeTexture = shown->GetOuterUV() == Vector4{0.0f, 0.0f, 1.0f, 1.0f};
    return SpriteMetrics{
        .size = shown->GetRect().Size(),
        .border = shown->GetBorder(),
        .outerUV = shown->GetOuterUV(),
        .innerUV = shown->GetInnerUV(),
        .textureRepeats = isWholeTexture && texture && texture->GetWrapMode() == TextureWrapMode::Repeat};
}

Vector2 Image::GetPreferredSize() const {
    const std::optional<SpriteMetrics> metrics = MeasureSprite();
    return metrics ? GetPreferredImageSize(*metrics, style.type) / GetPixelsPerUnit() : Vector2::kZero;
}

// Without a sprite the metrics are empty, and the builder gets the style and frame alone. The
// frame holds both the pixel-adjusted rectangle and the unadjusted size.
void Image::OnPopulateMesh(VertexHelper& geometry) {
    const RectTransform& rect = *GetRectTransform();
    const ImageFrame frame{GetPixelAdjustedRect(), rect.GetSize(), rect.GetPivot(), GetName()};
    const Color32 vertexColor = ToColor32(GetColor());
    for (const ImageQuad& quad : BuildImageQuads(MeasureSprite(), style, frame)) {
        geometry.AddQuad(quad, vertexColor);
    }
}

void Image::Fields(FieldArchive& archive) {
    Graphic::Fields(archive);
    archive.Value("sprite", sprite);
    archive.Value("type", style.type);
    archive.Value("preserveAspect", style.preserveAspect);
    archive.Value("fillMethod", style.fillMethod);
    archive.Value("fillAmount", style.fillAmount);
    archive.Value("fillOrigin", style.fillOrigin);
    archive.Value("fillClockwise", style.fillClockwise);
    // Loading writes straight into the style, past the setters and their clamping, so it is
    // normalised once all the fields are in.
    if (archive.IsLoading()) {
        style.Normalize();
    }
}

void RawImage::SetTexture(const Handle<Texture>& value) {
    // The vertices hold fractions of the texture, not pixels, so another texture leaves them
    // valid.
    if (std::exchange(texture, value) != value) {
        SetMaterialDirty();
    }
}

Handle<Texture> RawImage::GetMainTexture() const {
    return texture ? texture : Graphic::GetMainTexture();
}

void RawImage::SetNativeSize() {
    if (const Handle<Texture> shown = GetMainTexture()) {
        // The size is that of the part shown: a 256 by 128 texture with a uvRect 0.5 wide and 1
        // high gives 128 by 128. No pixels-per-unit scale is applied.
        ResizeTo({Round(static_cast<float>(shown->GetWidth()) * uvRect.width),
                  Round(static_cast<float>(shown->GetHeight()) * uvRect.height)});
    }
}

void RawImage::OnPopulateMesh(VertexHelper& geometry) {
    const Rect rect = GetPixelAdjustedRect();
    geometry.AddQuad(ImageQuad::FromMinMax(rect.Min(), rect.Max(), uvRect.Min(), uvRect.Max()), ToColor32(GetColor()));
}

void RawImage::Fields(FieldArchive& archive) {
    Graphic::Fields(archive);
    archive.Value("texture", texture);
    archive.Value("uvRect", uvRect);
}

}  // namespace Vellum
