/*
 * Collects a stream of command ids and camera tags from the host and renders it as a summary and a
 * detailed listing. While open, the render callbacks insert tags through addFrameTagAction, and
 * stopAction asks the host to finish. The host's reply enters through OnCaptureFrameDebugCmdData,
 * where AnalyzeFrameDebugData splits it into cmdIDs and cmdParams1Dic, and BuildReport replays
 * these through a CaptureWriter. The names table has to be set before that reply, since ids are
 * resolved only when the report is built.
 */
#include "client/devtools/profiling/webgl_frame_debug_profile.h"

#include <array>

#include "base/format.h"
#include "base/strings.h"
#include "client/render/frame/cameras.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "engine/graphics/view/camera.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kUnknownName = "UnknowCmdName";
constexpr std::string_view kUseProgram = "_glUseProgram";
constexpr std::string_view kDrawElements = "_glDrawElements";
constexpr int kCategoryCount = 5;

/// Runs through a capture once, writing the summary and the detail side by side.
class CaptureWriter {
public:
    // The writer keeps a reference, so the names have to outlive it.
    explicit CaptureWriter(const std::vector<std::string>& names) : names(names) {}

    void Write(std::string_view entry, const std::string* param) {
        // An entry that is no number, or a negative one, is a command that the names table does not know.
        const std::optional<int32_t> id = ParseInt(entry);
        // Tags are tested before the names table is consulted, so a number with a case here can
        // never stand for a command.
        switch (id.value_or(-1)) {
            case WebGLFrameDebugProfile::MonitorRenderBegin:
                detail += Format("########第{0}帧开始######## \n", frameNumber);
                // The per-frame figures restart here. The shader category carries over, because
                // only a _glUseProgram entry changes it.
                counters = {};
                frameCommandTotal = 0;
                return;
            case WebGLFrameDebugProfile::MainCamera:
                detail += "【MainCamera】\n";
                return;
            case WebGLFrameDebugProfile::UICamera:
                detail += "【UICamera】\n";
                return;
            case WebGLFrameDebugProfile::UISceneCamera:
                detail += "【UISceneCamera】\n";
                return;
            case WebGLFrameDebugProfile::MonitorRenderEnd:
                EndFrame();
                return;
            default:
                WriteCommand(id.value_or(-1), param);
        }
    }

    std::string summary = "【FrameDebug汇总分析】\n";
    std::string detail;

private:
    void EndFrame() {
        detail += Format("########第{0}帧结束########  \n\n\n", frameNumber);
        // The total counts every command of the frame, while a category receives commands only
        // when a draw follows them, so the two need not add up.
        summary += Format("第{0}帧, 指令总数:{1}\n", frameNumber, frameCommandTotal);
        for (int category = 0; category < kCategoryCount; ++category) {
            summary += Format("{0}:{1}     ", WebGLFrameDebugProfile::GetShaderName(category), counters[category]);
        }
        summary += "\n\n";
        ++frameNumber;
    }

    void WriteCommand(int id, const std::string* param) {
        const bool isKnown = id >= 0 && static_cast<size_t>(id) < names.size();
        const std::string_view name = isKnown ? std::string_view(names[id]) : kUnknownName;
        const std::string_view paramText = param ? std::string_view(*param) : std::string_view();
        if (param && name == kUseProgram) {
            // A parameter that is no number leaves the category as it was.
            currentCategory = ParseInt(*param).value_or(currentCategory);
        }
        const bool isDrawing = name == kUseProgram || name == kDrawElements;
        // Only program changes and draws name their shader, and only once a category of 0 or more
        // is set.
        if (currentCategory < 0 || !isDrawing) {
            detail += Format("{0} {1}\n", name, paramText);
        } else {
            detail += Format("{0} {1}  {2}\n", name, WebGLFrameDebugProfile::GetShaderName(currentCategory), paramText);
        }
        ++frameCommandTotal;
        // A draw is charged with the commands that led up to it. After "_glUseProgram,2" and one
        // further command, commandsSinceDraw is 2, so the draw adds 3 to the counter of category
        // 2, Shader/Role. A category outside 0 to 4 adds nothing, but the count still restarts.
        if (name == kDrawElements) {
            if (currentCategory >= 0 && currentCategory < kCategoryCount) {
                counters[currentCategory] += commandsSinceDraw + 1;
            }
            commandsSinceDraw = 0;
        } else {
            ++commandsSinceDraw;
        }
    }

    const std::vector<std::string>& names;
    int frameNumber = 1;
    int frameCommandTotal = 0;
    int currentCategory = -1;
    int commandsSinceDraw = 0;
    std::array<int, kCategoryCount> counters{};
};

}  // namespace

