#pragma once

#include "client/assets/materials/material_attach_base.h"
#include "client/assets/renderers/attach_interfaces.h"
#include "client/rgui/core/components/rgui_com.h"
#include "client/rgui/core/objects/rgui_game_objects.h"

namespace Lightfoot {

struct MaterialAttachItem {
    struct RendererItem {
        uint16_t rendererLinkId = 0;
        uint16_t materialId = 0;
    };

    struct MaterialItem {
        uint16_t materialId = 0;
        bool isAutoEnable = true;
    };

    std::vector<RendererItem> renderers;
    std::vector<MaterialItem> materials;
};

void Fields(RGUIArchive& archive, MaterialAttachItem& item);

/// Gives a template's renderers their materials from the table as it awakes, and loads the textures of those that are
/// needed: see MaterialAttachBase.
class RGUIMaterialAttach final : public RGUICom,
                                 public MaterialAttachBase,
                                 public IMaterialAttach,
                                 public IRGUIAttachLoader {
public:
    void SetLoadPriority(LoadPriority priority) override { MaterialAttachBase::SetLoadPriority(priority); }

    /// The lists are the component's own.
    void GetInspectorInfo(const std::vector<RendererItem>*& renderers,
                          const std::vector<MaterialItem>*& materials) const {
        renderers = &this->renderers;
        materials = &this->materials;
    }

    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override { TakeSharedMaterials(); }
    void OnEnableInNodeTree() override { EnableGroups(); }
    void OnDisableInNodeTree() override { DisableGroups(); }
    void OnDestroyInNodeTree() override;

    /// A group may have been added to a node that never awoke.
    void Release() override { DestroyGroups(); }

private:
    std::span<const MaterialAttachItem::RendererItem> rendererRecords;
};

}  // namespace Lightfoot
