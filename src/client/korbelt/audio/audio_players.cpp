/*
 * Sounds audio items on pooled sources. The pool lends and takes back sources, a player starts one
 * source and shapes its volume over time, and a controller ties both to an item. The controller
 * keeps its own handle to the source because the player drops its handle on stopping, and
 * FinshAudio still needs one to free the source. A controller is played, then updated each frame,
 * and finished once silent.
 */
#include "client/korbelt/audio/audio_players.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot::Korbelt {
namespace {

constexpr std::string_view kFreeName = "Free Audio Source";

float Now() {
    return Time::GetRealtimeSinceStartup();
}

}  // namespace

AudioSourcePool::AudioSourcePool(Handle<Transform> usingRoot, Handle<Transform> cacheRoot)
    : usingRoot(std::move(usingRoot)), cacheRoot(std::move(cacheRoot)) {}

Handle<AudioSource> AudioSourcePool::Allocate(std::string_view name) {
    // A free source may have gone with its root.
    while (!cache.empty() && !cache.back()) {
        // Checking the back is enough, as that is the one taken next. Dead handles deeper in the
        // list stay, and count as free, until they come to the back.
        cache.pop_back();
    }
    Handle<AudioSource> source;
    if (cache.empty()) {
        const Handle<GameObject> object = GameObject::Create(name);
        source = object->AddComponent<AudioSource>();
        source->playOnAwake = false;
    } else {
        source = cache.back();
        cache.pop_back();
        source->GetGameObject()->SetName(name);
    }
    source->GetTransform()->SetParent(usingRoot);
    source->GetGameObject()->SetActive(true);
    return source;
}

// Clearing the clip and mixer group keeps an idle source from holding on to them. Each source must
// be freed once per Allocate: a second push would let two later sounds share it.
void AudioSourcePool::Free(const Handle<AudioSource>& source) {
    if (!source) {
        return;
    }
    GameObject& object = *source->GetGameObject();
    object.SetName(kFreeName);
    source->GetTransform()->SetParent(cacheRoot);
    source->SetClip(nullptr);
    source->outputAudioMixerGroup = nullptr;
    object.SetActive(false);
    cache.push_back(source);
}

AudioItemPlayer::AudioItemPlayer(Handle<AudioSource> source, float delay, float fadeinTime, float fadeoutTime)
    : source(std::move(source)), delay(delay), fadeinTime(fadeinTime), fadeoutTime(fadeoutTime) {}

float AudioItemPlayer::TotalTime() const {
    return source && source->GetClip() ? source->GetClip()->GetLength() : 0.0f;
}

// The source's present volume becomes the level of the fades, so the source has to be set up
// before this call. Resetting stopTime keeps an earlier fade-out from running on into the new
// play.
void AudioItemPlayer::Play() {
    if (!source) {
        return;
    }
    startTime = Now();
    stopTime = kNotRunning;
    volume = source->volume;
    source->PlayDelayed(delay > 0.0f ? delay : 0.0f);
}

// With a fade-out time this just notes the moment; the source falls silent through later calls of
// Update, which must therefore go on.
void AudioItemPlayer::Stop() {
    if (fadeoutTime > 0.0f) {
        stopTime = Now();
    } else if (source) {
        source->Stop();
        source = nullptr;
    }
}

void AudioItemPlayer::Update() {
    if (!source) {
        return;
    }
    const float now = Now();
    if (stopTime > 0.0f) {
        const float left = fadeoutTime - (now - stopTime);
        if (left <= 0.0f) {
            source->Stop();
            source = nullptr;
            return;
        }
        // For a fade-out of 2 seconds, half a second after the stop left is 1.5 and the volume is
        // 0.75 of its level.
        source->volume = left / fadeoutTime * volume;
    }
    // A fade-in that still runs wins over a fade-out in the same step.
    if (startTime > 0.0f) {
        const float left = fadeinTime - (now - startTime);
        if (left > 0.0f) {
            source->volume = (1.0f - left / fadeinTime) * volume;
        } else {
            // A fade-in time of 0 leads here on the first update, so the division above never sees
            // a zero.
            source->volume = volume;
            startTime = kNotRunning;
        }
    }
}