std::string_view WebGLFrameDebugProfile::GetShaderName(int category) {
    static constexpr std::array<std::string_view, kCategoryCount> kNames = {
        "Shader/Unknown", "Shader/Scene", "Shader/Role", "Shader/Effect", "Shader/UI"};
    // Category 0 and everything out of range share the first name, so any int is accepted.
    return category > 0 && category < kCategoryCount ? kNames[category] : kNames[0];
}

void WebGLFrameDebugProfile::SetFrameDebugAction(std::function<void()> start, std::function<void()> stop,
                                                 std::function<void(int tag)> addFrameTag) {
    startAction = std::move(start);
    stopAction = std::move(stop);
    addFrameTagAction = std::move(addFrameTag);
}

void WebGLFrameDebugProfile::Start() {
    isOpen = true;
    if (startAction) {
        startAction();
    }
}

void WebGLFrameDebugProfile::Stop(ReportCallback callback) {
    // Stored before stopAction runs, so that a capture delivered during that call already finds
    // its callback.
    reportCallback = std::move(callback);
    isOpen = false;
    if (stopAction) {
        stopAction();
    }
}

void WebGLFrameDebugProfile::Update() {
    AddFrameTag(FrameStart);
}

void WebGLFrameDebugProfile::AddFrameTag(int tag) {
    // Tags are dropped while closed or before the host has set its actions, so the render
    // callbacks can call this without a check.
    if (isOpen && addFrameTagAction) {
        addFrameTagAction(tag);
    }
}

void WebGLFrameDebugProfile::OnPipelineMonitorRenderBegin() {
    AddFrameTag(MonitorRenderBegin);
}

void WebGLFrameDebugProfile::OnCameraRenderBegin(const Camera& camera) {
    // The tag lookup takes a handle; it only reads the camera's object.
    switch (Cameras::GetCameraTag(Handle<Camera>(const_cast<Camera*>(&camera)))) {
        case CameraTag::MainCamera:
            AddFrameTag(MainCamera);
            break;
        case CameraTag::UICamera:
            AddFrameTag(UICamera);
            break;
        case CameraTag::UISceneCamera:
            AddFrameTag(UISceneCamera);
            break;
        default:
            AddFrameTag(DefaultCamera);
    }
}

void WebGLFrameDebugProfile::OnPipelineMonitorRenderEnd() {
    if (!isOpen) {
        return;
    }
    AddFrameTag(MonitorRenderEnd);
    // isOpen stays set, so this runs at the end of each further render until Stop, which calls the
    // action once more. The action has to bear repeated calls.
    if (stopAction) {
        stopAction();
    }
}

void WebGLFrameDebugProfile::SetFrameDebugGLCmdNames(std::string_view glCmdNames) {
    cmdNames.clear();
    for (const std::string_view name : Split(glCmdNames, ' ')) {
        // Copied, as the pieces are views into the caller's text.
        cmdNames.emplace_back(name);
    }
}

void WebGLFrameDebugProfile::OnCaptureFrameDebugCmdData(std::string_view frameCmdData) {
    AnalyzeFrameDebugData(frameCmdData);
    // The callback is passed without a move, so a further capture reports to the same one.
    WebGLProfiles::UploadReport("{0}_framedebug.txt", BuildReport(), "application/txt", reportCallback);
}

void WebGLFrameDebugProfile::AnalyzeFrameDebugData(std::string_view frameCmdData) {
    cmdParams1Dic.clear();
    cmdIDs.clear();
    for (const std::string_view entry : Split(frameCmdData, ';')) {
        // Taken before the id is appended, so it is the index that the id will get. "12,3;7" gives
        // the ids 12 and 7 and the parameter 3 at position 0.
        const size_t position = cmdIDs.size();
        if (entry.find(',') == std::string_view::npos) {
            cmdIDs.emplace_back(entry);
            continue;
        }
        // An entry with more than one comma keeps no parameter.
        const std::vector<std::string_view> pieces = Split(entry, ',');
        cmdIDs.emplace_back(pieces[0]);
        if (pieces.size() == 2) {
            cmdParams1Dic.emplace(position, pieces[1]);
        }
    }
}

std::string WebGLFrameDebugProfile::BuildReport() const {
    CaptureWriter writer(cmdNames);
    for (size_t position = 0; position < cmdIDs.size(); ++position) {
        // An empty entry holds a position in cmdIDs but is no command; passed on, it would be
        // counted as an unknown one.
        if (cmdIDs[position].empty()) {
            continue;
        }
        const auto param = cmdParams1Dic.find(position);
        writer.Write(cmdIDs[position], param != cmdParams1Dic.end() ? &param->second : nullptr);
    }
    return writer.summary + "\n\n" + writer.detail;
}

}  // namespace Lightfoot
