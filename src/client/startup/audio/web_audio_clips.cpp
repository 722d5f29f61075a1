/*
 * Loads sound clips on first use, counts their users and unloads them after a rest. Acquire queues
 * a new path, UpdateDownloads starts a Download for it, and TryAccept stores the clip that Find
 * then returns. A failed load is queued again until its attempts run out. Each Acquire needs one
 * Release, and the last one stamps the time from which UpdateUnloads reckons. Clear raises the run
 * number, by which a download that is still waiting learns that its item and count are gone.
 */
#include "client/startup/audio/web_audio_clips.h"

#include "base/files.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/load_types.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_scheduler.h"
#include "client/shell/timing/srp_time.h"
#include "engine/audio/audio_clip.h"
#include "engine/platform/application.h"
#include "engine/platform/http_request.h"

namespace Lightfoot {
namespace {

constexpr int kMaxDownloadingCount = 5;
constexpr int kMaxAttempts = 9;
constexpr int kTimeoutSeconds = 60;

// A clip stays for a while after its last use, and as long as there is room.
constexpr int kShortRestSeconds = 5;
constexpr int kLongRestSeconds = 900;
constexpr int64_t kRoomyBelowBytes = 32 << 20;

std::string GetFileName(const AudioMix::Entry& entry) {
    // The path "Sound/hit" with md5 "ab12" and ext ".mp3" gives "Sound/hit_ab12.mp3", on the
    // server and in the cache alike. New content has a new md5 and so never meets an old cached
    // copy.
    return Format("{0}_{1}{2}", entry.path, entry.md5, entry.ext);
}

/// Nothing when the settings, which are downloaded too, name a place outside the cache.
std::optional<Path> GetCachePath(const AudioMix::Entry& entry) {
    return JoinInside(Application::GetPersistentRoot() / "Assets", GetFileName(entry));
}

bool HasSize(const Path& path, int size) {
    std::error_code ignored;
    // On an error file_size gives the largest unsigned value. cmp_equal compares by true value, so
    // this matches no int, not even -1, and a missing file counts as not cached.
    return std::cmp_equal(std::filesystem::file_size(path, ignored), size);
}

void TryCacheAudioToFile(const Path& path, ByteSpan bytes) {
    // A failed write is only logged: the clip is already in memory, and a later load simply
    // downloads it again.
    if (const WriteResult written = WriteFile(path, bytes); !written) {
        Log::Error("音频写入本地失败,path:{0} error:{1}", path, written.GetMessage());
    }
}

}  // namespace

void WebAudioClips::Acquire(std::string_view path) {
    // Only a new path is queued; further users share the item, whether its clip is loaded or still
    // on the way.
    if (audioClipItemDic.TryAdd(path, {})) {
        waitDownloadAudioClipQueue.emplace_back(path);
    }
    AudioClipItem& item = audioClipItemDic.At(path);
    ++item.refCount;
    // Zero marks the item as in use, and HasRested turns it away.
    item.lastReleaseTimeStamp = 0;
}

void WebAudioClips::Release(std::string_view path) {
    AudioClipItem* item = audioClipItemDic.Find(path);
    if (!item) {
        return;
    }
    if (--item->refCount < 0) {
        Log::Error("[WebGLWebAudio] ReleaseAudioClip BigBug!!!!, 引用计数小于0,  {0}  {1}", path, item->refCount);
    } else if (item->refCount == 0) {
        item->lastReleaseTimeStamp = ToInt(SRPTime::GetFrameTime());
    }
}

Handle<AudioClip> WebAudioClips::Find(std::string_view path) const {
    const AudioClipItem* item = audioClipItemDic.Find(path);
    return item ? item->audioClip : nullptr;
}

bool WebAudioClips::HasFailed(std::string_view path) const {
    const AudioClipItem* item = audioClipItemDic.Find(path);
    return item && item->loadState == DownLoadState::DownloadFail;
}

const std::string& WebAudioClips::GetAudioRootUrl() {
    if (audioRootUrl.empty()) {
        std::string root = WebGLUpdateUrl::GetUpdateUrl();
        // A root that ends in "/Android/StreamingAssets/" loses both folders and the slash and
        // then ends in "/Assets". The result is kept until Clear.
        for (const char* folder : {"/StreamingAssets", "/Web/PC", "/Web/Mobile", "/Android", "/IOS", "/Windows"}) {
            root = Replace(root, folder, "");
        }
        audioRootUrl = std::string(TrimEnd(root, "/")) + "/Assets";
    }
    return audioRootUrl;
}

void WebAudioClips::UpdateDownloads() {
    while (!waitDownloadAudioClipQueue.empty() && downloadingCount < kMaxDownloadingCount) {
        const AudioMix::Entry* entry = mix.Find(waitDownloadAudioClipQueue.front());
        waitDownloadAudioClipQueue.pop_front();
        // A path without settings just leaves the queue; it counts as no failure and is not tried
        // again.
        if (entry) {
            SRPScheduler::RunCoroutine(Download(*entry));
        }
    }
}

// The entry is taken by value, because the coroutine outlives the caller's pointer into the
// settings.
Routine WebAudioClips::Download(AudioMix::Entry entry) {
    const std::optional<Path> cachePath = GetCachePath(entry);
    const bool isCached = cachePath && HasSize(*cachePath, entry.size);
    if (!isCached) {
        WebGLProfiles::Notify(&WebGLBaseProfile::OnDownloadStart, entry.path, 0, ToUnderlying(LoadPriority::Normal));
    }
    const std::string url =
        isCached ? WebGLLoadCache::PathToLocalUrl(*cachePath) : GetAudioRootUrl() + "/" + GetFileName(entry);
    HttpRequest request = HttpRequest::Get(url);
    request.SetTimeout(kTimeoutSeconds);
    if (entry.size > 0) {
        request.SetMaxBodySize(entry.size);
    }
    request.Send();

    // Remembered before the wait. If Clear runs meanwhile, downloadingCount has restarted at 0 and
    // the item is gone, so going on would spoil the new count and look up a missing path.
    const int ownRun = run;
    ++downloadingCount;
    co_await Wait::For(request);
    if (ownRun != run) {
        co_return;
    }
    --downloadingCount;

    if (request.IsSuccess() && !isCached) {
        WebGLProfiles::Notify(&WebGLBaseProfile::OnDownloadComplete, entry.path, CountOf(request.GetBody()));
    }
    if (!TryAccept(entry, request)) {
        // A damaged copy of the right size would otherwise be read at every attempt and at every start.
        if (isCached) {
            RemoveFile(*cachePath);
        }
        NoteFailure(entry.path);
    } else if (cachePath && !isCached) {
        TryCacheAudioToFile(*cachePath, request.GetBody());
    }
}

bool WebAudioClips::TryAccept(const AudioMix::Entry& entry, const HttpRequest& request) {
    // A body of the wrong length is refused even if the request succeeded, so a cut-off file is
    // neither played nor cached.
    const bool isWhole = request.IsSuccess() && CountOf(request.GetBody()) == entry.size;
    const Handle<AudioClip> clip = isWhole ? AudioClip::FromFile(entry.path, request.GetBody()) : nullptr;
    if (!clip) {
        return false;
    }
    // Only a warning; the clip is still accepted.
    if (clip->GetChannels() > 1) {
        Log::Error("[WebGLWebAudio] 音频请改成单通道资源 {0},  {1}, 以减小下载大小和内存", entry.path,
                   clip->GetChannels());
    }
    AudioClipItem& item = audioClipItemDic.At(entry.path);
    item.audioClip = clip;
    item.loadState = DownLoadState::DownLoadSucc;
    ++totals.totalAudioClipCount;
    totals.totalAudioClipSize += entry.size;
    // These two totals also grow for clips read from the cache, and unloading does not lower them.
    ++totals.totalDownloadAudioClipCount;
    totals.totalDownloadAudioClipSize += entry.size;
    return true;
}

void WebAudioClips::NoteFailure(const std::string& path) {
    AudioClipItem& item = audioClipItemDic.At(path);
    // The first eight failures queue the path again; the ninth marks it as failed, which HasFailed
    // reports.
    if (++item.retryCount < kMaxAttempts) {
        waitDownloadAudioClipQueue.push_back(path);
    } else {
        item.loadState = DownLoadState::DownloadFail;
    }
}

bool WebAudioClips::HasRested(const AudioClipItem& item, const AudioMix::Entry& entry) const {
    if (item.lastReleaseTimeStamp < 1 || !item.audioClip) {
        return false;
    }
    const int rested = ToInt(SRPTime::GetFrameTime()) - item.lastReleaseTimeStamp;
    // A clip released at 100 may go at 105 if its entry says isUnloadNow. Others wait until 1000
    // and stay even then while the loaded clips total less than 33554432 bytes.
    return entry.isUnloadNow ? rested >= kShortRestSeconds
                             : rested >= kLongRestSeconds && totals.totalAudioClipSize >= kRoomyBelowBytes;
}

/// At most one clip goes in a frame.
void WebAudioClips::UpdateUnloads() {
    for (auto& [path, item] : audioClipItemDic) {
        const AudioMix::Entry* entry = mix.Find(path);
        if (entry && HasRested(item, *entry)) {
            // Only this branch lowers the totals, since a failed item never added to them.
            Object::DestroyImmediate(item.audioClip);
            --totals.totalAudioClipCount;
            totals.totalAudioClipSize -= entry->size;
        } else if (item.loadState != DownLoadState::DownloadFail || item.refCount > 0) {
            // A failed item waits for its plays to end, or their releases would count against the next attempt.
            continue;
        }
        // Removing a failed item lets the next Acquire start afresh with all its attempts. An item
        // still queued or downloading is never removed here, as it has neither a clip nor the
        // failed state, so TryAccept and NoteFailure can rely on finding it.
        audioClipItemDic.Remove(path);
        return;
    }
}

void WebAudioClips::Clear() {
    for (const auto& [path, item] : audioClipItemDic) {
        Object::DestroyImmediate(item.audioClip);
    }
    audioClipItemDic.Clear();
    waitDownloadAudioClipQueue.clear();
    audioRootUrl.clear();
    downloadingCount = 0;
    totals = {};
    ++run;
}

}  // namespace Lightfoot
