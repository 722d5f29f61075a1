#pragma once

#include "client/assets/materials/material_attach_base.h"
#include "client/assets/renderers/attach_interfaces.h"

namespace Lightfoot {

/// Stands on a template's root in place of the materials, which the template names only by their ids. The template
/// holds the references of the shared materials; the objects made from it only have their textures loaded.
class MaterialAttach : public Behaviour, public MaterialAttachBase, public IMaterialAttach {
    VELLUM_CLASS(MaterialAttach, Behaviour)
public:
    /// As the template is loaded. ReleaseMaterials follows as it is unloaded.
    void CreateSharedMaterials();

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override { EnableGroups(); }
    void OnDisable() override { DisableGroups(); }
    void OnDestroy() override { DestroyGroups(); }
};

}  // namespace Lightfoot
