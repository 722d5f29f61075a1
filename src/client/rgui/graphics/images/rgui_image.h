#pragma once

#include "client/rgui/graphics/graphic/rgui_graphic.h"
#include "engine/ui/meshes/image_mesh.h"

namespace Vellum {
class Sprite;
}

namespace Lightfoot {

class RGUISprite;

/// What the records of all four kinds of image have.
struct GraphicItem {
    Color color = Color::kWhite;
    int16_t materialId = 0;
    bool maskable = true;
    bool maskStencilable = true;
    bool raycastTarget = true;
    bool useOverrideCanvas = false;
    int16_t overrideCanvasOrder = 0;

    void DescribeLook(RGUIArchive& archive);
    void DescribeSwitches(RGUIArchive& archive);

    /// All but the material.
    void ApplyTo(RGUIGraphic& graphic) const;
};

struct ImageItem : GraphicItem {
    ImageStyle style;

    /// The fields that lead the records of both images and circle images.
    void DescribeHead(RGUIArchive& archive);
};

void Fields(RGUIArchive& archive, ImageItem& item);

/// Draws a sprite: simple, sliced, tiled or filled. Simple and sliced images that look alike share one mesh.
class RGUIImage : public RGUIGraphic {
public:
    using Type = ImageType;
    using FillMethod = ImageFillMethod;

    /// Null also once the sprite's atlas has been unloaded.
    RGUISprite* GetSprite() const;
    void SetSprite(RGUISprite* sprite);

    float GetFillAmount() const { return style.fillAmount; }
    void SetFillAmount(float value);
    FillMethod GetFillMethod() const { return style.fillMethod; }

    /// A new method starts from origin 0.
    void SetFillMethod(FillMethod value);
    Type GetImageType() const { return style.type; }

    /// What the inspector shows. The sprite is the engine's, made on first use; null without one.
    void GetInspectorInfo(bool& maskable, bool& maskStencilable, bool& raycastTarget, Color& color,
                          Handle<Sprite>& sprite, Type& type, float& fillAmount, FillMethod& fillMethod,
                          Handle<Material>& material, float& canvasRendererAlpha, bool& useOverrideCanvas,
                          int& overrideCanvasOrder, Handle<GameObject>& srpGraphicGo) const;
    float GetPixelsPerUnit();

    /// Takes the settings of a record. Only before the first render step.
    void Apply(const ImageItem& item);

    void SetNativeSize() override;
    LayoutElementSize GetLayoutElementSize(int axis) override;
    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    void OnDisableInNodeTree() override;

protected:
    static RGUIVertexStream stream;

    bool UpdateMesh() override;
    void UpdateMaterial() override;

private:
    bool IsShareable() const { return style.type == Type::Simple || style.type == Type::Sliced; }
    int CalcVertexCount() const;
    bool TryUseSharedMesh(const Rect& rect);
    void UpdateMeshData(const Rect& rect);

    ImageStyle style;
    int materialId = 0;
    float cachedReferencePixelsPerUnit = 100.0f;
    Ref<RGUISprite> rsprite;

    /// The shared meshes that this image had to make itself. One that keeps changing stops sharing.
    int useSharedMeshFailCount = 0;
};

}  // namespace Lightfoot
