#include "engine/audio/sound_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "base/log.h"

namespace Vellum {
namespace {

constexpr float kMaxGain = 16.0f;
constexpr float kMaxPitch = 16.0f;

constexpr int kSoundCardAttributes[] = {0};

// clang-format off
constexpr int kOfflineAttributes[] = {
    ALC_FREQUENCY, SoundDevice::kOfflineFrequency,
    ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
    ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
    ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
    0};
// clang-format on

/// OpenAL refuses what is negative or not a number, and would go on with the old value.
float Limit(float value, float highest) {
    return value > 0.0f ? std::min(value, highest) : 0.0f;
}

}  // namespace

SoundDevice::SoundDevice(bool useSoundCard) {
    if (useSoundCard && Open(alcOpenDevice(nullptr), kSoundCardAttributes)) {
        return;
    }
    if (useSoundCard) {
        Log::Warning("The sound card cannot be opened, so sounds will play unheard");
    }
    isOffline = Open(alcLoopbackOpenDeviceSOFT(nullptr), kOfflineAttributes);
    Require(isOffline, "OpenAL Soft cannot open its loopback device");
}

SoundDevice::~SoundDevice() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

bool SoundDevice::Open(ALCdevice* opened, std::span<const int> attributes) {
    if (!opened) {
        return false;
    }
    context = alcCreateContext(opened, attributes.data());
    if (!context) {
        alcCloseDevice(opened);
        return false;
    }
    device = opened;
    alcMakeContextCurrent(context);
    alDistanceModel(AL_NONE);
    return true;
}

std::span<const float> SoundDevice::MixOffline(double seconds) {
    framesOwed += seconds * kOfflineFrequency;
    const int frames = std::max(RoundToInt(framesOwed), 0);
    framesOwed -= frames;
    mix.resize(static_cast<size_t>(frames) * kOfflineChannels);
    alcRenderSamplesSOFT(device, mix.data(), frames);
    return mix;
}

SoundBuffer::SoundBuffer(std::span<const int16_t> samples, int channels, int frequency) {
    memory.Set(samples.size_bytes());
    alGenBuffers(1, &id);
    alBufferData(id, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), frequency);
}

SoundBuffer::~SoundBuffer() {
    alDeleteBuffers(1, &id);
}

SoundVoice::SoundVoice(std::shared_ptr<SoundBuffer> samples, float startSeconds, const VoiceSettings& settings)
    : buffer(std::move(samples)) {
    alGenSources(1, &id);
    if (id == 0) {
        Log::Warning("Too many sounds are playing, so one is left out");
        return;
    }
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer->id));
    alSourcei(id, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcef(id, AL_MAX_GAIN, kMaxGain);
    alSourcef(id, AL_SEC_OFFSET, startSeconds);
    Apply(settings);
    alSourcePlay(id);
}

SoundVoice::~SoundVoice() {
    if (id != 0) {
        alDeleteSources(1, &id);
    }
}

void SoundVoice::Apply(const VoiceSettings& settings) {
    if (id == 0) {
        return;
    }
    alSourcef(id, AL_GAIN, Limit(settings.gain, kMaxGain));
    alSourcef(id, AL_PITCH, Limit(settings.pitch, kMaxPitch));
    alSourcei(id, AL_LOOPING, settings.loop);
    // OpenAL's listener looks along -z.
    alSource3f(id, AL_POSITION, settings.direction.x, settings.direction.y, -settings.direction.z);
}

bool SoundVoice::IsPlaying() const {
    ALint state = AL_STOPPED;
    if (id != 0) {
        alGetSourcei(id, AL_SOURCE_STATE, &state);
    }
    return state == AL_PLAYING;
}

float SoundVoice::GetSeconds() const {
    float seconds = 0.0f;
    if (id != 0) {
        alGetSourcef(id, AL_SEC_OFFSET, &seconds);
    }
    return seconds;
}

}  // namespace Vellum
