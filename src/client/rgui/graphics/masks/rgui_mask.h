#pragma once

#include "client/rgui/core/components/rgui_com.h"
#include "engine/ui/masks/stencil_materials.h"

namespace Lightfoot {

using RGUIStencilMaterial = StencilMaterials;

struct MaskItem {
    bool showMaskGraphic = true;
};

void Fields(RGUIArchive& archive, MaskItem& item);

/// Limits the graphics beneath its node to the shape of the node's own graphic, through the stencil buffer. It counts
/// by its presence, enabled or not.
class RGUIMask final : public RGUICom {
public:
    /// For the node's graphic, which gives the material back. `depth` is the number of masks above.
    Handle<Material> UpdateMask(const Handle<Material>& baseMaterial, int depth);
    void GetInspectorInfo(bool& showMaskGraphic) const { showMaskGraphic = this->showMaskGraphic; }

    void ReadInPool(int index) override;
    void Release() override;

    bool showMaskGraphic = false;

private:
    Handle<Material> unmaskMaterial;
};

}  // namespace Lightfoot
