/*
 * Declares a textured graphic whose settings arrive through ReadInPool and Apply and whose quad is
 * built in UpdateMesh.
 */
#pragma once

#include "client/rgui/graphics/images/rgui_image.h"

namespace Lightfoot {

// Adds nothing to GraphicItem; being a type of its own lets it have its own Fields overload.
struct RawImageItem : GraphicItem {};

void Fields(RGUIArchive& archive, RawImageItem& item);

/// Draws a whole texture over its rectangle, and nothing without one.
class RGUIRawImage : public RGUIGraphic {
public:
    const Handle<Texture>& GetTexture() const { return texture; }
    void SetTexture(const Handle<Texture>& value);

    void GetInspectorInfo(Handle<Texture>& texture, Color& color, Handle<Material>& material, bool& useOverrideCanvas,
                          int& overrideCanvasOrder, Handle<GameObject>& srpGraphicGo, bool& raycastTarget) const;

    void SetNativeSize() override;
    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;

protected:
    // Static, so raw images share one stream and its contents belong to whichever mesh is being
    // built.
    static RGUIVertexStream stream;

    void Apply(const GraphicItem& item);
    bool UpdateMesh() override;

private:
    int materialId = 0;
};

}  // namespace Lightfoot
