#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/enum_names.h"
#include "base/handle.h"

namespace Vellum {
class Button;
class Camera;
class GameObject;
class Object;
class Text;
class Transform;
}  // namespace Vellum

namespace Lightfoot {

class IActorRender;
class ISrpEffect;

/// A profile's place in the registry, which is also the order in which profiles are told of an event.
LIGHTFOOT_ENUM(WebGLProfileType, int, WebGLLuaProfile, WebGLFpsProfile, WebGLErrorLogProfile, WebGLCpuProfile,
               WebGLGLRenderInfoProfile, WebGLMemoryProfile, WebGLDownloadProfile, WebGLLoadProfile, WebGLAssetProfile,
               WebGLGoProfile, WebGLABProfile, WebGLLoginProfile, WebGLPowerProfile, WebGLParticleSystemProfile,
               WebGLSkinProfile, WebGLEffectProfile, WebGLSceneProfile, WebGLUIProfile, WebGLFrameDebugProfile,
               WebGLVerifyProfiles, WebGLSocketProfiles, WebGLScriptWrapProfiles, MaxCount);

/// Receives the outcome of an upload or a download, with the answer or the error's text.
using ReportCallback = std::function<void(bool success, const std::string& text)>;

/// Records one aspect of a run between Start and Stop, and uploads a report of it. A profile overrides the events that
/// concern it. The services raise them through WebGLProfiles, and so need not know the developer tools. A restart
/// discards the profiles while their uploads may still be under way, so a completion holds its profile by a handle.
class WebGLBaseProfile : public HandleTarget {
public:
    WebGLBaseProfile() = default;
    virtual ~WebGLBaseProfile() = default;

    bool IsOpen() const { return isOpen; }

    /// For a profile with a panel of its own: a template for the panel's buttons, the window's console line, and the
    /// window's button that opens the panel.
    virtual void SetView(const Handle<GameObject>& /*buttonTemplate*/, const Handle<Text>& /*consoleText*/,
                         const Handle<Button>& /*listButton*/) {}

    virtual void Start() {}
    virtual void Stop(ReportCallback) {}
    virtual void Update() {}
    virtual void OnGameStop() {}

    /// Uploads the report, appends this profile's section to the summary, and then calls back. The summary must live
    /// until then.
    virtual void GenerateReport(std::string& /*summary*/, ReportCallback callback) { callback(true, ""); }

    // The game.
    virtual void AddEventName(std::string_view /*eventName*/) {}
    virtual void OnEnterGameScene() {}
    virtual void OnLoadSceneBegin(std::string_view /*sceneName*/) {}
    virtual void OnLoadSceneEnd(std::string_view /*sceneName*/) {}
    virtual void SetSceneFocusTransform(const Transform* /*centerPoint*/) {}

    // The frame. Samples nest.
    virtual void BeginSample(std::string_view /*name*/) {}
    virtual void EndSample() {}
    virtual void BeginLuaCall() {}
    virtual void EndLuaCall() {}
    virtual void OnPipelineMonitorRenderBegin() {}
    virtual void OnPipelineMonitorRenderEnd() {}
    virtual void OnCameraRenderBegin(const Camera&) {}

    // Effects and actors.
    virtual void OnEffectEnable(ISrpEffect&) {}
    virtual void OnEffectDisable(ISrpEffect&) {}
    virtual void OnEffectDestroy(ISrpEffect&) {}
    virtual void OnActorRenderEnable(IActorRender&) {}
    virtual void OnActorRenderDisable(IActorRender&) {}
    virtual void OnActorRenderDestroy(IActorRender&) {}

    // Downloads and loads. A priority is the value of a LoadPriority; a download ends under the URL of its start.
    // Every download reaches the download profile, so its two events test the switch here, where a closed profile
    // costs no call.
    void OnDownloadStart(std::string_view url, int waitFrameInQueue, int priority) {
        if (isOpen) [[unlikely]] {
            RecordDownloadStart(url, waitFrameInQueue, priority);
        }
    }
    void OnDownloadComplete(std::string_view url, int byteSize) {
        if (isOpen) [[unlikely]] {
            RecordDownloadComplete(url, byteSize);
        }
    }
    virtual void OnCacheAssetBundle(std::string_view /*bundle*/, int /*byteSize*/) {}
    virtual void OnUseBundle(std::string_view /*bundle*/) {}
    virtual void OnUnloadAssetBundle(std::string_view /*bundle*/) {}
    virtual void OnLoadStart(std::string_view /*bundle*/, std::string_view /*asset*/, int /*priority*/,
                             bool /*isAsync*/) {}
    virtual void ChangeLoadPriority(std::string_view /*bundle*/, std::string_view /*asset*/, int /*priority*/) {}
    virtual void OnLoadComplete(std::string_view /*bundle*/, std::string_view /*asset*/, int /*downloadFrames*/,
                                int /*loadFrames*/) {}
    virtual void OnLoadAsset(std::string_view /*bundle*/, std::string_view /*asset*/, const Object*, int /*memory*/) {}
    virtual void OnUseAsset(std::string_view /*bundle*/, std::string_view /*asset*/) {}
    virtual void OnUnloadAsset(std::string_view /*bundle*/, std::string_view /*asset*/) {}
    virtual void OnCreateGameObject(std::string_view /*bundle*/, std::string_view /*asset*/, const GameObject&,
                                    int /*priority*/) {}
    virtual void AddMemoryLog(std::string_view /*line*/) {}

    // The game server's connection.
    virtual void OnReqConnect(std::string_view /*address*/) {}
    virtual void OnSocketConnect(std::string_view /*address*/) {}
    virtual void OnReqCloseSocket(std::string_view /*address*/, std::string_view /*reason*/) {}
    virtual void OnSocketClose(std::string_view /*address*/, std::string_view /*status*/, std::string_view /*reason*/) {
    }
    virtual void OnSocketError(std::string_view /*address*/, std::string_view /*error*/) {}
    virtual void OnSendMsg(int /*msgCode*/, int /*byteSize*/) {}
    virtual void OnReceiveMsg(int /*msgCode*/, int /*byteSize*/) {}

    // What a host page measures and sends.
    virtual void ConsoleErrorLog(std::string_view /*message*/) {}
    virtual void RecordInfo(std::string_view /*renderInfo*/) {}
    /// Per frame, from the host's statistics: the draw calls and triangles of the scene's shaders for the scene
    /// profile, and those of the interface's for the interface profile.
    virtual void RecordGLRenderInfo(int /*dc*/, int /*triangle*/) {}
    virtual void SetFrameDebugGLCmdNames(std::string_view /*names*/) {}
    virtual void OnCaptureFrameDebugCmdData(std::string_view /*capture*/) {}

protected:
    /// What an open profile does with a download's start and end.
    virtual void RecordDownloadStart(std::string_view /*url*/, int /*waitFrameInQueue*/, int /*priority*/) {}
    virtual void RecordDownloadComplete(std::string_view /*url*/, int /*byteSize*/) {}

    bool isOpen = false;
};

}  // namespace Lightfoot
