#pragma once

#include "client/rgui/graphics/images/rgui_raw_image.h"
#include "engine/ui/meshes/circle_mesh.h"

namespace Lightfoot {

struct CircleImageItem : ImageItem {
    CircleShape circle;
};

struct CircleRawImageItem : GraphicItem {
    CircleShape circle;
};

void Fields(RGUIArchive& archive, CircleImageItem& item);
void Fields(RGUIArchive& archive, CircleRawImageItem& item);

/// An image that is drawn as a disc, or a sector of one, around its pivot.
class RGUICircleImage final : public RGUIImage {
public:
    void GetInspectorInfo(bool& maskable, bool& maskStencilable, bool& raycastTarget, Color& color,
                          Handle<Sprite>& sprite, Type& type, float& fillAmount, FillMethod& fillMethod,
                          Handle<Material>& material, int& segmentCount, int& fillPercent) const;
    void ReadInPool(int index) override;

    CircleShape circle{0, 0};

private:
    bool UpdateMesh() override;
};

/// The same for a raw image.
class RGUICircleRawImage final : public RGUIRawImage {
public:
    void GetInspectorInfo(Handle<Texture>& texture, Color& color, Handle<Material>& material, int& segmentCount,
                          int& fillPercent) const;
    void ReadInPool(int index) override;

    CircleShape circle{0, 0};

private:
    bool UpdateMesh() override;
};

}  // namespace Lightfoot
