#pragma once

#include "client/render/effects/effect_logic.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

struct SRPEffectItem {
    struct RenderCullingItem {
        int16_t rendererLinkId = -1;
        float size = 0.0f;
    };

    AssetMaskFlag assetMask = AssetMaskFlag::Default;
    EffectLogic::CullingFlag cullingFlag = EffectLogic::CullingFlag::ScreenSize;
    float cullingNear = 0.0f;
    float screenSizeCulling = 0.0f;
    std::vector<RenderCullingItem> renderers;
};

void Fields(RGUIArchive& archive, SRPEffectItem& item);

/// The component at the root of an effect's template: see EffectLogic.
class RGUISRPEffect final : public RGUICom, public EffectLogic {
public:
    RGUISRPEffect() { cullingFlag = CullingFlag::ScreenSize; }

    Handle<GameObject> GetGameObject() const override { return RGUICom::GetGameObject(); }

    /// The renderer list is the component's own. The states and flags come one for each renderer, from the first
    /// enable on, and are empty before it.
    void GetInspectorInfo(AssetMaskFlag& assetMask, CullingFlag& cullingFlag, float& cullingNear,
                          float& screenSizeCulling, const std::vector<RenderCullingItem>*& cullingRendererList,
                          std::vector<MaterialActiveState>& materialActiveStates,
                          std::vector<int>& renderingFlags) const;

    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnUpdate() override { UpdateEffect(); }
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;

private:
    MaterialAttachBase* GetMaterialAttach() const override;
    // A move of exactly a hundred thousandth of a unit refreshes an interface effect's bounds, not an engine one's.
    float GetLeastBoundsChangeSquared() const override { return kCloserThanEpsilonSquared; }

    std::span<const SRPEffectItem::RenderCullingItem> records;
};

}  // namespace Lightfoot
