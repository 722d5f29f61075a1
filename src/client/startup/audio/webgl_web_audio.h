#pragma once

#include <functional>
#include <string>

#include "client/shell/webgl_bridge.h"
#include "client/startup/audio/web_audio_clips.h"

namespace Vellum {
class AudioSource;
}

namespace Lightfoot {

/// Plays the game's music and sounds, by the paths of the audio settings. A sound whose clip is not loaded yet starts
/// when it has arrived. Main thread only.
class WebGLWebAudio {
public:
    /// One play. Its references end after its end callback.
    class AudioSourceItem final : public IAudioHandler {
    public:
        /// Whether the clip could not be loaded. The end callback may ask.
        bool IsPlayError() const { return isError; }

    private:
        friend class WebGLWebAudio;

        void TryPlayClip();
        bool IsPlayEnd() const;

        Handle<AudioSource> audioSource;
        std::string path;
        bool isBgm = false;
        bool isError = false;
        std::optional<float> beginRealPlayTime;
        std::function<void()> playEndCallback;
    };

    static void Initialize();
    static void Update();

    /// Ends every play without its callback. The settings and the volumes stay.
    static void OnGameStop();

    static void SetAudioSetting(const WebGLWXAudioSetting& setting);

    /// Also starts the music that was asked for while its volume was 0.
    static void SetVolume(float volume, bool isBgm);

    static void PlayBgm(std::string_view path);
    static void StopBgm();

    /// Nothing, and no callback, when sounds are muted or the path is unknown. Otherwise the callback runs however the
    /// play ends, and may start and stop other sounds.
    static Ref<AudioSourceItem> PlayAudioClip(std::string_view path, bool isLoop,
                                              std::function<void()> playEndCallback);
    static void StopAudioClip(Ref<IAudioHandler> item);

    static const WebAudioClips::Totals& GetTotals();

private:
    static AudioSourceItem* Play(std::string_view path, AudioPlayOptions options);
    static void ReleaseAudioSourceItem(AudioSourceItem& item);
    static void UpdatePlayingList();

    /// Ends the plays that the predicate chooses, the latest first.
    static void EndPlays(const std::function<bool(const AudioSourceItem&)>& isChosen);
};

}  // namespace Lightfoot
