#pragma once

#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_device.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

/// A volume that several sources share.
class AudioMixerGroup : public Asset {
    VELLUM_CLASS(AudioMixerGroup, Asset)
public:
    /// A factor on the volume of each source.
    float volume = 1.0f;

protected:
    void Fields(FieldArchive& archive) override;
};

/// The ears: sounds in space are heard from its object. Without one they are heard from the origin.
class AudioListener : public Behaviour {
    VELLUM_CLASS(AudioListener, Behaviour)
protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Plays one clip at a time, in real time, while it is enabled. Changes to the public fields are heard from the end of
/// the frame.
class AudioSource : public Behaviour {
    VELLUM_CLASS(AudioSource, Behaviour)
public:
    const Handle<AudioClip>& GetClip() const { return clip; }

    /// Another clip stops the one that is playing.
    void SetClip(const Handle<AudioClip>& value);

    /// Starts from the position set with SetTime, or else from the beginning. Does nothing without a clip.
    void Play() { PlayDelayed(0.0f); }
    void PlayDelayed(float seconds);
    void Stop();

    /// Also while it waits for a delayed start.
    bool IsPlaying() const;

    /// The position in the clip, in seconds. It is zero again once the sound is over.
    float GetTime() const;
    void SetTime(float seconds);

    bool playOnAwake = true;
    bool loop = false;
    /// May be above 1.
    float volume = 1.0f;
    float pitch = 1.0f;
    /// From 0, heard as it was recorded, to 1, heard from the source's object and fading with its distance.
    float spatialBlend = 0.0f;
    Handle<AudioMixerGroup> outputAudioMixerGroup;

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Audio;

    /// Starts the sound when it is due, passes changes on to the mixer and notices the end.
    void Refresh();
    void RefreshVoice(std::optional<SoundVoice>& voice, int channels, float share, Vector3 direction);
    const SoundVoice* GetLeadingVoice() const;
    void Silence();

    Handle<AudioClip> clip;
    /// The real time at which the sound starts or started; nothing while the source is stopped.
    std::optional<double> startTime;
    float startPosition = 0.0f;
    // The mixer cannot blend one voice between the speakers and a place, so each share has its own.
    std::optional<SoundVoice> flatVoice;
    std::optional<SoundVoice> placedVoice;
};

}  // namespace Vellum
