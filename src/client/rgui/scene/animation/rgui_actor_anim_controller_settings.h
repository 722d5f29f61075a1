#pragma once

#include "client/rgui/core/data/rgui_data.h"
#include "client/rgui/scene/animation/actor_anim_controller_setting.h"

namespace Vellum {
class Animator;
}

namespace Lightfoot {

/// The section of a data file that holds its actors' tables of clips: their count, and then each table.
class RGUIActorAnimControllerSettingDataPool final : public IRGUISectionPool {
public:
    static constexpr auto kSection = RGUIData::SerializeID::ActorAnimControllerSettingDataPool;

    struct OverrideClipItem {
        int32_t clipBundleNameStrId = -1;
        int32_t clipAssetNameStrId = -1;
        int32_t overrideBundleNameStrId = -1;
        int32_t overrideAssetNameStrId = -1;
        float length = 0.0f;
    };

    struct ControllerSettingItem {
        std::vector<OverrideClipItem> overrideClipItems;
    };

    /// A section that does not end with its last table is reported. The whole tables before that are kept.
    void UnSerialize(ByteSpan section, size_t offset, const RGUIData& data) override;

    std::vector<ControllerSettingItem> controllerSettings;
};

template <class Archive>
void Fields(Archive& archive, RGUIActorAnimControllerSettingDataPool::ControllerSettingItem& setting) {
    archive.Array("overrideClipItems", setting.overrideClipItems, kAsByte, [&](auto& item) {
        archive.Value("clipBundleNameStrId", item.clipBundleNameStrId);
        archive.Value("clipAssetNameStrId", item.clipAssetNameStrId);
        archive.Value("overrideBundleNameStrId", item.overrideBundleNameStrId);
        archive.Value("overrideAssetNameStrId", item.overrideAssetNameStrId);
        archive.Value("length", item.length);
    });
}

/// The setting as a data file gives it. It takes its source clips at once, so their bundles must be open, and keeps
/// them.
class RGUIActorAnimControllerSetting final : public ActorAnimControllerSettingBase {
public:
    /// An id that the file lacks is logged, and gives an empty table.
    RGUIActorAnimControllerSetting(const RGUIData& data, int id);

private:
    std::string GetLabel() const override { return std::to_string(dataID); }

    int dataID = 0;
};

/// Keeps one setting for each id of each data file, until the game stops.
class RGUIActorAnimControllerSettings {
public:
    /// Also binds the setting to the animator's override controller, or to none.
    static std::shared_ptr<RGUIActorAnimControllerSetting> GetSetting(const RGUIData& data, int id,
                                                                      const Animator& animator);

    /// Gives nothing back, since the clip pool stops too.
    static void OnGameStop();
};

}  // namespace Lightfoot
