/*
 * Follows each sound from request to disposal. A play reuses an idle ClipItem or queues a new one;
 * the host's side fetches queued items with CreateNextClip and reports their end to OnClipEnded,
 * which parks them by path until Update destroys them. allItems holds an item until it goes back
 * to the arena, while playingList, audioClipPool and waitCreateClipQueue hold it by its stage. The
 * count of audio objects rises in CreateNextClip and falls in Destroy.
 */
#include "client/startup/audio/clip_pool_audio.h"

#include "base/log.h"
#include "base/numbers.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

constexpr float kShortestTimeOutSeconds = 3;
constexpr int kLowMarkStep = 100;

}  // namespace

ClipPoolAudio WebGLWXAudio(ClipPoolAudio::Host::Weixin);
ClipPoolAudio WebGLMgcAudio(ClipPoolAudio::Host::Mgc);

void ClipPoolAudio::ClipItem::Play() {
    // A repeated Play leaves playTime alone, so the time-out still runs from the first start.
    if (!isPlaying) {
        isEnded = false;
        isPlaying = true;
        playTime = SRPTime::GetFrameTime();
    }
}

void ClipPoolAudio::ClipItem::Stop() {
    isPlaying = false;
    isEnded = true;
}

void ClipPoolAudio::Update() {
    for (ClipItem* item : playingList) {
        if (HasTimedOut(*item)) {
            playEndTimeOutPathSet.Add(item->path);
            item->isPlayEndTimeOut = true;
            item->Stop();
        }
    }
    std::erase_if(playingList, [](const ClipItem* item) { return item->isEnded && !item->loop; });
    UpdateUnloads();
}

bool ClipPoolAudio::HasTimedOut(const ClipItem& item) const {
    // With the ratio at 2, a sound of 4 seconds may take 8, while one of 1.2 seconds gets the
    // minimum of 3 instead of 2.4.
    const float allowed = std::max(item.length * timeOutEndTimeLengthRatio, kShortestTimeOutSeconds);
    // playTime is 0 until the first Play, so an item still waiting for its audio object cannot
    // time out, nor can one of unknown length.
    return !item.loop && !item.isEnded && item.length > 0 && item.playTime > 0 &&
           SRPTime::GetFrameTime() - item.playTime >= allowed;
}

/// At most one path goes in a frame.
void ClipPoolAudio::UpdateUnloads() {
    for (auto& [path, idle] : audioClipPool) {
        // Runs backwards, so that an erase does not shift items still to be visited.
        for (size_t index = idle.size(); index-- > 0;) {
            if (idle[index]->unloadTime <= ToInt(SRPTime::GetFrameTime())) {
                Destroy(*idle[index]);
                idle.erase(idle.begin() + index);
            }
        }
        if (idle.empty()) {
            audioClipPool.Remove(path);
            return;
        }
    }
}

void ClipPoolAudio::Destroy(ClipItem& item) {
    --totalAudioClipCount;
    totalAudioClipSize -= item.audioClipSize;
    // The step keeps the message from repeating for each further item: if the count falls from 0
    // to -1 with the mark at -1, the mark drops to -101 and stays quiet until the count gets
    // there.
    if (minWarmingTotalAudioClipCount >= totalAudioClipCount) {
        minWarmingTotalAudioClipCount = WrappingAdd(minWarmingTotalAudioClipCount, -kLowMarkStep);
        if (host == Host::Weixin) {
            WebGLLogs::LogError(
                WebGLLogType::Error_One,
                Log::Line("[WebGLWxAudio] 音频数量异常，小于0，可能微信又出Bug！{0}", totalAudioClipCount));
        }
    }
    allItems.Remove(&item);
    clipItemPool.ResetAndRelease(&item);
}

void ClipPoolAudio::OnGameStop() {
    isInitialized = false;
    // The host's audio objects go with the game, so the items only go back to the pool and the books are closed
    // below. Destroying each would also count down the items that the host never made, taking the count below 0: the
    // low mark would fall at every restart, each time with the warning of a faulty host.
    for (ClipItem* item : std::exchange(allItems, {})) {
        clipItemPool.ResetAndRelease(item);
    }
    playingList.clear();
    audioClipPool.Clear();
    waitCreateClipQueue.clear();
    playEndTimeOutPathSet.Clear();
    mix.ClearSetting();
    totalAudioClipCount = 0;
    totalAudioClipSize = 0;
    maxWarmingTotalAudioClipCount = kFirstHighMark;
    minWarmingTotalAudioClipCount = kFirstLowMark;
}

