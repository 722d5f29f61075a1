/*
 * Collects frame times and render figures while a scene is loaded and folds them into a record per
 * scene name. OnLoadSceneBegin closes the previous stay and opens a new one in the loading state;
 * OnLoadSceneEnd starts its clock and lets samples in. TryRecordScene then merges the stay and
 * empties both sample buffers, so the next one starts from nothing. Reports read the finished
 * records only.
 */
#include "client/devtools/profiling/webgl_scene_profile.h"

#include <algorithm>

#include "base/format.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

constexpr float kLowFpsShare = 0.01f;
// Triangle counts are divided as integers, so 12999 is printed as 12.
constexpr int kPerThousand = 1000;

}  // namespace

void WebGLSceneProfile::Stop(ReportCallback callback) {
    isOpen = false;
    WebGLProfiles::UploadReport("{0}_scene.csv", BuildReport(), "application/csv", std::move(callback));
}

void WebGLSceneProfile::Update() {
    if (isOpen) {
        UpdateFrame(SRPTime::GetDeltaTime());
    }
}

void WebGLSceneProfile::UpdateFrame(float deltaTime) {
    // Frames spent loading are left out, so they do not pull down the scene's frame rates. The
    // open state is tested by Update, not here.
    if (IsInLoadedScene()) {
        frames.Add(deltaTime);
    }
}

void WebGLSceneProfile::OnLoadSceneBegin(std::string_view sceneName) {
    if (!isOpen) {
        return;
    }
    // The old stay must be folded in before the next line replaces its name and enter time.
    TryRecordScene();
    sceneItem = SceneItem{.isLoading = true, .name = std::string(sceneName)};
}

void WebGLSceneProfile::OnLoadSceneEnd(std::string_view /*sceneName*/) {
    if (isOpen && sceneItem) {
        sceneItem->isLoading = false;
        // The clock starts when the load ends, so loading time is not part of the play time.
        sceneItem->enterTime = SRPTime::GetFrameTime();
    }
}

void WebGLSceneProfile::RecordGLRenderInfo(int dc, int triangle) {
    if (isOpen && IsInLoadedScene()) {
        glRenderInfoList.push_back({.dc = dc, .triangle = triangle});
    }
}

void WebGLSceneProfile::TryRecordScene() {
    if (!sceneItem) {
        return;
    }
    // The first stay under a name creates the record; later ones add to it.
    RecordItem& record = recordDic[sceneItem->name];
    record.sceneName = sceneItem->name;
    ++record.enterCount;
    // A scene whose load never ended was not played.
    if (!sceneItem->isLoading) {
        record.playTotalTime += SRPTime::GetFrameTime() - sceneItem->enterTime;
    }
    // Each figure keeps its own highest value, so one row can mix several stays. Averages of 40
    // and then 55 frames per second leave 55.
    record.avgFps = std::max(record.avgFps, frames.GetAverageFps());
    record.lowFps = std::max(record.lowFps, frames.GetLowFps(kLowFpsShare));
    frames.Clear();

    const Figures dc = GetSceneFigures(&GLRenderInfoItem::dc);
    const Figures triangle = GetSceneFigures(&GLRenderInfoItem::triangle);
    record.avgDC = std::max(record.avgDC, dc.average);
    record.maxDC = std::max(record.maxDC, dc.maximum);
    record.avgTriangle = std::max(record.avgTriangle, triangle.average);
    record.maxTriangle = std::max(record.maxTriangle, triangle.maximum);
    glRenderInfoList.clear();
}

WebGLSceneProfile::Figures WebGLSceneProfile::GetSceneFigures(int GLRenderInfoItem::* value) const {
    int64_t sum = 0;
    int count = 0;
    Figures figures;
    for (const GLRenderInfoItem& item : glRenderInfoList) {
        // Samples below 1 count neither in the sum nor in the divisor: 0, 100 and 300 give an
        // average of 200 and a maximum of 300.
        if (item.*value >= 1) {
            // The sum needs 64 bits: 2000 samples of 2000000 triangles make 4000000000, more than
            // a 32-bit int holds.
            sum += item.*value;
            ++count;
            figures.maximum = std::max(figures.maximum, item.*value);
        }
    }
    if (count > 0) {
        figures.average = static_cast<int>(sum / count);
    }
    return figures;
}

std::string WebGLSceneProfile::BuildReport() const {
    std::string text = "name, enterCount, totalTime(s), fps, 1%low, avgDC, maxDC, avgTriangle(k), maxTriangle(k)\n";
    for (const auto& [name, record] : recordDic) {
        // Play time is cut to whole seconds, so 125.9 is printed as 125.
        text += Format("{0},{1},{2},{3:0.0},{4:0.0},{5},{6},{7},{8}\n", record.sceneName, record.enterCount,
                       static_cast<int>(record.playTotalTime), record.avgFps, record.lowFps, record.avgDC, record.maxDC,
                       record.avgTriangle / kPerThousand, record.maxTriangle / kPerThousand);
    }
    return text;
}

void WebGLSceneProfile::GenerateReport(std::string& summary, ReportCallback callback) {
    // The summary is captured by reference and must outlive the upload as long as this profile
    // exists. The callback is called in either case.
    WebGLProfiles::UploadReport("{0}_scene.csv", BuildReport(), "application/csv",
                                [profile = Handle<WebGLSceneProfile>(this), &summary, callback = std::move(callback)](
                                    bool success, const std::string& text) {
                                    // After a restart has discarded this profile the summary belongs to another
                                    // analysis.
                                    if (profile) {
                                        summary += "\n【Scene】\n待完善\n";
                                    }
                                    callback(success, text);
                                });
}

}  // namespace Lightfoot
