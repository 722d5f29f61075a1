#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/devtools/profiling/profile_panel.h"
#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// A bench for measuring battery drain: a panel of switches that take some of the rendering and of the game's work
/// away or lower their settings, a stress load of bundle downloads, and a timed battery test that uploads all its runs
/// so far as "{0}_power.csv". Nothing that it switches is undone when it stops. Main thread only.
class WebGLPowerProfile final : public WebGLBaseProfile {
public:
    LIGHTFOOT_MEMBER_ENUM(TestingState, int, None, Testing, Uploading, UploadFail, UploadSucc);

    /// Requests in flight that the download load keeps.
    static constexpr int kMaxDownloading = 6;
    /// The longest test run, in seconds.
    static constexpr int kTestingReportTime = 3600;

    /// One run of the battery test. Times are frame times in seconds, with their local time of day.
    struct RecordItem {
        std::string desc;
        float startTime = 0;
        float endTime = 0;
        std::string startTimeStr;
        std::string endTimeStr;
        int64_t startPower = 0;
        int64_t endPower = 0;
    };

    void SetView(const Handle<GameObject>& buttonTemplate, const Handle<Text>& consoleText,
                 const Handle<Button>& listButton) override;
    /// Shows the panel, building it the first time.
    void Start() override;
    /// Hides the panel; the switches, the load and a running test stay as they are, but no longer step each frame.
    void Stop(ReportCallback callback) override;
    /// The download load, the console line and the test's time limit, while the panel shows.
    void Update() override;

    void OnClickSceneVisibilityBtn();
    void OnClickEffectVisibilityBtn();
    void OnClickRoleVisibilityBtn();
    void OnClickUIVisibilityBtn();
    void OnClickPixelRationBtn();
    void OnClickCameraScaleBtn();
    void OnClickOverrideMaterialBtn();
    void OnClickOverdrawMaterialBtn();
    void OnClickLuaGCBtn();
    void OnClickDownloadBtn();
    void OnClickLoadBtn();
    void OnClickTestingBtn();

    /// Measures the end of the last run and uploads every run. The callback may be null.
    void StopAndRepot(ReportCallback callback = nullptr);
    void Report(ReportCallback callback);

    TestingState GetTestingState() const { return testingState; }
    const std::vector<RecordItem>& GetRecords() const { return recordList; }
    int GetDownloadingCount() const { return downloadingCount; }
    int GetTotalDownloadCount() const { return totalDownloadCount; }
    int64_t GetTotalDownloadSize() const { return totalDownloadSize; }
    float GetPixelRatioScale() const { return pixelRatioScale; }
    float GetCameraScale() const { return cameraScale; }

private:
    void CreateView();
    void InternalDownloadAb();
    void OnStealDownloaded(const std::string& bundleName);
    void UpdateConsole();

    ProfilePanel panel;
    Handle<Text> sceneVisibiltiyBtn;
    bool sceneVisible = true;
    Handle<Text> effectVisibiltiyBtn;
    bool effectVisible = true;
    Handle<Text> roleVisibiltiyBtn;
    bool roleVisible = true;
    Handle<Text> uiVisibiltiyBtn;
    bool uiVisible = true;
    Handle<Text> pixelRatioBtn;
    float defaultPixelRatio = 0;
    float pixelRatioScale = 1.0f;
    int pixelRatioScaleDir = -1;
    Handle<Text> cameraScaleBtn;
    float cameraScale = 1.0f;
    int cameraScaleDir = -1;
    Handle<Text> overrideMaterialBtn;
    bool isUseOverrideMaterial = false;
    Handle<Text> overdrawMaterialBtn;
    bool isUseOverdrawMaterial = false;
    Handle<Text> luaGCBtn;
    bool isLuaGC = true;
    Handle<Text> startDownloadBtn;
    bool isDownloading = false;
    std::vector<std::string> downloadABNameList;
    int downloadIndex = 0;
    int downloadingCount = 0;
    int totalDownloadCount = 0;
    /// 64 bits: an endless load passes 2 GB.
    int64_t totalDownloadSize = 0;
    Handle<Text> startLoadBtn;
    bool isLoading = false;
    Handle<Text> testingBtn;
    TestingState testingState = TestingState::None;
    std::vector<RecordItem> recordList;
    std::string consoleSb;
};

}  // namespace Lightfoot
