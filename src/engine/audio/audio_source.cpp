/*
 * Plays a clip through up to two voices, a flat one with two channels and a placed one with one
 * channel, which share the volume by spatialBlend. PlayDelayed and Stop keep startTime in step
 * with the source's place on Audio's list. Refresh, called at the start and then once a frame,
 * creates the voices when they are due, passes on changed settings and stops a sound that is over.
 * startPosition holds the place to start from until a voice exists; from then on the voice knows
 * the position.
 */
#include "engine/audio/audio_source.h"

#include "base/log.h"
#include "engine/audio/audio.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Vellum {
namespace {

/// A sound has its full volume within this distance, and half of it at twice the distance.
constexpr float kFullVolumeDistance = 1.0f;

Vector3 AsHeardBy(const AudioListener* listener, Vector3 position) {
    if (!listener) {
        return position;
    }
    const Transform& ears = *listener->GetTransform();
    return ears.InverseTransformDirection(position - ears.GetPosition());
}

}  // namespace

void AudioMixerGroup::Fields(FieldArchive& archive) {
    archive.Value("volume", volume);
}

void AudioListener::OnEnable() {
    Audio::Add(*this);
}

void AudioListener::OnDisable() {
    Audio::Remove(*this);
}

void AudioSource::SetClip(const Handle<AudioClip>& value) {
    // Setting the same clip again changes nothing. Another one also drops a position set with
    // SetTime, because Stop clears it.
    if (value != clip) {
        Stop();
        clip = value;
    }
}

void AudioSource::PlayDelayed(float seconds) {
    if (!clip) {
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("The audio source '{0}' cannot play while it is disabled", GetName());
        return;
    }
    // A running source is on the list already. Adding comes before Refresh, since it opens the
    // device that the clip's buffer needs.
    if (!startTime) {
        Audio::Add(*this);
    }
    Silence();
    startTime = Time::GetRealtimeSinceStartupAsDouble() + seconds;
    Refresh();
}

void AudioSource::Stop() {
    Silence();
    startPosition = 0.0f;
    if (std::exchange(startTime, std::nullopt)) {
        Audio::Remove(*this);
    }
}

bool AudioSource::IsPlaying() const {
    const SoundVoice* voice = GetLeadingVoice();
    // No voice yet means that the start is still to come, which counts as playing.
    return startTime && clip && (!voice || voice->IsPlaying());
}

float AudioSource::GetTime() const {
    const SoundVoice* voice = GetLeadingVoice();
    return voice ? voice->GetSeconds() : startPosition;
}

void AudioSource::SetTime(float seconds) {
    // A sound may have ended without Refresh having noticed. Stopping it clears startTime, so that
    // the new position does not start it again.
    if (!IsPlaying()) {
        Stop();
    }
    Silence();
    // Written so that a value that is not a number becomes 0 as well.
    startPosition = seconds > 0.0f ? seconds : 0.0f;
    if (startTime) {
        Refresh();
    }
}

void AudioSource::Fields(FieldArchive& archive) {
    archive.Value("clip", clip);
    archive.Value("playOnAwake", playOnAwake);
    archive.Value("loop", loop);
    archive.Value("volume", volume);
    archive.Value("pitch", pitch);
    archive.Value("spatialBlend", spatialBlend);
    archive.Value("outputAudioMixerGroup", outputAudioMixerGroup);
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Audio keeps plain pointers, so the source must leave its list before it goes away.
    Stop();
}

void AudioSource::Refresh() {
    // IsPlaying has made sure of the clip. The second test ends a start at or beyond the end, and
    // a clip of length 0.
    if (!IsPlaying() || startPosition >= clip->GetLength()) {
        Stop();
        return;
    }
    if (Time::GetRealtimeSinceStartupAsDouble() < *startTime) {
        return;
    }
    const float blend = spatialBlend > 0.0f ? std::min(spatialBlend, 1.0f) : 0.0f;
    const Vector3 place = AsHeardBy(Audio::GetListener(), GetTransform()->GetPosition());
    // At a distance of 4 this is 0.25, and anywhere within 1 it is 1. With a blend of 0.25 at
    // distance 2, the flat voice gets 0.75 and the placed one 0.25 * 0.5 = 0.125.
    const float nearness = kFullVolumeDistance / std::max(kFullVolumeDistance, place.Magnitude());
    // A voice that exists is refreshed even when its share is 0, or it would go on at its old
    // volume.
    if (flatVoice || blend < 1.0f) {
        RefreshVoice(flatVoice, 2, 1.0f - blend, {});
    }
    if (placedVoice || blend > 0.0f) {
        RefreshVoice(placedVoice, 1, blend * nearness, place.Normalized());
    }
    // Cleared after both voices are handled, because the first one to be created starts from it.
    startPosition = 0.0f;
}

void AudioSource::RefreshVoice(std::optional<SoundVoice>& voice, int channels, float share, Vector3 direction) {
    const float groupVolume = outputAudioMixerGroup ? outputAudioMixerGroup->volume : 1.0f;
    const VoiceSettings settings{volume * groupVolume * share, pitch, loop, direction};
    if (voice) {
        voice->Apply(settings);
    } else {
        // Decoding takes time, in which the other voice goes on.
        std::shared_ptr<SoundBuffer> buffer = clip->GetBuffer(channels);
        // GetTime gives the position of the other voice if there is one, so that both run
        // together, and startPosition otherwise.
        voice.emplace(std::move(buffer), GetTime(), settings);
    }
}

const SoundVoice* AudioSource::GetLeadingVoice() const {
    const std::optional<SoundVoice>& voice = flatVoice ? flatVoice : placedVoice;
    return voice ? &*voice : nullptr;
}

void AudioSource::Silence() {
    flatVoice.reset();
    placedVoice.reset();
}

}  // namespace Vellum
