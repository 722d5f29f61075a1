#include "engine/audio/sound_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <string>

#include "base/log.h"
#include "engine/platform/shared_library.h"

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

constexpr const char* kOpenAlLibrary = "libopenal.so.1";

// OpenAL is opened with the first sound instead of being linked, so that a start that plays none before its first
// frames does not load it and the libraries that it needs. These are all the functions that the mixer calls.
#define LIGHTFOOT_OPENAL_FUNCTIONS(X) \
    X(alBufferData)                   \
    X(alDeleteBuffers)                \
    X(alDeleteSources)                \
    X(alDistanceModel)                \
    X(alGenBuffers)                   \
    X(alGenSources)                   \
    X(alGetSourcef)                   \
    X(alGetSourcei)                   \
    X(alSource3f)                     \
    X(alSourcePlay)                   \
    X(alSourcef)                      \
    X(alSourcei)                      \
    X(alcCloseDevice)                 \
    X(alcCreateContext)               \
    X(alcDestroyContext)              \
    X(alcLoopbackOpenDeviceSOFT)      \
    X(alcMakeContextCurrent)          \
    X(alcOpenDevice)                  \
    X(alcRenderSamplesSOFT)           \
    X(alcSetThreadContext)

struct OpenAl {
#define LIGHTFOOT_DECLARE(name) decltype(&::name) name = nullptr;
    LIGHTFOOT_OPENAL_FUNCTIONS(LIGHTFOOT_DECLARE)
#undef LIGHTFOOT_DECLARE
};

/// Loaded at the first call. Without it no sound can be made, as without its loopback device.
const OpenAl& GetOpenAl() {
    static OpenAl functions;
    static const std::string problem = [] {
        SharedLibrary library(kOpenAlLibrary);
#define LIGHTFOOT_RESOLVE(name) library.Resolve(#name, functions.name);
        LIGHTFOOT_OPENAL_FUNCTIONS(LIGHTFOOT_RESOLVE)
#undef LIGHTFOOT_RESOLVE
        return library.GetProblem();
    }();
    Require(problem.empty(), problem.c_str());
    return functions;
}

/// OpenAL refuses what is negative or not a number, and would go on with the old value.
float Limit(float value, float highest) {
    return value > 0.0f ? std::min(value, highest) : 0.0f;
}

}  // namespace

SoundDevice::SoundDevice(bool useSoundCard) {
    const OpenAl& al = GetOpenAl();
    if (useSoundCard && Open(al.alcOpenDevice(nullptr), kSoundCardAttributes)) {
        return;
    }
    if (useSoundCard) {
        Log::Warning("The sound card cannot be opened, so sounds will play unheard");
    }
    isOffline = Open(al.alcLoopbackOpenDeviceSOFT(nullptr), kOfflineAttributes);
    Require(isOffline, "OpenAL Soft cannot open its loopback device");
}

SoundDevice::~SoundDevice() {
    const OpenAl& al = GetOpenAl();
    al.alcSetThreadContext(nullptr);
    al.alcMakeContextCurrent(nullptr);
    al.alcDestroyContext(context);
    al.alcCloseDevice(device);
}

bool SoundDevice::Open(ALCdevice* opened, std::span<const int> attributes) {
    const OpenAl& al = GetOpenAl();
    if (!opened) {
        return false;
    }
    context = al.alcCreateContext(opened, attributes.data());
    if (!context) {
        al.alcCloseDevice(opened);
        return false;
    }
    device = opened;
    al.alcMakeContextCurrent(context);
    // Every call finds a context of its own thread without the library's global lock, and the main thread, which
    // alone plays sounds, asks the mixer about every playing one in each frame.
    al.alcSetThreadContext(context);
    al.alDistanceModel(AL_NONE);
    return true;
}

std::span<const float> SoundDevice::MixOffline(double seconds) {
    const OpenAl& al = GetOpenAl();
    framesOwed += seconds * kOfflineFrequency;
    const int frames = std::max(RoundToInt(framesOwed), 0);
    framesOwed -= frames;
    mix.resize(static_cast<size_t>(frames) * kOfflineChannels);
    al.alcRenderSamplesSOFT(device, mix.data(), frames);
    return mix;
}

SoundBuffer::SoundBuffer(std::span<const int16_t> samples, int channels, int frequency) {
    const OpenAl& al = GetOpenAl();
    memory.Set(samples.size_bytes());
    al.alGenBuffers(1, &id);
    al.alBufferData(id, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                    static_cast<ALsizei>(samples.size_bytes()), frequency);
}

SoundBuffer::~SoundBuffer() {
    const OpenAl& al = GetOpenAl();
    al.alDeleteBuffers(1, &id);
}

SoundVoice::SoundVoice(std::shared_ptr<SoundBuffer> samples, float startSeconds, const VoiceSettings& settings)
    : buffer(std::move(samples)) {
    const OpenAl& al = GetOpenAl();
    al.alGenSources(1, &id);
    if (id == 0) {
        Log::Warning("Too many sounds are playing, so one is left out");
        return;
    }
    al.alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer->id));
    al.alSourcei(id, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    al.alSourcef(id, AL_MAX_GAIN, kMaxGain);
    al.alSourcef(id, AL_SEC_OFFSET, startSeconds);
    Apply(settings);
    al.alSourcePlay(id);
}

SoundVoice::~SoundVoice() {
    const OpenAl& al = GetOpenAl();
    if (id != 0) {
        al.alDeleteSources(1, &id);
    }
}

void SoundVoice::Apply(const VoiceSettings& settings) {
    const OpenAl& al = GetOpenAl();
    if (id == 0) {
        return;
    }
    al.alSourcef(id, AL_GAIN, Limit(settings.gain, kMaxGain));
    al.alSourcef(id, AL_PITCH, Limit(settings.pitch, kMaxPitch));
    al.alSourcei(id, AL_LOOPING, settings.loop);
    loops = settings.loop;
    playsUntilStopped = playsUntilStopped && loops;
    // OpenAL's listener looks along -z.
    al.alSource3f(id, AL_POSITION, settings.direction.x, settings.direction.y, -settings.direction.z);
}

bool SoundVoice::IsPlaying() const {
    if (playsUntilStopped) {
        return true;
    }
    const OpenAl& al = GetOpenAl();
    ALint state = AL_STOPPED;
    if (id != 0) {
        al.alGetSourcei(id, AL_SOURCE_STATE, &state);
    }
    playsUntilStopped = loops && state == AL_PLAYING;
    return state == AL_PLAYING;
}

float SoundVoice::GetSeconds() const {
    const OpenAl& al = GetOpenAl();
    float seconds = 0.0f;
    if (id != 0) {
        al.alGetSourcef(id, AL_SEC_OFFSET, &seconds);
    }
    return seconds;
}

}  // namespace Vellum
