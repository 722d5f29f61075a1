#pragma once

#include "client/assets/attach/attached_object_load.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

struct GameObjAttachItem {
    // Ids of the content string pool; 0 or less is none.
    int32_t bundleNameStrId = 0;
    int32_t assetNameStrId = 0;
    float delayTime = 0.0f;
};

void Fields(RGUIArchive& archive, GameObjAttachItem& item);

/// Keeps one pooled object, as a rule an effect, under its node while it is enabled. Unlike its engine twin it waits
/// for its delay in real time, polled each frame, and knows nothing of hosts or quality levels.
class RGUIGameObjecAttach final : public RGUICom {
public:
    void GetInspectorInfo(std::string& bundle, std::string& asset, float& delay) const {
        bundle = bundleName;
        asset = assetName;
        delay = delayTime;
    }

    void ReadInPool(int index) override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override { load.Release(true); }
    void OnUpdate() override;

    /// Loads at once. The ids are those of StringPool::LuaStringToId. For the present names nothing is called back.
    void ChangeAsset(int bundleNameId, int assetNameId, GameObjects::Completion complete);
    void OnLoadComplete(const Handle<GameObject>&) const {}
    void SetIsDisableEffect(bool value);
    void SetIsSceneOptimize(bool isDisable, int overrideQualityLevel);
    void SetIsForceRenderingOff(bool value);
    bool IsLoadComplete() const { return GameObjects::IsLoadComplete(load.goItemId); }

    std::string bundleName;
    std::string assetName;
    float delayTime = 0.0f;
    int effectOverrideQualityLevel = -1;
    AttachedObjectLoad load;

    /// The real time since start-up at which a delayed load is due; 0 for none.
    float timeStamp = 0.0f;

private:
    void ScheduleLoad();
    void DoUpdateAttachObj(GameObjects::Completion complete);
};

}  // namespace Lightfoot
