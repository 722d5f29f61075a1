#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/assets/memory_counters.h"
#include "engine/math/vector.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

// The only classes that know OpenAL. Buffers and voices must go before their device does.

namespace Vellum {

/// The open mixer. It feeds the sound card from a thread of its own, or, without one, mixes only when asked to.
class SoundDevice {
public:
    static constexpr int kOfflineFrequency = 48000;
    static constexpr int kOfflineChannels = 2;

    /// Falls back to mixing offline when the sound card cannot be opened.
    explicit SoundDevice(bool useSoundCard);
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice();

    bool IsOffline() const { return isOffline; }

    /// Mixes the next stretch of time, left and right interleaved. The samples are good until the next call.
    std::span<const float> MixOffline(double seconds);

private:
    bool Open(ALCdevice_struct* opened, std::span<const int> attributes);

    ALCdevice_struct* device = nullptr;
    ALCcontext_struct* context = nullptr;
    bool isOffline = false;
    /// The part of a frame that the last mix could not deliver.
    double framesOwed = 0.0;
    std::vector<float> mix;
};

/// Samples that the mixer holds.
class SoundBuffer {
public:
    SoundBuffer(std::span<const int16_t> samples, int channels, int frequency);
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;
    ~SoundBuffer();

private:
    friend class SoundVoice;

    unsigned id = 0;
    MemoryCharge memory;
};

/// How a voice sounds.
struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    /// Where a buffer of one channel is heard from, in the listener's space. Two channels go to the speakers unchanged.
    Vector3 direction;
};

/// One playing of one buffer, from the voice's construction to its destruction at the latest.
class SoundVoice {
public:
    SoundVoice(std::shared_ptr<SoundBuffer> samples, float startSeconds, const VoiceSettings& settings);
    SoundVoice(const SoundVoice&) = delete;
    SoundVoice& operator=(const SoundVoice&) = delete;
    ~SoundVoice();

    void Apply(const VoiceSettings& settings);
    bool IsPlaying() const;
    float GetSeconds() const;

private:
    std::shared_ptr<SoundBuffer> buffer;
    /// Zero when the mixer had no voice left; the sound then counts as over.
    unsigned id = 0;
    bool loops = false;
    /// A looping voice that the mixer once reported playing plays until it is destroyed or stops looping, so it is
    /// not asked again: the query costs more than the rest of a frame's work on a sound.
    mutable bool playsUntilStopped = false;
};

}  // namespace Vellum
