#pragma once

#include "client/assets/objects/game_objects.h"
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

    /// While on, the attached object is released and not made; turning it off makes it again.
    void SetIsForceRenderingOff(bool value);
    bool IsSceneOptimize() const { return isDisableEffect; }

    int bundleNameStrId = 0;
    int assetNameStrId = 0;
    /// Loads nothing on the mini-game host or in a mobile web page.
    bool hideInWx = false;

private:
    void OnEnable() override { UpdateAttachObj(); }
    void OnDisable() override { Release(true); }
    void OnDestroy() override { Release(true); }
    void Fields(FieldArchive& archive) override;

    void TryReadData();
    void UpdateAttachObj();
    void DoUpdateAttachObj(GameObjects::Completion complete);
    void Release(bool isDelayDestroy);

    std::string bundleName;
    std::string assetName;
    float delayTime = 0.0f;
    bool isDisableEffect = false;
    bool isForceRenderingOff = false;
    int effectOverrideQualityLevel = -1;
    int goItemId = 0;
    bool isDataReaded = false;
};

}  // namespace Lightfoot
