/*
 * Turns requests for music and sounds into plays on pooled audio sources. Play checks the path
 * against the mix, takes a source and a clip reference, and appends an item to logicPlayingList;
 * the item starts at once if its clip is loaded, otherwise in a later Update. Update advances
 * downloads, then ends finished plays and starts waiting ones, then unloads clips. Apart from the
 * game stop, every ending passes through EndPlays, which returns the source and the clip reference
 * and runs the callback. Update and PlayAudioClip do nothing before Initialize.
 */
#include "client/startup/audio/webgl_web_audio.h"

#include "base/log.h"
#include "base/state_text.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/shell/timing/srp_time.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/transform.h"

namespace Lightfoot {
namespace {

using AudioSourceItem = WebGLWebAudio::AudioSourceItem;

constexpr size_t kMaxIdleSources = 50;

/// A source needs a moment before it reports that it is playing.
constexpr float kShortestPlaySeconds = 1;

/// What a stop forgets.
struct State {
    bool isInitialized = false;
    // Holds started plays as well as those still waiting for their clip; beginRealPlayTime tells
    // them apart.
    std::vector<AudioSourceItem*> logicPlayingList;
    std::vector<Handle<AudioSource>> audioSourcePool;
    Handle<GameObject> webGLAudioRoot;

    bool operator==(const State&) const = default;
};

State state;
const ServiceStates::Entry stateEntry("WebGLWebAudio", state);

// The mix is the settings asset's and outlasts a stop, which only forgets its muted music; the clips empty themselves
// at the stop, and the arena recycles its records across a restart.
AudioMix mix;
// Keeps a reference to mix, so mix has to be declared before it and outlive it.
WebAudioClips clips(mix);
Arena<AudioSourceItem> items;

// Picks the language variant only if the settings list it. With the language name "en", "ui/click"
// becomes "language_en/ui/click" when that entry exists and stays "ui/click" when it does not.
std::string TryConvertToLangAudioPath(std::string_view path) {
    if (WebGLLanguages::IsUseLang()) {
        std::string variant =
            Format("language_{0}/{1}", WebGLLanguages::GetLangName(WebGLLanguages::GetUseLangType()), path);
        if (mix.Find(variant)) {
            return variant;
        }
    }
    return std::string(path);
}

bool IsPlayable(std::string_view path) {
    const AudioMix::Entry* entry = mix.Find(path);
    if (!entry) {
        Log::Warning("[WebGLWebAudio] TryGetOrCreateAudioSourceItem Error! 找不到音频配置 {0}", path);
        return false;
    }
    // The comparison includes the dot and is case-sensitive, so "wav" or ".WAV" is refused too.
    if (entry->ext != ".wav" && entry->ext != ".mp3") {
        Log::Error("[WebGLWebAudio] TryGetOrCreateAudioSourceItem Error! 只支持wav和mp3格式，否则ios内存爆炸 {0} {1}",
                   path, entry->ext);
        return false;
    }
    return true;
}

void TryCreateAudioRoot() {
    if (!state.webGLAudioRoot) {
        state.webGLAudioRoot = GameObject::Find("GameRoot/WebGLAudio");
    }
    if (!state.webGLAudioRoot) {
        state.webGLAudioRoot = GameObject::Create("WebGLAudio");
        state.webGLAudioRoot->GetTransform()->SetParent(GameObject::Find("GameRoot")->GetTransform(), false);
    }
}

Handle<AudioSource> TakeAudioSource() {
    // Empty handles are dropped first, because the source taken from the back is dereferenced
    // without a further check.
    std::erase(state.audioSourcePool, nullptr);
    if (!state.audioSourcePool.empty()) {
        const Handle<AudioSource> source = state.audioSourcePool.back();
        state.audioSourcePool.pop_back();
        source->GetGameObject()->SetActive(true);
        return source;
    }
    TryCreateAudioRoot();
    const Handle<GameObject> object = GameObject::Create("AudioSource");
    object->GetTransform()->SetParent(state.webGLAudioRoot->GetTransform(), false);
    const Handle<AudioSource> source = object->AddComponent<AudioSource>();
    // Playback is started by TryPlayClip alone, once the clip has been set.
    source->playOnAwake = false;
    return source;
}

void GiveBackAudioSource(AudioSource& source) {
    // The clip is detached before pooling, so an idle source does not keep pointing at a clip that
    // may be unloaded.
    source.SetClip(nullptr);
    if (state.audioSourcePool.size() < kMaxIdleSources) {
        source.GetGameObject()->SetActive(false);
        state.audioSourcePool.emplace_back(&source);
    } else {
        Object::Destroy(source.GetGameObject());
    }
}

}  // namespace

// beginRealPlayTime doubles as the mark that the play has started, so calling this again neither
// restarts the clip nor moves the start time.
void AudioSourceItem::TryPlayClip() {
    if (const Handle<AudioClip> clip = clips.Find(path); clip && !beginRealPlayTime) {
        audioSource->SetClip(clip);
        audioSource->Play();
        beginRealPlayTime = SRPTime::GetFrameTime();
    }
}

// A play whose source is gone counts as ended. One still waiting for its clip has no start time
// and does not end here. A 0.3 second sound started at 10.0 is kept until the frame time is past
// 11.0.
bool AudioSourceItem::IsPlayEnd() const {
    if (!audioSource) {
        return true;
    }
    return beginRealPlayTime && SRPTime::GetFrameTime() - *beginRealPlayTime > kShortestPlaySeconds &&
           !audioSource->IsPlaying();
}

void WebGLWebAudio::Initialize() {
    state.isInitialized = true;
}

void WebGLWebAudio::Update() {
    if (state.isInitialized) {
        clips.UpdateDownloads();
        UpdatePlayingList();
        clips.UpdateUnloads();
    }
}

// Endings are handled before starts, so a play marked as failed in the loop below stays listed
// until the next Update ends it, with isError already set for its callback. The loop changes items
// but not the list, so it can walk the list directly.
void WebGLWebAudio::UpdatePlayingList() {
    EndPlays([](const AudioSourceItem& item) { return item.isError || item.IsPlayEnd(); });
    for (AudioSourceItem* item : state.logicPlayingList) {
        if (!item->beginRealPlayTime && item->audioSource) {
            item->isError = clips.HasFailed(item->path);
            item->TryPlayClip();
        }
    }
}

void WebGLWebAudio::OnGameStop() {
    mix.ForgetMutedBgm();
    // The state is emptied first and the items go straight back to the arena, bypassing
    // ReleaseAudioSourceItem and with it the end callbacks. Sources are children of the root and
    // go with it, so they are not returned to the pool.
    const State stopped = std::exchange(state, {});
    for (AudioSourceItem* item : stopped.logicPlayingList) {
        items.ResetAndRelease(item);
    }
    Object::DestroyImmediate(stopped.webGLAudioRoot);
    clips.Clear();
}

void WebGLWebAudio::SetAudioSetting(const WebGLWXAudioSetting& setting) {
    mix.SetAudioSetting(setting);
}

void WebGLWebAudio::SetVolume(float volume, bool isBgm) {
    mix.SetVolume(volume, isBgm);
    for (const AudioSourceItem* item : state.logicPlayingList) {
        if (item->isBgm == isBgm && item->audioSource) {
            item->audioSource->volume = mix.GetMixVolume(item->path, isBgm);
        }
    }
    // PlayBgm admits the music and thereby clears the remembered path, so the next volume change
    // does not start it again. The path was already converted to its language variant when it was
    // remembered.
    if (const std::string music = mix.GetUnmutedBgm(); !music.empty()) {
        PlayBgm(music);
    }
}

void WebGLWebAudio::PlayBgm(std::string_view path) {
    const std::string variant = TryConvertToLangAudioPath(path);
    // The old music ends even if the new one is not admitted, so a request made at volume 0 still
    // replaces what was playing. Asking for the current music starts it from the beginning.
    StopBgm();
    if (mix.AdmitBgm(variant)) {
        Play(variant, {.isBgm = true, .isLoop = true});
    }
}

void WebGLWebAudio::StopBgm() {
    EndPlays([](const AudioSourceItem& item) { return item.isBgm; });
}

Ref<AudioSourceItem> WebGLWebAudio::PlayAudioClip(std::string_view path, bool isLoop,
                                                  std::function<void()> playEndCallback) {
    AudioSourceItem* item = state.isInitialized && !mix.AreSoundsMuted()
                                ? Play(TryConvertToLangAudioPath(path), {.isLoop = isLoop})
                                : nullptr;
    if (item) {
        // Setting the callback after Play is early enough: plays end through EndPlays, which Play
        // does not call.
        item->playEndCallback = std::move(playEndCallback);
    }
    return item;
}

void WebGLWebAudio::StopAudioClip(Ref<IAudioHandler> item) {
    // Matching is by address within the playing list, so a null handler or a play that has already
    // left the list ends nothing.
    EndPlays([stopped = item.Get()](const AudioSourceItem& playing) { return &playing == stopped; });
}

const WebAudioClips::Totals& WebGLWebAudio::GetTotals() {
    return clips.GetTotals();
}

AudioSourceItem* WebGLWebAudio::Play(std::string_view path, AudioPlayOptions options) {
    // Checked before anything is taken, so a refused path leaves no source or clip reference to
    // give back.
    if (!IsPlayable(path)) {
        return nullptr;
    }
    const Handle<AudioSource> source = TakeAudioSource();
    source->loop = options.isLoop;
    source->volume = mix.GetMixVolume(path, options.isBgm);
    // Balanced by the Release in ReleaseAudioSourceItem.
    clips.Acquire(path);

    AudioSourceItem* item = state.logicPlayingList.emplace_back(items.Acquire());
    item->audioSource = source;
    item->path = path;
    item->isBgm = options.isBgm;
    item->TryPlayClip();
    return item;
}

void WebGLWebAudio::EndPlays(const std::function<bool(const AudioSourceItem&)>& isChosen) {
    // End callbacks start and stop other plays, so choose first and act afterwards.
    std::vector<Ref<AudioSourceItem>> chosen;
    for (auto item = state.logicPlayingList.rbegin(); item != state.logicPlayingList.rend(); ++item) {
        if (isChosen(**item)) {
            chosen.emplace_back(*item);
        }
    }
    for (const Ref<AudioSourceItem>& item : chosen) {
        // A callback run earlier in this loop may already have ended this play; then the reference
        // is empty or nothing is erased, and it is not released twice. Erasing before releasing
        // also hides the play from any EndPlays its own callback causes.
        if (item && std::erase(state.logicPlayingList, item.Get()) > 0) {
            ReleaseAudioSourceItem(*item);
        }
    }
}

// The source and the clip reference go back before the callback, so a sound started there can
// reuse the source. The item is reset last because the callback may still ask it for IsPlayError.
void WebGLWebAudio::ReleaseAudioSourceItem(AudioSourceItem& item) {
    if (item.audioSource) {
        GiveBackAudioSource(*item.audioSource);
    }
    clips.Release(item.path);
    if (item.playEndCallback) {
        GuardedCall(item.playEndCallback);
    }
    items.ResetAndRelease(&item);
}

}  // namespace Lightfoot
