#pragma once

#include <string>
#include <unordered_map>

#include "base/ordered_map.h"
#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// Rates each effect template, by bundle and asset: its renderers and particle systems, its overdraw, how many of its
/// instances were active at once and for how long at least one was, and whether its renderers mix materials within
/// one sorting order. An enabled instance is identified at the next frame, once its creator has named it. Reports
/// "{0}_effect.csv". Main thread only.
class WebGLEffectProfile final : public WebGLBaseProfile {
public:
    /// One per template, shared by all its instances.
    struct EffectItem {
        std::string abName;
        std::string assetName;
        int rendererCount = 0;
        int particleSystemCount = 0;
        int overdraw = 0;
        int activeCount = 0;
        int maxActiveCount = 0;
        bool orderError = false;
        float lastEnableTime = 0;
        /// Of completed periods during which at least one instance was active.
        float totalActiveTime = 0;
    };

    void Start() override { isOpen = true; }
    void Stop(ReportCallback callback) override;
    void Update() override;
    void GenerateReport(std::string& summary, ReportCallback callback) override;

    void OnEffectEnable(ISrpEffect& effect) override;
    void OnEffectDisable(ISrpEffect& effect) override;
    /// The template's item keeps its figures. While closed the instance is forgotten as well, as it cannot be asked
    /// again.
    void OnEffectDestroy(ISrpEffect& effect) override;

    std::string BuildReport() const;

    /// Null for a template that no instance has reached.
    const EffectItem* FindItem(std::string_view abName, std::string_view assetName) const;
    /// The instances that are followed now, identified or not.
    size_t GetFollowedCount() const { return effectDic.size() + waitEffectSet.size(); }

private:
    void Activate(EffectItem& item) const;
    /// Null when the creation service does not know the instance's object.
    EffectItem* FindOrMeasureItem(const ISrpEffect& effect);
    void Measure(EffectItem& item, const ISrpEffect& effect);

    OrderedMap<std::string, OrderedMap<std::string, EffectItem>> abEffectsDic;
    std::unordered_map<const ISrpEffect*, EffectItem*> effectDic;
    /// Enabled, and not identified yet.
    OrderedSet<ISrpEffect*> waitEffectSet;
    std::unordered_map<int, int> sortingMatDic;
};

}  // namespace Lightfoot
