#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "client/korbelt/audio/audio_item.h"
#include "client/shell/objects/asset_id.h"
#include "client/shell/pools/singleton.h"

namespace Lightfoot::Korbelt {

class AudioSourcePool;

/// Plays audio items for the engine side and keeps their controllers alive: each frame it updates those that still
/// sound and finishes the others, which gives their sources back to its pool. The sources in use hang under its own
/// object, the free ones under its child "Audio Source Pool". It is made at its first use and survives scene loads.
/// Main thread only.
class AudioManager final : public VellumSingleton<AudioManager> {
    VELLUM_CLASS(AudioManager, Behaviour)
public:
    /// The dummy when the item is missing or refuses.
    static std::shared_ptr<IAudioPlayer> Play(const Handle<AudioItem>& item);
    static std::shared_ptr<IAudioPlayer> Play(const Handle<AudioItem>& item, Vector3 position);
    /// The sound follows the transform while it plays.
    static std::shared_ptr<IAudioPlayer> Play(const Handle<AudioItem>& item, const Handle<Transform>& transform);

    // Playing without keeping the player has no behaviour yet: these take their arguments and do nothing.
    static void PlayAndForget(const Handle<AudioItem>& item);
    static void PlayAndForget(const Handle<AudioItem>& item, Vector3 position);
    static void PlayAndForget(std::string_view bundleName, std::string_view assetName);
    static void PlayAndForget(const AssetID& assetId);
    static void PlayAndForget(std::string_view bundleName, std::string_view assetName,
                              const Handle<Transform>& transform);
    static void PlayAndForget(const AssetID& assetId, const Handle<Transform>& transform);

    static void StopAll();

    /// Stops each, in the order of their plays. Those with a fade-out fade, and the frame finishes them once silent.
    void StopAllControllers();

    /// The frame's step: updates those that still sound, and finishes the others.
    void UpdateControllers();

    const std::vector<AudioController>& GetControllers() const { return controllers; }

private:
    template <class Place>
    static std::shared_ptr<IAudioPlayer> PlayAt(const Handle<AudioItem>& item, const Place& place);

    void Awake() override;
    void Update() override { UpdateControllers(); }
    void OnDestroy() override;

    std::shared_ptr<AudioSourcePool> sourcePool;
    std::vector<AudioController> controllers;
};

}  // namespace Lightfoot::Korbelt
