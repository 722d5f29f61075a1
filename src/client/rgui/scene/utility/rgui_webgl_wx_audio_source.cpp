/*
 * Starts a clip on enabling and stops it on disabling, through bridge functions that are tested
 * before each call because they may be unset.
 */
#include "client/rgui/scene/utility/rgui_webgl_wx_audio_source.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, WebGLWXAudioSourceDataItem& item) {
    archive.String("path", item.pathID);
    archive.Value("isLoop", item.isLoop);
    archive.Value("startTime", item.startTime);
    archive.Value("endTime", item.endTime);
}

void RGUIWebGLWXAudioSource::OnEnableInNodeTree() {
    // The handle is overwritten below, so a clip still held is stopped first.
    StopAudioClip();
    const std::string path = GetString(settings.pathID);
    if (settings.startTime <= 0.0f && !path.empty() && WebGLBridge::PlayAudioClip) {
        clipItem = WebGLBridge::PlayAudioClip(path, settings.isLoop, nullptr);
    }
}

void RGUIWebGLWXAudioSource::StopAudioClip() {
    // The exchange empties the member before the bridge is called, so a second stop finds nothing
    // to do.
    if (const Ref<IAudioHandler> clip = std::exchange(clipItem, {}); clip && WebGLBridge::StopAudioClip) {
        WebGLBridge::StopAudioClip(clip);
    }
}

}  // namespace Lightfoot
