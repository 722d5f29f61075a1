#pragma once

#include <functional>
#include <string>

#include "client/shell/webgl_bridge.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

class WebGLWXAudioSetting;

/// Drives all audio back ends, and chooses among them by the host. Several mini-game hosts play nothing at all.
class AudioBackEnds {
public:
    static void Initialize();
    static void Update();
    static void OnGameStop();

    static void SetAudioSetting(const WebGLWXAudioSetting& setting);

    /// For the engine's components.
    static Ref<IAudioHandler> PlayAudioClip(std::string_view path, bool isLoop);

    /// For RGUI, which falls back on the web back end on more hosts.
    static Ref<IAudioHandler> PlayAudioClipFromBridge(std::string_view path, bool isLoop,
                                                      std::function<void()> playEnd);

    /// A handle that is empty or has ended stops nothing.
    static void StopAudioClip(Ref<IAudioHandler> handle);
};

/// Plays one sound while it is enabled. The times are seconds after enabling; a delayed start needs an end time too.
class WebGLWXAudioSource final : public Behaviour {
    VELLUM_CLASS(WebGLWXAudioSource, Behaviour)
public:
    std::string path;
    bool isLoop = false;
    float startTime = 0;
    float endTime = 0;

private:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override { Stop(); }
    void Fields(FieldArchive& archive) override;

    void Play();
    void Stop();

    Ref<IAudioHandler> clipItem;
    bool isPlaying = false;
    float cgEnableTime = 0;
};

}  // namespace Lightfoot
