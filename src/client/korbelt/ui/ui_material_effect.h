#pragma once

#include "client/korbelt/ui/ui_effect_materials.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/graphic.h"

namespace Lightfoot::Korbelt {

/// Gives the interface graphic on its object the shared effect material of its key. The writers of the key (grey,
/// blur, overlay, bevel) each change their own part of it and set it back. It holds one reference to the material at
/// most, taken as the graphic first draws with a key and given back when the key changes or it is destroyed. The
/// masks' stencil is the graphic's own step after this one. Main thread only.
class UIMaterialEffect final : public Behaviour, public IMaterialModifier {
    VELLUM_CLASS(UIMaterialEffect, Behaviour)
public:
    const UIEffectMaterialKey& GetMaterialKey() const { return materialKey; }

    /// A key equal to the present one changes nothing; another gives the held material back.
    void SetMaterialKey(const UIEffectMaterialKey& key);

    /// Has the graphic build its material anew.
    void MarkDirty();

    Handle<Material> GetModifiedMaterial(const Handle<Material>& baseMaterial) override;

private:
    void Awake() override;
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }
    void OnDestroy() override;

    Handle<Graphic> graphic;
    UIEffectMaterialKey materialKey;
    Handle<Material> material;
};

/// How the writers change their part of the key: the object's material effect is added when it has none.
template <class Change>
void ChangeEffectKey(Handle<UIMaterialEffect>& effect, const Component& writer, Change&& change) {
    if (!effect) {
        effect = writer.GetGameObject()->GetOrAddComponent<UIMaterialEffect>();
    }
    UIEffectMaterialKey key = effect->GetMaterialKey();
    change(key);
    effect->SetMaterialKey(key);
    effect->MarkDirty();
}

/// Turns its graphic grey: 0 not at all, 255 fully. Only the low 8 bits of the level count.
class UIGrayscale final : public Behaviour {
    VELLUM_CLASS(UIGrayscale, Behaviour)
public:
    int32_t GetGrayScale() const { return grayscale; }
    void SetGrayScale(int32_t value);

    /// Writes the level into the key of the object's material effect, which it adds when there is none.
    void Refresh();

    int32_t grayscale = 0;

private:
    void Awake() override { Refresh(); }
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    Handle<UIMaterialEffect> materialEffect;
};

/// Blurs its graphic by a whole distance; only the low 8 bits of it count.
class UIBlur final : public Behaviour {
    VELLUM_CLASS(UIBlur, Behaviour)
public:
    float GetBlur() const { return blur; }
    void SetBlur(float value);
    void Refresh();

    float blur = 0.0f;

private:
    void Awake() override { Refresh(); }
    void Fields(FieldArchive& archive) override;

    Handle<UIMaterialEffect> materialEffect;
};

}  // namespace Lightfoot::Korbelt
