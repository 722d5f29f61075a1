#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// Rates each particle system of each effect, by the effect object's name and the system's place in it: how long its
/// instances were active, its particle cap and its mesh's triangles, and a cost figure of both. Reports
/// "{0}_particlesystem.csv". Main thread only.
class WebGLParticleSystemProfile final : public WebGLBaseProfile {
public:
    struct ParticleRecordItem {
        std::string name;
        float totalActiveTime = 0;
        int maxParticleCount = 0;
        int triangleCount = 0;
    };

    using Records = OrderedMap<std::string, std::vector<ParticleRecordItem>>;

    void Start() override { isOpen = true; }
    void Stop(ReportCallback callback) override;
    void OnGameStop() override;
    void GenerateReport(std::string& summary, ReportCallback callback) override;

    void OnEffectEnable(ISrpEffect& effect) override;
    void OnEffectDisable(ISrpEffect& effect) override;
    /// While closed the instance is only forgotten, as it cannot be asked again.
    void OnEffectDestroy(ISrpEffect& effect) override;

    /// Adds the time of the instances still alive into the records first.
    std::string BuildReport();
    const Records& GetRecords() const { return effectParticleRecordsDic; }

private:
    /// One per live instance. Its time is what has not been added into the records yet.
    struct EffectItem {
        bool isActive = false;
        ISrpEffect* effect = nullptr;
        float lastEnableTime = 0;
        float totalActiveTime = 0;
    };

    static void EndInterval(EffectItem& item);
    void AddIntoRecords(EffectItem& item);

    OrderedMap<ISrpEffect*, EffectItem> effectDic;
    Records effectParticleRecordsDic;
};

}  // namespace Lightfoot
