#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "engine/assets/asset.h"
#include "engine/audio/audio_source.h"

namespace Lightfoot::Korbelt {

class AudioGroup;
class AudioSourcePool;

/// Anything that a play gives back: it may be asked whether it still sounds, and stopped.
class IAudioPlayer {
public:
    virtual ~IAudioPlayer() = default;
    virtual bool IsPlaying() const = 0;
    virtual void Stop() = 0;
};

/// One play of an audio item. Its owner calls Play, then Update each frame while it is playing, and FinshAudio once
/// when it has fallen silent, which gives its source back and lowers its item's and group's counts.
class IAudioController : public IAudioPlayer {
public:
    virtual float LeftTime() const = 0;
    virtual void SetPosition(Vector3 position) = 0;
    virtual void SetTransform(const Handle<Transform>& transform) = 0;
    virtual void Play() = 0;
    virtual void Update() = 0;
    virtual void FinshAudio() = 0;
};

using AudioController = std::shared_ptr<IAudioController>;

/// The play that did not happen: silent, and harmless to call. One instance serves every refusal.
class AudioDummyController final : public IAudioController {
public:
    static const AudioController& Default();

    bool IsPlaying() const override { return false; }
    void Stop() override {}
    float LeftTime() const override { return 0.0f; }
    void SetPosition(Vector3) override {}
    void SetTransform(const Handle<Transform>&) override {}
    void Play() override {}
    void Update() override {}
    void FinshAudio() override {}
};

/// One sound of an item with its own settings; each Get draws its own spread from [-1, 1].
struct AudioSubItem {
    const Handle<AudioClip>& Clip() const { return audioClip; }
    const Handle<AudioMixerGroup>& MixerGroup() const { return outputAudioMixerGroup; }
    float Weight() const { return weight; }
    float GetVolume() const;
    float GetPitch() const;
    float GetDelay() const;
    float GetStartAt() const;
    float GetFadeInTime() const { return fadeInTime; }
    float GetFadeOutTime() const { return fadeOutTime; }

    Handle<AudioClip> audioClip;
    /// None takes the item's.
    Handle<AudioMixerGroup> outputAudioMixerGroup;
    float weight = 0.0f;
    float volume = 0.0f;
    float randomVolume = 0.0f;
    float pitch = 0.0f;
    float randomPitch = 0.0f;
    float delay = 0.0f;
    float randomDelay = 0.0f;
    float startAt = 0.0f;
    float randomStartAt = 0.0f;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
};

void Fields(FieldArchive& archive, AudioSubItem& subItem);

/// A sound effect as it is authored: sub-items, how a play picks among them, and how often and how many at once it may
/// play. What it counts is kept on the asset, and so shared by all who play it. Main thread only.
class AudioItem final : public Asset {
    VELLUM_CLASS(AudioItem, Asset)
public:
    LIGHTFOOT_MEMBER_ENUM(AudioPlayMode, int, SequencePick = 0, ShufflePick = 1, RandomPick = 2, SequenceLoop = 3,
                          ShuffleLoop = 4);

    /// A prepared, silent controller, or the dummy when the item refuses or has nothing to play. The sources come
    /// from the pool.
    AudioController Play(const std::shared_ptr<AudioSourcePool>& pool);

    /// False when a sub-item has no clip.
    bool IsValid() const;
    void Reset();

    /// For the controllers' FinshAudio.
    void ReducePlayingCount(const IAudioController& controller);
    void SetupAudioSource(AudioSource& source, const AudioSubItem& subItem) const;

    float GetDelay() const { return delay; }
    AudioPlayMode GetPlayMode() const { return playMode; }
    void SetPlayMode(AudioPlayMode value) { playMode = value; }
    const std::vector<AudioSubItem>& GetSubItems() const { return subItems; }
    int GetPlayingCount() const { return playingCount; }

    AudioPlayMode playMode = AudioPlayMode::SequencePick;
    std::vector<AudioSubItem> subItems;
    Handle<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1.0f;
    float delay = 0.0f;
    float spatialBlend = 0.0f;
    float interval = 0.0f;
    /// Below 1 there is no limit.
    int maxCount = 0;
    Handle<AudioGroup> audioGroup;

protected:
    void Fields(FieldArchive& archive) override;

private:
    AudioController Pick(const std::shared_ptr<AudioSourcePool>& pool);
    AudioController PickInSequence(const std::shared_ptr<AudioSourcePool>& pool);
    AudioController PickShuffled(const std::shared_ptr<AudioSourcePool>& pool);
    AudioController PickByWeight(const std::shared_ptr<AudioSourcePool>& pool);
    AudioController PlayInLoop(const std::shared_ptr<AudioSourcePool>& pool);
    AudioController MakeSingle(const std::shared_ptr<AudioSourcePool>& pool, const AudioSubItem& subItem, bool loop);

    std::vector<AudioSubItem> sequence;
    int index = 0;
    float lastTime = 0.0f;
    int playingCount = 0;
};

/// A limit that several items share. When it is full it refuses a new sound, or stops the one that has least time
/// left to make room.
class AudioGroup final : public Asset {
    VELLUM_CLASS(AudioGroup, Asset)
public:
    LIGHTFOOT_MEMBER_ENUM(EliminationMode, int, SkipCurrent = 0, StopByLeftTime = 1);

    bool IsPlayable() const;
    bool CheckPlayableAndTryToEliminate();
    void AddPlaying(const AudioController& controller);
    void StopPlaying(const IAudioController& controller);

    int GetPlayingCount() const { return playingCount; }

    EliminationMode eliminationMode = EliminationMode::SkipCurrent;
    float interval = 0.0f;
    int maxCount = 0;

protected:
    void Fields(FieldArchive& archive) override;

private:
    /// Kept only to stop by the time left, in the order of their plays.
    std::vector<AudioController> playgings;
    float lastTime = 0.0f;
    int playingCount = 0;
};

}  // namespace Lightfoot::Korbelt
