#pragma once

#include "client/assets/renderers/material_property_blocks.h"
#include "client/render/effects/effect_logic.h"

namespace Lightfoot {

class MaterialAttach;

/// The component at the root of a particle effect: see EffectLogic.
class SRPEffect final : public SharedBlockEffect, public EffectLogic {
    VELLUM_CLASS(SRPEffect, SharedBlockEffect)
public:
    Handle<GameObject> GetGameObject() const override;
    std::vector<Handle<Renderer>> GetCullingRenderers() const override { return ListRenderers(); }
    bool IsAllLooping() const override;

    /// The renderers of all effects that are awake, and those that the enabled ones draw.
    static inline int totalParticleSystemCount = 0;
    static inline int totalActParticleSystemCount = 0;

private:
    void Fields(FieldArchive& archive) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override { UpdateEffect(); }
    void OnDisable() override;
    void OnDestroy() override;

    MaterialAttachBase* GetMaterialAttach() const override;
    float GetLeastBoundsChangeSquared() const override { return kWithinEpsilonSquared; }
    void OnActiveCountChanged(int change) override;

    Handle<MaterialAttach> materialAttach;
};

}  // namespace Lightfoot
