#pragma once

#include <functional>
#include <span>

#include "base/prelude.h"

namespace Vellum {

class AudioListener;
class AudioSource;

/// Owns the mixer, which is opened when the first sound plays, and keeps the playing sources up to date. Headless or
/// without a sound card it mixes at the pace of the engine's clock, so sounds still end on time. Main thread only.
class Audio {
public:
    /// Receives interleaved left and right samples at SoundDevice::kOfflineFrequency.
    using MixObserver = std::function<void(std::span<const float>)>;

    static void Start();

    /// All sources and clips must be gone.
    static void Stop();

    /// Shows the observer each frame's mix from the first sound on, unless it goes to a sound card.
    static void SetMixObserver(MixObserver observer);

private:
    friend class AudioListener;
    friend class AudioSource;

    /// For a source that begins to play. The first one opens the device.
    static void Add(AudioSource& source);
    static void Remove(AudioSource& source);
    static void Add(AudioListener& listener);
    static void Remove(AudioListener& listener);

    /// The one enabled last, or null.
    static const AudioListener* GetListener();

    static void MixElapsedTime();
    static void UpdateSources();
};

}  // namespace Vellum
