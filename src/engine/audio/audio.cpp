/*
 * Keeps the sound device and the lists of running sources and enabled listeners, which enter and
 * leave the lists themselves. When no sound card does the mixing, the time that has passed is
 * mixed as a frame begins; after the late updates the sources are refreshed.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/window.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"

namespace Vellum {
namespace {

/// A long stall is mixed in pieces, so that it needs no more memory than a short one.
constexpr double kLongestMixSeconds = 1.0;

struct State {
    std::unique_ptr<SoundDevice> device;
    Audio::MixObserver observer;
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
};

State state;

}  // namespace

void Audio::Start() {
    ClassRegistry::Register<AudioClip, AudioMixerGroup, AudioListener, AudioSource>();
    FrameLoop::Add(FramePhase::Begin, MixElapsedTime);
    FrameLoop::Add(FramePhase::AfterLateUpdate, UpdateSources);
}

void Audio::Stop() {
    // This closes the device and its OpenAL context, which the destructors of voices and buffers
    // still need.
    state = {};
}

void Audio::SetMixObserver(MixObserver observer) {
    state.observer = std::move(observer);
}

void Audio::Add(AudioSource& source) {
    if (!state.device) {
        state.device = std::make_unique<SoundDevice>(!Window::IsHeadless());
    }
    state.sources.push_back(&source);
}

void Audio::Remove(AudioSource& source) {
    std::erase(state.sources, &source);
}

void Audio::Add(AudioListener& listener) {
    state.listeners.push_back(&listener);
}

void Audio::Remove(AudioListener& listener) {
    std::erase(state.listeners, &listener);
}

const AudioListener* Audio::GetListener() {
    // When the newest listener is disabled, the one enabled before it takes over.
    return state.listeners.empty() ? nullptr : state.listeners.back();
}

void Audio::MixElapsedTime() {
    // A sound card sets its own pace. Offline, a mix with neither a source nor an observer would
    // go unnoticed.
    if (!state.device || !state.device->IsOffline() || (state.sources.empty() && !state.observer)) {
        return;
    }
    // A stall of 2.5 seconds is mixed as 1.0, 1.0 and 0.5, and the observer is called for each
    // piece.
    for (double left = Time::GetUnscaledDeltaTime(); left > 0.0; left -= kLongestMixSeconds) {
        const std::span<const float> mix = state.device->MixOffline(std::min(left, kLongestMixSeconds));
        if (state.observer) {
            state.observer(mix);
        }
    }
}

void Audio::UpdateSources() {
    // Backwards, because a source that has ended takes itself off the list.
    for (size_t i = state.sources.size(); i-- > 0;) {
        state.sources[i]->Refresh();
    }
}

}  // namespace Vellum
