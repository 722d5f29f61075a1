#pragma once

#include <map>

#include "client/render/settings/render_enums.h"
#include "engine/assets/settings_asset.h"

namespace Lightfoot {

struct BaseFeatureSetting {
    bool enable = false;
    std::string featureName;
};

/// Switches for features that go by a name of their own.
struct FeaturesSettings {
    /// Replaces the setting of that name.
    void AddFeatureSetting(std::string_view name, BaseFeatureSetting setting);
    bool IsQualityEnable(std::string_view name) const;

    SRPQualityLevel qualityLevel = SRPQualityLevel::Perfect;
    std::vector<BaseFeatureSetting> featureSettingDic;
};

void Fields(FieldArchive& archive, FeaturesSettings& settings);

/// The switch of one type of feature. A feature with settings of its own derives them from this.
class SrpFeaturesComponent : public SettingsAsset {
    VELLUM_CLASS(SrpFeaturesComponent, SettingsAsset)
public:
    bool active = true;

    /// What the feature's GetFeatureTypeName returns.
    std::string typeFeatureFullName;
    std::string displayName;
    bool isDirty = true;

protected:
    void Fields(FieldArchive& archive) override;
};

/// Says which types of feature run at a quality level: those that have an active component.
class SrpFeaturesProfile : public SettingsAsset {
    VELLUM_CLASS(SrpFeaturesProfile, SettingsAsset)
public:
    /// The first answer for a type is kept until OnValidate.
    bool IsQualityEnable(std::string_view featureTypeName);

    /// To be called after an edit.
    void OnValidate();

    bool Has(const ObjectClass& componentClass) const { return static_cast<bool>(GetCom(componentClass)); }

    /// The first component of exactly that class.
    Handle<SrpFeaturesComponent> GetCom(const ObjectClass& componentClass) const;
    template <class T>
    Handle<T> GetCom() const {
        return static_cast<T*>(GetCom(ClassOf<T>()).Get());
    }

    SrpQualityLevel qualityLevel = SrpQualityLevel::Perfect;
    std::vector<Handle<SrpFeaturesComponent>> components;

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;

private:
    std::map<std::string, bool, std::less<>> qualityEnableDic;
};

}  // namespace Lightfoot
