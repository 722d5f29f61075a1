/*
 * Carries a grey level or a blur distance from a component's field to the material its graphic
 * draws with. Refresh changes one part of the key through ChangeEffectKey, SetMaterialKey lets go
 * of the material held for the old key, and GetModifiedMaterial takes the one for the new key.
 */
#include "client/korbelt/ui/ui_material_effect.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot::Korbelt {
namespace {

/// The key's byte takes the low 8 bits, as a cast to a byte would.
uint8_t LowByte(int32_t value) {
    // Values wrap and are not clamped: 256 gives 0 and -1 gives 255.
    return static_cast<uint8_t>(value & 0xFF);
}

}  // namespace

void UIMaterialEffect::Awake() {
    graphic = GetGameObject()->GetComponent<Graphic>();
}

void UIMaterialEffect::OnDestroy() {
    if (material) {
        // The member is emptied before Free runs, so the same reference cannot be given back
        // twice.
        UIEffectMaterials::Free(std::exchange(material, nullptr));
    }
}

void UIMaterialEffect::SetMaterialKey(const UIEffectMaterialKey& key) {
    if (key == materialKey) {
        return;
    }
    materialKey = key;
    if (material) {
        UIEffectMaterials::Free(std::exchange(material, nullptr));
    }
}

void UIMaterialEffect::MarkDirty() {
    if (graphic) {
        graphic->SetMaterialDirty();
    }
}

Handle<Material> UIMaterialEffect::GetModifiedMaterial(const Handle<Material>& baseMaterial) {
    // A disabled effect keeps its reference, so enabling it again needs no new Get.
    if (!IsActiveAndEnabled()) {
        return baseMaterial;
    }
    if (!material) {
        material = UIEffectMaterials::Get(materialKey);
    }
    return material ? material : baseMaterial;
}

void UIGrayscale::SetGrayScale(int32_t value) {
    if (value != grayscale) {
        grayscale = value;
        Refresh();
    }
}

void UIGrayscale::Refresh() {
    ChangeEffectKey(materialEffect, *this, [this](UIEffectMaterialKey& key) { key.GrayScale = LowByte(grayscale); });
}

void UIGrayscale::OnDestroy() {
    // Without this test ChangeEffectKey would add a material effect to an object just to clear its
    // grey.
    if (materialEffect) {
        ChangeEffectKey(materialEffect, *this, [](UIEffectMaterialKey& key) { key.GrayScale = 0; });
    }
}

void UIGrayscale::Fields(FieldArchive& archive) {
    archive.Value("grayscale", grayscale);
}

void UIBlur::SetBlur(float value) {
    if (value != blur) {
        blur = value;
        Refresh();
    }
}

void UIBlur::Refresh() {
    ChangeEffectKey(materialEffect, *this,
                    [this](UIEffectMaterialKey& key) { key.BlurDistance = static_cast<float>(LowByte(ToInt(blur))); });
}

void UIBlur::Fields(FieldArchive& archive) {
    archive.Value("blur", blur);
}

}  // namespace Lightfoot::Korbelt
