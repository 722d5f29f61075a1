#pragma once

#include "client/rgui/core/components/rgui_com.h"
#include "client/shell/webgl_bridge.h"

namespace Lightfoot {

struct WebGLWXAudioSourceDataItem {
    int32_t pathID = -1;
    bool isLoop = false;

    /// Above 0, nothing is played.
    float startTime = 0.0f;

    /// Stored, and not used.
    float endTime = 0.0f;
};

void Fields(RGUIArchive& archive, WebGLWXAudioSourceDataItem& item);

/// Plays a sound file through the audio back end while it is enabled.
class RGUIWebGLWXAudioSource final : public RGUICom {
public:
    void ReadInPool(int index) override { settings = GetItem<WebGLWXAudioSourceDataItem>(index); }
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override { StopAudioClip(); }

private:
    void StopAudioClip();

    WebGLWXAudioSourceDataItem settings;
    Ref<IAudioHandler> clipItem;
};

}  // namespace Lightfoot
