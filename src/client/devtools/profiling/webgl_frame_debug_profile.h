#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// The GL command stream of one rendered frame, captured by the host page, written out as a readable text grouped by
/// camera, with a summary of what each shader category cost. The client marks the stream with frame tags and tells
/// the host when to start and stop; the host sends back its command names and the capture. Main thread only.
class WebGLFrameDebugProfile final : public WebGLBaseProfile {
public:
    /// The numbers that the client inserts into the capture.
    enum FrameTag : int {
        FrameStart = 10000,
        MonitorRenderBegin = 1000,
        MainCamera = 1001,
        UICamera = 1002,
        UISceneCamera = 1003,
        DefaultCamera = 1004,
        MonitorRenderEnd = 1005,
    };

    static std::string_view GetShaderName(int category);

    void SetFrameDebugAction(std::function<void()> startAction, std::function<void()> stopAction,
                             std::function<void(int tag)> addFrameTagAction);

    void Start() override;
    /// The report is uploaded, with this callback, once the host's capture arrives.
    void Stop(ReportCallback callback) override;
    void Update() override;

    void AddFrameTag(int tag);
    void OnPipelineMonitorRenderBegin() override;
    void OnCameraRenderBegin(const Camera& camera) override;
    /// Also asks the host to stop, so that the capture ends with the first whole render.
    void OnPipelineMonitorRenderEnd() override;

    /// Space-separated; a name's position is its command id.
    void SetFrameDebugGLCmdNames(std::string_view glCmdNames) override;
    void OnCaptureFrameDebugCmdData(std::string_view frameCmdData) override;

    /// Entries separated by ";": a command id or a tag, and optionally "," with one parameter.
    void AnalyzeFrameDebugData(std::string_view frameCmdData);

    /// The summary, an empty line, and the detail, of the last capture analysed.
    std::string BuildReport() const;

private:
    std::function<void()> startAction;
    std::function<void()> stopAction;
    std::function<void(int tag)> addFrameTagAction;
    ReportCallback reportCallback;
    std::vector<std::string> cmdNames;
    std::vector<std::string> cmdIDs;
    std::unordered_map<size_t, std::string> cmdParams1Dic;
};

}  // namespace Lightfoot
