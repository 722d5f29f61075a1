#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/korbelt/audio/audio_item.h"

namespace Lightfoot::Korbelt {

/// Reuses the objects that carry audio sources: those in use hang under one root, the free ones, inactive, under the
/// other. It never shrinks, and the last freed source is the first reused. Main thread only.
class AudioSourcePool {
public:
    AudioSourcePool(Handle<Transform> usingRoot, Handle<Transform> cacheRoot);

    /// Active, under the using root, and named so.
    Handle<AudioSource> Allocate(std::string_view name);
    void Free(const Handle<AudioSource>& source);

    int GetFreeCount() const { return static_cast<int>(cache.size()); }

private:
    Handle<Transform> usingRoot;
    Handle<Transform> cacheRoot;
    std::vector<Handle<AudioSource>> cache;
};

/// Starts one source after its delay and fades it in and out linearly in real time.
class AudioItemPlayer {
public:
    AudioItemPlayer(Handle<AudioSource> source, float delay, float fadeinTime, float fadeoutTime);

    void Play();
    /// Fades out when it has a fade-out time, else stops at once and lets the source go.
    void Stop();
    void Update();

    bool IsPlaying() const { return source && source->IsPlaying(); }
    bool IsFadeout() const { return stopTime > 0.0f; }
    float PlayTime() const { return source ? source->GetTime() : 0.0f; }
    float TotalTime() const;

    float GetDelay() const { return delay; }
    void SetDelay(float value) { delay = value; }
    void SetFadeinTime(float value) { fadeinTime = value; }
    float GetFadeoutTime() const { return fadeoutTime; }
    void SetFadeoutTime(float value) { fadeoutTime = value; }
    void SetSource(const Handle<AudioSource>& value) { source = value; }

private:
    static constexpr float kNotRunning = -1.0f;

    Handle<AudioSource> source;
    float delay = 0.0f;
    float fadeinTime = 0.0f;
    float fadeoutTime = 0.0f;
    float startTime = kNotRunning;
    float stopTime = kNotRunning;
    /// The level that the fades lead to and from.
    float volume = 0.0f;
};

/// What both real controllers share: the item, the pool, the one source and the transform to follow.
class AudioSourceController : public IAudioController {
public:
    AudioSourceController(const Handle<AudioItem>& item, std::shared_ptr<AudioSourcePool> pool,
                          Handle<AudioSource> source, AudioItemPlayer player);

    void SetPosition(Vector3 position) override;
    void SetTransform(const Handle<Transform>& transform) override { trans3D = transform; }
    void FinshAudio() override;

    /// The item's name.
    std::string ToString() const;

protected:
    void FollowTransform();

    Handle<AudioItem> item;
    std::shared_ptr<AudioSourcePool> pool;
    Handle<AudioSource> source;
    AudioItemPlayer player;
    Handle<Transform> trans3D;
};

/// One sub-item on one source, looping or not.
class AudioSingleController final : public AudioSourceController {
public:
    AudioSingleController(const std::shared_ptr<AudioSourcePool>& pool, const Handle<AudioItem>& item,
                          const AudioSubItem& subItem, bool loop);

    bool IsPlaying() const override { return player.IsPlaying(); }
    void Stop() override { player.Stop(); }
    float LeftTime() const override { return player.TotalTime() - player.PlayTime(); }
    void Play() override { player.Play(); }
    void Update() override;
};

/// All sub-items one after another on one source, round and round until it is stopped. Each fades out so that its
/// fade ends with its clip.
class AudioSequenceController final : public AudioSourceController {
public:
    AudioSequenceController(const Handle<AudioItem>& item, const std::shared_ptr<AudioSourcePool>& pool,
                            Handle<AudioSource> source);

    bool IsPlaying() const override { return !stopped || player.IsPlaying(); }
    void Stop() override;
    float LeftTime() const override { return stopped ? 0.0f : player.TotalTime() - player.PlayTime(); }
    void Play() override;
    void Update() override;

private:
    void PlayCurrent();

    std::vector<AudioSubItem> subItems;
    bool stopped = false;
    int playIndex = 0;
};

}  // namespace Lightfoot::Korbelt