AudioSourceController::AudioSourceController(const Handle<AudioItem>& item, std::shared_ptr<AudioSourcePool> pool,
                                             Handle<AudioSource> source, AudioItemPlayer player)
    : item(item), pool(std::move(pool)), source(std::move(source)), player(std::move(player)) {}

void AudioSourceController::SetPosition(Vector3 position) {
    if (source) {
        source->GetTransform()->SetPosition(position);
    }
}

void AudioSourceController::FinshAudio() {
    if (item) {
        item->ReducePlayingCount(*this);
    }
    if (pool) {
        pool->Free(source);
    }
}

std::string AudioSourceController::ToString() const {
    return item ? item->GetName() : std::string();
}

void AudioSourceController::FollowTransform() {
    if (trans3D && source) {
        Transform& own = *source->GetTransform();
        own.SetPositionAndRotation(trans3D->GetPosition(), trans3D->GetRotation());
        own.SetLocalScale(trans3D->GetLocalScale());
    }
}

namespace {

/// The source and player of one sub-item, set up as the item says.
struct SingleSetup {
    Handle<AudioSource> source;
    AudioItemPlayer player;
};

SingleSetup SetUpSingle(const std::shared_ptr<AudioSourcePool>& pool, const AudioItem& item,
                        const AudioSubItem& subItem, bool loop) {
    const Handle<AudioSource> source = pool->Allocate(item.GetName());
    item.SetupAudioSource(*source, subItem);
    source->loop = loop;
    return {source, AudioItemPlayer(source, item.delay + subItem.GetDelay(), subItem.GetFadeInTime(),
                                    subItem.GetFadeOutTime())};
}

}  // namespace

// The base starts with empty handles and the body fills them, because one setup has to give the
// same source to both the controller and its player.
AudioSingleController::AudioSingleController(const std::shared_ptr<AudioSourcePool>& pool,
                                             const Handle<AudioItem>& item, const AudioSubItem& subItem, bool loop)
    : AudioSourceController(item, pool, nullptr, AudioItemPlayer(nullptr, 0.0f, 0.0f, 0.0f)) {
    SingleSetup setup = SetUpSingle(pool, *item, subItem, loop);
    source = setup.source;
    player = std::move(setup.player);
}

void AudioSingleController::Update() {
    FollowTransform();
    player.Update();
}

AudioSequenceController::AudioSequenceController(const Handle<AudioItem>& item,
                                                 const std::shared_ptr<AudioSourcePool>& pool,
                                                 Handle<AudioSource> source)
    : AudioSourceController(item, pool, source, AudioItemPlayer(source, 0.0f, 0.0f, 0.0f)),
      subItems(item->GetSubItems()) {}

void AudioSequenceController::Play() {
    stopped = false;
    playIndex = 0;
    PlayCurrent();
}

void AudioSequenceController::Stop() {
    // The flag tells this stop from the one that Update makes at the end of a clip. Both call the
    // player's Stop, but only this one keeps the next sub-item from starting.
    stopped = true;
    player.Stop();
}

void AudioSequenceController::PlayCurrent() {
    if (!item || !source) {
        return;
    }
    const AudioSubItem& subItem = subItems[playIndex];
    item->SetupAudioSource(*source, subItem);
    player.SetDelay(item->delay + subItem.GetDelay());
    player.SetFadeinTime(subItem.GetFadeInTime());
    player.SetFadeoutTime(subItem.GetFadeOutTime());
    // A stop or a finished fade-out let the source go.
    player.SetSource(source);
    player.Play();
}

void AudioSequenceController::Update() {
    if (stopped && !player.IsPlaying()) {
        return;
    }
    FollowTransform();
    player.Update();
    // A clip of 10 seconds with a 2 second fade-out begins to fade at second 8. The IsFadeout test
    // keeps later frames from restarting the fade's clock. With no fade-out time the player lets
    // the source go here, and the next sub-item starts in the same step.
    if (player.TotalTime() - player.PlayTime() <= player.GetFadeoutTime() && !player.IsFadeout()) {
        player.Stop();
    }
    if (!stopped && !player.IsPlaying()) {
        // Three sub-items run 0, 1, 2 and then 0 again. The list must not be empty.
        playIndex = (playIndex + 1) % CountOf(subItems);
        PlayCurrent();
    }
}

}  // namespace Lightfoot::Korbelt
