#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "client/devtools/profiling/frame_time_ring.h"
#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// Measures each stay in a scene, from the end of its load to the beginning of the next: how often the scene was
/// entered, how long it was played, its frame rates, and the draw calls and triangles of its own shaders. A stay is
/// folded into its scene's record when the next load begins. Reports "{0}_scene.csv". Main thread only.
class WebGLSceneProfile final : public WebGLBaseProfile {
public:
    struct RecordItem {
        std::string sceneName;
        int enterCount = 0;
        float playTotalTime = 0;
        /// The best of all stays.
        float avgFps = 0;
        float lowFps = 0;
        int avgDC = 0;
        int maxDC = 0;
        int avgTriangle = 0;
        int maxTriangle = 0;
    };

    void Start() override { isOpen = true; }
    /// The stay under way is not in this report.
    void Stop(ReportCallback callback) override;
    void Update() override;
    void GenerateReport(std::string& summary, ReportCallback callback) override;

    void OnLoadSceneBegin(std::string_view sceneName) override;
    /// The name is not compared: the scene that began loading last is the one that has loaded.
    void OnLoadSceneEnd(std::string_view sceneName) override;
    /// Per frame, the draw calls and triangles of the scene's shaders.
    void RecordGLRenderInfo(int dc, int triangle) override;

    /// One frame of the given duration, in seconds, while a scene is loaded; Update passes the engine's.
    void UpdateFrame(float deltaTime);

    std::string BuildReport() const;
    const OrderedMap<std::string, RecordItem>& GetRecords() const { return recordDic; }

private:
    struct SceneItem {
        bool isLoading = true;
        std::string name;
        float enterTime = 0;
    };

    struct GLRenderInfoItem {
        int dc = 0;
        int triangle = 0;
    };

    /// The average and the largest of the values that are at least 1; both 0 without such a value.
    struct Figures {
        int average = 0;
        int maximum = 0;
    };

    bool IsInLoadedScene() const { return sceneItem && !sceneItem->isLoading; }
    void TryRecordScene();
    Figures GetSceneFigures(int GLRenderInfoItem::* value) const;

    OrderedMap<std::string, RecordItem> recordDic;
    std::optional<SceneItem> sceneItem;
    FrameTimeRing frames;
    std::vector<GLRenderInfoItem> glRenderInfoList;
};

}  // namespace Lightfoot
