/*
 * Turns image records into the state of a graphic, and that state into quads. ReadInPool applies a
 * record without marking anything dirty, while the setters mark what their change affects.
 * UpdateMesh first looks for a mesh shared under a key made of the image's look and rect, and
 * falls back to a mesh of its own. UpdateMeshData fills either kind through the one static stream,
 * so each fill has to end before the next begins.
 */
#include "client/rgui/graphics/images/rgui_image.h"

#include <bit>

#include "client/assets/native/rgui_sprite.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/graphic/rgui_vertex_stream.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/ui/canvas/canvas.h"

namespace Lightfoot {
namespace {

// Nine quads of four vertices each, for the 3 by 3 cells of a sliced sprite.
constexpr int kSlicedVertexCount = 36;
constexpr int kMostSharedMeshesMade = 3;

// Without a sprite the result is empty, which the layout and the quad builder receive as it is. A
// sprite that has no texture counts as not repeating.
std::optional<SpriteMetrics> Measure(const RGUISprite* sprite) {
    if (!sprite) {
        return std::nullopt;
    }
    return SpriteMetrics{
        .size = sprite->GetSize(),
        .border = sprite->border,
        .padding = sprite->GetPadding(),
        .outerUV = sprite->GetOuterUV(),
        .innerUV = sprite->GetInnerUV(),
        .textureRepeats = sprite->texture && sprite->texture->GetWrapMode() == TextureWrapMode::Repeat};
}

/// Sprites are recycled and a shared mesh can outlive one, so its address alone would not do.
void AddIdentity(RGUIGraphicMeshIdentifier& key, const RGUISprite* sprite) {
    // The key takes ints, so the pointer is cut into int-sized pieces: two of them where a pointer
    // has 8 bytes and an int 4. A null sprite adds as many entries as a real one, with generation
    // 0.
    for (const int half : std::bit_cast<std::array<int, sizeof(void*) / sizeof(int)>>(sprite)) {
        key.AddInt(half);
    }
    key.AddInt(sprite ? static_cast<int>(sprite->GetGeneration()) : 0);
}

}  // namespace

// Look and switches are described apart because an image record puts its type between them, while
// the raw records take them back to back.
void GraphicItem::DescribeLook(RGUIArchive& archive) {
    archive.Indexed("color", color);
    archive.MaterialId("material", materialId);
}

void GraphicItem::DescribeSwitches(RGUIArchive& archive) {
    archive.Value("maskable", maskable);
    archive.Value("maskStencilable", maskStencilable);
    archive.Value("raycastTarget", raycastTarget);
}

// Writes the fields directly and sets no dirty flag. The caller copies the material id itself.
void GraphicItem::ApplyTo(RGUIGraphic& graphic) const {
    graphic.color = color;
    graphic.maskable = maskable;
    graphic.maskStencilable = maskStencilable;
    graphic.raycastTarget = raycastTarget;
    graphic.useOverrideCanvas = useOverrideCanvas;
    graphic.overrideCanvasOrder = overrideCanvasOrder;
}

void ImageItem::DescribeHead(RGUIArchive& archive) {
    DescribeLook(archive);
    archive.Value("type", style.type);
    DescribeSwitches(archive);
    archive.Value("fillAmount", style.fillAmount);
    archive.Value("fillMethod", style.fillMethod);
    archive.Value("useOverrideCanvas", useOverrideCanvas);
}

void Fields(RGUIArchive& archive, ImageItem& item) {
    item.DescribeHead(archive);
    if (item.useOverrideCanvas) {
        archive.Value("overrideCanvasOrder", item.overrideCanvasOrder);
    }
    archive.Value("preserveAspect", item.style.preserveAspect);
    archive.Value("fillOrigin", item.style.fillOrigin, kAsByte);
    archive.Value("fillClockwise", item.style.fillClockwise);
}

RGUIVertexStream RGUIImage::stream;

RGUISprite* RGUIImage::GetSprite() const {
    return rsprite.Get();
}

// Setting the same sprite again costs no rebuild. A new one also dirties the layout, because the
// preferred size is computed from the sprite.
void RGUIImage::SetSprite(RGUISprite* sprite) {
    if (rsprite == Ref(sprite)) {
        return;
    }
    rsprite = sprite;
    texture = sprite ? sprite->texture : nullptr;
    SetVertexDirty();
    SetMaterialDirty();
    SetLayoutDirty();
}

// The value is clamped before it is compared, so 1.5 on an image already at 1 changes nothing and
// triggers no rebuild.
void RGUIImage::SetFillAmount(float value) {
    const float amount = Clamp01(value);
    if (std::exchange(style.fillAmount, amount) != amount) {
        SetVertexDirty();
    }
}

void RGUIImage::SetFillMethod(FillMethod value) {
    if (std::exchange(style.fillMethod, value) != value) {
        style.fillOrigin = 0;
        SetVertexDirty();
    }
}

// Without a canvas the last reference value seen is used, at first 100. A sprite with 200 pixels
// per unit on a reference of 100 gives 2, so SetNativeSize makes a 64 pixel wide sprite 32 wide.
float RGUIImage::GetPixelsPerUnit() {
    if (node->canvas) {
        cachedReferencePixelsPerUnit = node->canvas->GetReferencePixelsPerUnit();
    }
    return (rsprite ? rsprite->GetPixelsPerUnit() : Sprite::kDefaultPixelsPerUnit) / cachedReferencePixelsPerUnit;
}

void RGUIImage::SetNativeSize() {
    if (rsprite) {
        ResizeTo(rsprite->GetSize() / GetPixelsPerUnit());
    }
}

LayoutElementSize RGUIImage::GetLayoutElementSize(int axis) {
    const std::optional<SpriteMetrics> sprite = Measure(GetSprite());
    // Checked before the optional is dereferenced and the size indexed; a missing sprite or
    // another axis yields a preferred size of 0.
    const bool hasSize = sprite && (axis == 0 || axis == 1);
    return {.preferredSize = hasSize ? GetPreferredImageSize(*sprite, style.type)[axis] : 0.0f, .flexibleSize = -1.0f};
}

void RGUIImage::ReadInPool(int index) {
    Apply(GetItem<ImageItem>(index));
}

// The material id is only stored here and takes effect in OnAwakeInNodeTree, so the record has to
// be applied before that. The style is normalized in the image's copy, and the record stays as
// read.
void RGUIImage::Apply(const ImageItem& item) {
    item.ApplyTo(*this);
    materialId = item.materialId;
    style = item.style;
    style.Normalize();
}

void RGUIImage::OnAwakeInNodeTree() {
    UseSharedMaterial(materialId);
}

void RGUIImage::OnDisableInNodeTree() {
    RGUIGraphic::OnDisableInNodeTree();
    // An image that had given up sharing may try again once it is enabled anew.
    useSharedMeshFailCount = 0;
}

// The rect is computed once, so that the sharing key and the vertices are based on the same
// values.
bool RGUIImage::UpdateMesh() {
    const Rect rect = GetPixelAdjustedRect();
    if (!TryUseSharedMesh(rect)) {
        TryCreateGraphicMesh(CalcVertexCount());
        UpdateMeshData(rect);
    }
    return true;
}

void RGUIImage::UpdateMaterial() {
    RGUIGraphic::UpdateMaterial();
    // The texture is taken from the sprite again, in case the sprite's own has changed since
    // SetSprite. Without a sprite the present texture stays.
    if (rsprite) {
        texture = rsprite->texture;
    }
}

// A sliced image counts 36 vertices even without a sprite; only a sprite whose border is zero
// brings it down to the 4 of a single quad. Tiled and filled images pass 0, as their count is not
// fixed here.
int RGUIImage::CalcVertexCount() const {
    if (style.type == Type::Sliced && !(rsprite && rsprite->border.Equals(Vector4::kZero))) {
        return kSlicedVertexCount;
    }
    return IsShareable() ? RGUIVertexStream::kQuadVertexCount : 0;
}

// Returns false when the image has to use a mesh of its own. An image whose colour keeps changing
// gets a new key each time; if it had to make the mesh for three of them, the count reaches 3 and
// the next update no longer tries.
bool RGUIImage::TryUseSharedMesh(const Rect& rect) {
    if (!RGUIGraphicMeshPool::isUseSharedMesh || useSharedMeshFailCount >= kMostSharedMeshesMade || !IsShareable()) {
        return false;
    }
    RGUIGraphicMeshIdentifier& key = RGUIGraphicMeshPool::AllocateMeshIdentifier();
    key.AddInt(ToUnderlying(comType));
    key.AddInt(ToUnderlying(style.type));
    AddIdentity(key, GetSprite());
    if (style.preserveAspect) {
        key.AddVec2(node->rectTransform->GetPivot());
    }
    key.AddRect(rect);
    // The first rect is the pixel-adjusted one. Sliced images add the node's own as well, so two
    // that differ only there do not share.
    if (style.type == Type::Sliced) {
        key.AddRect(node->rectTransform->GetRect());
    }
    key.AddColor(color);

    const SharedMeshUse use = UseSharedMesh(key, CalcVertexCount());
    // Whoever creates a shared mesh has to fill it. A mesh that was already there is used without
    // writing a vertex.
    if (use == SharedMeshUse::Created) {
        UpdateMeshData(rect);
        ++useSharedMeshFailCount;
    }
    return use != SharedMeshUse::Refused;
}

// Needs graphicMesh to be set, which both paths of UpdateMesh see to first. The node's name is
// fetched for tiled images only; the others pass an empty one.
void RGUIImage::UpdateMeshData(const Rect& rect) {
    const RectTransform& transform = *node->rectTransform;
    const std::string_view name = style.type == Type::Tiled ? node->GetName() : std::string_view();
    const ImageFrame frame{rect, transform.GetSize(), transform.GetPivot(), name};
    stream.FlushQuads(BuildImageQuads(Measure(GetSprite()), style, frame), color, *graphicMesh->mesh);
}

void RGUIImage::GetInspectorInfo(bool& maskable, bool& maskStencilable, bool& raycastTarget, Color& color,
                                 Handle<Sprite>& sprite, Type& type, float& fillAmount, FillMethod& fillMethod,
                                 Handle<Material>& material, float& canvasRendererAlpha, bool& useOverrideCanvas,
                                 int& overrideCanvasOrder, Handle<GameObject>& srpGraphicGo) const {
    maskable = this->maskable;
    maskStencilable = this->maskStencilable;
    raycastTarget = this->raycastTarget;
    color = this->color;
    RGUISprite* shown = GetSprite();
    sprite = shown ? shown->GetVellumSprite() : nullptr;
    type = style.type;
    fillAmount = style.fillAmount;
    fillMethod = style.fillMethod;
    material = GetMaterial();
    canvasRendererAlpha = this->canvasRendererAlpha;
    useOverrideCanvas = this->useOverrideCanvas;
    overrideCanvasOrder = this->overrideCanvasOrder;
    srpGraphicGo = GetSrpGraphicObject();
}

}  // namespace Lightfoot
