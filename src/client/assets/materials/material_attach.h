#pragma once

#include <vector>

#include "client/assets/materials/material_attach_base.h"
#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {

/// Stands on a template's root in place of the materials, which the template names only by their ids. The template
/// holds the references of the shared materials; the objects made from it only have their textures loaded.
class MaterialAttach : public Behaviour, public MaterialAttachBase {
    VELLUM_CLASS(MaterialAttach, Behaviour)
public:
    struct RendererItem {
        Handle<Renderer> renderer;
        int materialId = 0;
    };

    /// As the template is loaded, and as it is unloaded.
    void CreateSharedMaterials();
    void ReleaseMaterials() const;

    std::vector<RendererItem> renderers;

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override { EnableGroups(); }
    void OnDisable() override { DisableGroups(); }
    void OnDestroy() override { DestroyGroups(); }
};

}  // namespace Lightfoot