void ClipPoolAudio::SetVolume(float volume, bool isBgm) {
    mix.SetVolume(volume, isBgm);
    for (ClipItem* item : playingList) {
        if (item->isBgm == isBgm) {
            item->volume = mix.GetMixVolume(item->path, isBgm);
        }
    }
    if (const std::string music = mix.GetUnmutedBgm(); !music.empty()) {
        PlayBgm(music);
    }
}

void ClipPoolAudio::PlayBgm(std::string_view path) {
    // The old music stops even when the new path is not admitted.
    StopBgm();
    if (const std::string variant = GetAudioQualityPath(path); mix.AdmitBgm(variant)) {
        TryCreateClipItem(variant, {.isBgm = true, .isLoop = true}, 0);
    }
}

Ref<ClipPoolAudio::ClipItem> ClipPoolAudio::PlayAudioClip(std::string_view path, bool isLoop,
                                                          std::function<void()> playEndCallback) {
    if (!isInitialized || mix.AreSoundsMuted()) {
        return nullptr;
    }
    const AudioMix::Entry* entry = mix.Find(path);
    ClipItem* item = TryCreateClipItem(GetAudioQualityPath(path), {.isLoop = isLoop}, entry ? entry->length : 0);
    if (item) {
        item->playEndCallback = std::move(playEndCallback);
    }
    return item;
}

void ClipPoolAudio::StopBgm() {
    // Walks a copy, because StopAudioClip erases from playingList.
    for (ClipItem* item : std::vector(playingList)) {
        if (item->isBgm) {
            StopAudioClip(item);
        }
    }
}

void ClipPoolAudio::StopAudioClip(Ref<IAudioHandler> item) {
    // Turns away null, handles of other back ends and items that have already gone back to the
    // arena. The item itself stays in allItems, since its audio object still exists.
    if (auto* own = dynamic_cast<ClipItem*>(item.Get()); own && allItems.Contains(own)) {
        own->Stop();
        std::erase(playingList, own);
    }
}

std::string ClipPoolAudio::GetAudioQualityPath(std::string_view path) const {
    const AudioMix::Entry* entry = mix.Find(path);
    return entry && !entry->lowQualityPath.empty() ? entry->lowQualityPath : std::string(path);
}

ClipPoolAudio::ClipItem* ClipPoolAudio::TryCreateClipItem(const std::string& path, AudioPlayOptions options,
                                                          float length) {
    const AudioMix::Entry* entry = mix.Find(path);
    if (!entry) {
        if (host == Host::Mgc) {
            Log::Error("[TryCreateClipItem] Error! 找不到音频配置 {0}", path);
        }
        return nullptr;
    }
    ClipItem* item = nullptr;
    // An idle item has its audio object already, so it starts at once and is neither queued nor
    // counted again.
    if (std::vector<ClipItem*>* idle = audioClipPool.Find(path); idle && !idle->empty()) {
        item = idle->back();
        idle->pop_back();
        item->Play();
    } else {
        item = clipItemPool.Acquire();
        item->path = path;
        item->length = length;
        item->audioClipSize = entry->size;
        allItems.Add(item);
        waitCreateClipQueue.emplace_back(item);
    }
    // Set on both branches, as an idle item still carries the options of its last play.
    item->isBgm = options.isBgm;
    item->loop = options.isLoop;
    item->volume = mix.GetMixVolume(path, options.isBgm);
    return playingList.emplace_back(item);
}

ClipPoolAudio::ClipItem* ClipPoolAudio::CreateNextClip() {
    while (!waitCreateClipQueue.empty()) {
        ClipItem* item = waitCreateClipQueue.front().Get();
        waitCreateClipQueue.pop_front();
        // A sound stopped while it waited is dropped here without being counted, and so is a
        // reference that has died.
        if (item && !item->isEnded) {
            ++totalAudioClipCount;
            totalAudioClipSize += item->audioClipSize;
            item->Play();
            return item;
        }
    }
    return nullptr;
}

void ClipPoolAudio::OnClipEnded(ClipItem& item, int idleSeconds) {
    StopAudioClip(&item);
    // Handles from the finished play die here. Otherwise a late stop by their holder would silence
    // the next play that reuses this item.
    item.InvalidateRefs();
    // Ending at 100 with 30 idle seconds, the item may be destroyed from 130 on.
    item.unloadTime = ToInt(SRPTime::GetFrameTime()) + idleSeconds;
    audioClipPool[item.path].push_back(&item);
    // Runs last and with the field already emptied: the callback may play the same path, take this
    // very item from the idle list and give it a new callback, which nothing here may overwrite.
    if (const std::function<void()> callback = std::exchange(item.playEndCallback, nullptr)) {
        callback();
    }
}

}  // namespace Lightfoot
