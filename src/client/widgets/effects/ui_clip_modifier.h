#pragma once

#include "engine/ui/widgets/graphic.h"

namespace Lightfoot::Korbelt {

/// Draws the graphic on its object with a copy of its material that has "ENABLE_UI_CLIP" on. Each rebuild makes a new
/// copy; the one before it is destroyed then, and the last when this is disabled.
class UIClipModifier final : public Behaviour, public IMaterialModifier {
    VELLUM_CLASS(UIClipModifier, Behaviour)
public:
    Handle<Material> GetModifiedMaterial(const Handle<Material>& baseMaterial) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetGraphicMaterialDirty() const;

    Handle<Material> lastMaterial;
};

}  // namespace Lightfoot::Korbelt
