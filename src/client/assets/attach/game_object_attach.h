#pragma once

#include "client/assets/attach/attached_object_load.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// Keeps one pooled object, as a rule an effect, under itself while it is enabled.
class GameObjectAttach final : public Behaviour {
    VELLUM_CLASS(GameObjectAttach, Behaviour)
public:
    // A name that is set wins over the ids.
    std::string GetBundleName();
    void SetBundleName(std::string_view value);
    std::string GetAssetName();
    void SetAssetName(std::string_view value);

    /// Loads at once. The ids are those of StringPool::LuaStringToId. For the present names nothing is called back.
    void ChangeAsset(int bundleNameId, int assetNameId, GameObjects::Completion complete);

    /// Hands the quality level to an effect.
    void OnLoadComplete(GameObject& effect) const;

    void SetIsDisableEffect(bool value);
    bool IsSceneOptimize() const { return load.isDisableEffect; }

    /// Scene optimisation switches the effect off, or hands it another quality level.
    void SetIsSceneOptimize(bool isDisable, int overrideQualityLevel);

    /// True drops the object at once, false loads it again without the delay.
    void SetIsForceRenderingOff(bool value);

    int bundleNameStrId = 0;
    int assetNameStrId = 0;
    /// Loads nothing on the mini-game host or in a mobile web page.
    bool hideInWx = false;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { load.Release(true); }
    void Fields(FieldArchive& archive) override;

    void TryReadData();
    void UpdateAttachObj();
    void DoUpdateAttachObj(GameObjects::Completion complete);

    std::string bundleName;
    std::string assetName;
    float delayTime = 0.0f;
    int effectOverrideQualityLevel = -1;
    AttachedObjectLoad load;
    bool isDataReaded = false;
};

}  // namespace Lightfoot
