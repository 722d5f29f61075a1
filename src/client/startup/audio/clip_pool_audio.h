#pragma once

#include <deque>
#include <functional>
#include <string>

#include "client/shell/webgl_bridge.h"
#include "client/startup/audio/webgl_wx_audio_setting.h"

namespace Lightfoot {

/// The audio back end of the mini-game hosts that play sounds themselves. It keeps the books of the host's audio
/// objects: which are to be made, which play, and which idle until they are used again or destroyed. Without such a
/// host nothing is heard. Main thread only.
class ClipPoolAudio {
public:
    /// One audio object of the host.
    struct ClipItem final : IAudioHandler {
        void Play();
        void Stop();

        std::string path;
        int audioClipSize = 0;
        bool isBgm = false;
        bool loop = false;
        float volume = 1;
        float length = 0;
        float playTime = 0;
        int unloadTime = 0;
        bool isPlaying = false;
        bool isEnded = false;
        bool isPlayEndTimeOut = false;
        std::function<void()> playEndCallback;
    };

    enum class Host { Weixin, Mgc };

    explicit ClipPoolAudio(Host host) : host(host) {}

    void Initialize() { isInitialized = true; }
    void Update();

    /// Also forgets the settings.
    void OnGameStop();

    void SetAudioSetting(const WebGLWXAudioSetting& setting) { mix.SetAudioSetting(setting); }
    void SetTimeoutEndTimeLengthRatio(float value) { timeOutEndTimeLengthRatio = value; }
    void SetVolume(float volume, bool isBgm);

    /// Both play the lighter variant of a path that has one.
    void PlayBgm(std::string_view path);
    Ref<ClipItem> PlayAudioClip(std::string_view path, bool isLoop, std::function<void()> playEndCallback);
    void StopBgm();
    void StopAudioClip(Ref<IAudioHandler> item);

    // The host's side.

    /// Counts and starts the next item whose audio object is still to be made. Null when there is none.
    ClipItem* CreateNextClip();

    /// The sound is over: calls back, and keeps the item for that long in case its path is played again.
    void OnClipEnded(ClipItem& item, int idleSeconds);

    int totalAudioClipCount = 0;
    int64_t totalAudioClipSize = 0;
    int maxWarmingTotalAudioClipCount = kFirstHighMark;
    int minWarmingTotalAudioClipCount = kFirstLowMark;

    /// The paths of sounds whose end the host never reported.
    OrderedSet<std::string> playEndTimeOutPathSet;

private:
    static constexpr int kFirstHighMark = 150;
    static constexpr int kFirstLowMark = -1;

    std::string GetAudioQualityPath(std::string_view path) const;
    ClipItem* TryCreateClipItem(const std::string& path, AudioPlayOptions options, float length);
    bool HasTimedOut(const ClipItem& item) const;
    void UpdateUnloads();
    void Destroy(ClipItem& item);

    Host host;
    bool isInitialized = false;
    AudioMix mix;
    float timeOutEndTimeLengthRatio = 2;
    Arena<ClipItem> clipItemPool;
    OrderedSet<ClipItem*> allItems;
    std::vector<ClipItem*> playingList;
    OrderedMap<std::string, std::vector<ClipItem*>> audioClipPool;
    std::deque<Ref<ClipItem>> waitCreateClipQueue;
};

extern ClipPoolAudio WebGLWXAudio;
extern ClipPoolAudio WebGLMgcAudio;

}  // namespace Lightfoot
