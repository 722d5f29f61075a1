/*
 * Answers whether a feature is switched on, by two separate routes. FeaturesSettings searches a
 * plain list of named switches each time, while SrpFeaturesProfile searches its components once
 * for each type name and remembers the answer. Both treat an unknown name as off.
 */
#include "client/render/settings/features_profile.h"

#include "engine/scene/field_archive.h"

namespace Lightfoot {

void FeaturesSettings::AddFeatureSetting(std::string_view name, BaseFeatureSetting setting) {
    // Copied before the erase, as `name` may view the string of an entry that is about to go. The
    // new entry lands at the end of the list.
    setting.featureName = name;
    std::erase_if(featureSettingDic,
                  [&](const BaseFeatureSetting& old) { return old.featureName == setting.featureName; });
    featureSettingDic.push_back(std::move(setting));
}

bool FeaturesSettings::IsQualityEnable(std::string_view name) const {
    const auto found = std::ranges::find(featureSettingDic, name, &BaseFeatureSetting::featureName);
    return found != featureSettingDic.end() && found->enable;
}

void Fields(FieldArchive& archive, BaseFeatureSetting& setting) {
    archive.Value("enable", setting.enable);
    archive.Value("featureName", setting.featureName);
}

void Fields(FieldArchive& archive, FeaturesSettings& settings) {
    archive.Value("qualityLevel", settings.qualityLevel);
    archive.Value("featureSettingDic", settings.featureSettingDic);
}

void SrpFeaturesComponent::Fields(FieldArchive& archive) {
    archive.Value("active", active);
    archive.Value("typeFeatureFullName", typeFeatureFullName);
    archive.Value("displayName", displayName);
}

bool SrpFeaturesProfile::IsQualityEnable(std::string_view featureTypeName) {
    if (const auto known = qualityEnableDic.find(featureTypeName); known != qualityEnableDic.end()) {
        return known->second;
    }
    // The first component with that name decides, so an inactive one hides an active one after it.
    const auto found = std::ranges::find_if(components, [&](const Handle<SrpFeaturesComponent>& component) {
        return component && component->typeFeatureFullName == featureTypeName;
    });
    const bool isEnabled = found != components.end() && (*found)->active;
    // Remembers "off" as well, including for names not found. Later changes to `active` or
    // `components` therefore show only after OnValidate empties the map.
    qualityEnableDic.emplace(featureTypeName, isEnabled);
    return isEnabled;
}

void SrpFeaturesProfile::OnValidate() {
    qualityEnableDic.clear();
}

Handle<SrpFeaturesComponent> SrpFeaturesProfile::GetCom(const ObjectClass& componentClass) const {
    for (const Handle<SrpFeaturesComponent>& component : components) {
        // Compares class identity, so a component of a derived class does not match. The templated
        // GetCom relies on this for its static_cast.
        if (component && &component->GetClass() == &componentClass) {
            return component;
        }
    }
    return {};
}

void SrpFeaturesProfile::Fields(FieldArchive& archive) {
    archive.Value("qualityLevel", qualityLevel);
    archive.Value("components", components);
}

// Drops empty handles in place. The searches still test each handle, since `components` is public
// and can gain empty ones afterwards.
void SrpFeaturesProfile::OnEnable() {
    std::erase_if(components, [](const Handle<SrpFeaturesComponent>& component) { return !component; });
}

}  // namespace Lightfoot
