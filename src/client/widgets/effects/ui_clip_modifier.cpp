/*
 * Hands the graphic its own copy of the base material with the clip keyword on, and owns that copy
 * until a later rebuild replaces it or disabling destroys it.
 */
#include "client/widgets/effects/ui_clip_modifier.h"

#include "engine/graphics/shading/material.h"
#include "engine/scene/game_object.h"

namespace Lightfoot::Korbelt {

Handle<Material> UIClipModifier::GetModifiedMaterial(const Handle<Material>& baseMaterial) {
    if (!baseMaterial) {
        return baseMaterial;
    }
    const Handle<Material> clipped = Object::Instantiate(baseMaterial);
    clipped->EnableKeyword("ENABLE_UI_CLIP");
    if (const Handle<Material> previous = std::exchange(lastMaterial, clipped)) {
        Object::Destroy(previous);
    }
    return clipped;
}

void UIClipModifier::OnEnable() {
    SetGraphicMaterialDirty();
}

void UIClipModifier::OnDisable() {
    // Marked as well as destroyed, so that the graphic asks for a material again and does not keep
    // the old copy.
    SetGraphicMaterialDirty();
    if (const Handle<Material> previous = std::exchange(lastMaterial, nullptr)) {
        Object::Destroy(previous);
    }
}

void UIClipModifier::SetGraphicMaterialDirty() const {
    if (const Handle<Graphic> graphic = GetGameObject()->GetComponent<Graphic>()) {
        graphic->SetMaterialDirty();
    }
}

}  // namespace Lightfoot::Korbelt
