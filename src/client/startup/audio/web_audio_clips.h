#pragma once

#include <deque>
#include <string>

#include "base/routine.h"
#include "client/startup/audio/webgl_wx_audio_setting.h"

namespace Vellum {
class AudioClip;
class HttpRequest;
}  // namespace Vellum

namespace Lightfoot {

/// The clips of WebGLWebAudio: fetched a few at a time past the download queue, kept on disk, counted by use, and
/// unloaded when they have rested.
class WebAudioClips {
public:
    /// For the statistics display. Sizes are those of the files.
    struct Totals {
        int totalAudioClipCount = 0;
        int64_t totalAudioClipSize = 0;
        int totalDownloadAudioClipCount = 0;
        int64_t totalDownloadAudioClipSize = 0;
    };

    explicit WebAudioClips(const AudioMix& mix) : mix(mix) {}

    /// Takes a reference, and has the clip loaded if it is not yet.
    void Acquire(std::string_view path);
    void Release(std::string_view path);

    /// Empty until it is loaded.
    Handle<AudioClip> Find(std::string_view path) const;
    bool HasFailed(std::string_view path) const;

    void UpdateDownloads();
    void UpdateUnloads();

    /// Destroys every clip. Downloads that are under way are ignored when they end.
    void Clear();

    /// The content root without its platform folder, and then "/Assets". Kept from its first use until Clear.
    const std::string& GetAudioRootUrl();
    const Totals& GetTotals() const { return totals; }

private:
    enum class DownLoadState { Downloading, DownLoadSucc, DownloadFail };

    struct AudioClipItem {
        Handle<AudioClip> audioClip;
        DownLoadState loadState = DownLoadState::Downloading;
        int refCount = 0;
        int lastReleaseTimeStamp = 0;
        int retryCount = 0;
    };

    Routine Download(AudioMix::Entry entry);
    bool TryAccept(const AudioMix::Entry& entry, const HttpRequest& request);
    void NoteFailure(const std::string& path);
    bool HasRested(const AudioClipItem& item, const AudioMix::Entry& entry) const;

    const AudioMix& mix;
    OrderedMap<std::string, AudioClipItem> audioClipItemDic;
    std::deque<std::string> waitDownloadAudioClipQueue;
    std::string audioRootUrl;
    int downloadingCount = 0;
    int run = 0;
    Totals totals;
};

}  // namespace Lightfoot
