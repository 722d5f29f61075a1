#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/ordered_map.h"
#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// Rates the skinned meshes that the game shows, by template and by the skinned renderer's place in it: how long they
/// were on screen, and their triangles at full detail and at the two lower levels. Follows effect instances and actor
/// renderers, both by their object. Reports "{0}_skin.csv". Main thread only.
class WebGLSkinProfile final : public WebGLBaseProfile {
public:
    struct SkinRecordItem {
        std::string name;
        float totalActiveTime = 0;
        /// The last one seen at this place.
        std::string meshName;
        /// 0 until a mesh of that level was seen.
        int triangleCount = 0;
        int triangleCountLod1 = 0;
        int triangleCountLod2 = 0;
    };

    using Records = OrderedMap<std::string, std::vector<SkinRecordItem>>;

    void Start() override { isOpen = true; }
    void Stop(ReportCallback callback) override;
    void GenerateReport(std::string& summary, ReportCallback callback) override;

    void OnEffectEnable(ISrpEffect& effect) override;
    void OnEffectDisable(ISrpEffect& effect) override;
    void OnEffectDestroy(ISrpEffect& effect) override;
    void OnActorRenderEnable(IActorRender& actorRender) override;
    void OnActorRenderDisable(IActorRender& actorRender) override;
    void OnActorRenderDestroy(IActorRender& actorRender) override;

    /// Adds the time of the objects still alive into the records first.
    std::string BuildReport();
    const Records& GetRecords() const { return skinRecordsDic; }
    /// The objects that are followed now.
    size_t GetFollowedCount() const { return goDic.size(); }

private:
    /// One per followed object. Its time is what has not been added into the records yet.
    struct GoItem {
        bool isActive = false;
        std::string abName;
        std::string assetName;
        Handle<GameObject> go;
        ISrpEffect* effect = nullptr;
        IActorRender* actorRender = nullptr;
        float lastEnableTime = 0;
        float totalActiveTime = 0;
    };

    void Enable(const Handle<GameObject>& object, ISrpEffect* effect, IActorRender* actorRender);
    void Disable(const Handle<GameObject>& object);
    void Destroy(const Handle<GameObject>& object);
    static void EndInterval(GoItem& item);
    static void LookUpNames(GoItem& item);
    void AddIntoRecords(GoItem& item);

    OrderedMap<Handle<GameObject>, GoItem> goDic;
    Records skinRecordsDic;
};

}  // namespace Lightfoot
