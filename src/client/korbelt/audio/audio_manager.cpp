/*
 * Turns a request to play an audio item into a running controller and drives it until it falls
 * silent. The static Play forms meet in PlayAt, which asks the item for a controller on the shared
 * pool, places it, starts it and appends it to the manager's list. UpdateControllers walks that
 * list once a frame. Stopping leaves a controller on the list, and a later walk finishes it and so
 * returns its source.
 */
#include "client/korbelt/audio/audio_manager.h"

#include "base/log.h"
#include "client/korbelt/audio/audio_players.h"
#include "engine/scene/game_object.h"

namespace Lightfoot::Korbelt {

constexpr std::string_view kPoolName = "Audio Source Pool";

void AudioManager::Awake() {
    if (sourcePool) {
        Log::Error("AudioManager: the source pool is made twice");
    }
    const Handle<GameObject> poolObject = GameObject::Create(kPoolName);
    poolObject->GetTransform()->SetParent(GetTransform(), false);
    // Controllers take a share of the pool, so it lives on while one of them still has a source to
    // give back.
    sourcePool = std::make_shared<AudioSourcePool>(GetTransform(), poolObject->GetTransform());
}

void AudioManager::OnDestroy() {
    StopAllControllers();
}

template <class Place>
std::shared_ptr<IAudioPlayer> AudioManager::PlayAt(const Handle<AudioItem>& item, const Place& place) {
    if (!item) {
        Log::Error("AudioManager: no audio item to play");
        return AudioDummyController::Default();
    }
    const Handle<AudioManager> manager = Instance();
    if (!manager) {
        return AudioDummyController::Default();
    }
    AudioController controller = item->Play(manager->sourcePool);
    if constexpr (std::is_same_v<Place, Vector3>) {
        controller->SetPosition(place);
    } else {
        controller->SetTransform(place);
    }
    controller->Play();
    manager->controllers.push_back(controller);
    return controller;
}

std::shared_ptr<IAudioPlayer> AudioManager::Play(const Handle<AudioItem>& item) {
    return PlayAt(item, Vector3{});
}

std::shared_ptr<IAudioPlayer> AudioManager::Play(const Handle<AudioItem>& item, Vector3 position) {
    return PlayAt(item, position);
}

std::shared_ptr<IAudioPlayer> AudioManager::Play(const Handle<AudioItem>& item, const Handle<Transform>& transform) {
    return PlayAt(item, transform);
}

void AudioManager::PlayAndForget(const Handle<AudioItem>&) {}

void AudioManager::PlayAndForget(const Handle<AudioItem>&, Vector3) {}

void AudioManager::PlayAndForget(std::string_view bundleName, std::string_view assetName) {
    [[maybe_unused]] const AssetID assetId{std::string(bundleName), std::string(assetName)};
}

void AudioManager::PlayAndForget(const AssetID&) {}

void AudioManager::PlayAndForget(std::string_view bundleName, std::string_view assetName, const Handle<Transform>&) {
    [[maybe_unused]] const AssetID assetId{std::string(bundleName), std::string(assetName)};
}

void AudioManager::PlayAndForget(const AssetID&, const Handle<Transform>&) {}

void AudioManager::StopAll() {
    // Instance would make the manager at its first use, so this test keeps a mere stop from
    // creating one.
    if (InstanceExisted()) {
        Instance()->StopAllControllers();
    }
}

void AudioManager::StopAllControllers() {
    // A stop may reach a script that plays again, so the walk goes by index.
    for (size_t index = 0; index < controllers.size(); ++index) {
        // The copy keeps the controller alive through Stop, since a play appended meanwhile may
        // move the vector's storage.
        const AudioController controller = controllers[index];
        controller->Stop();
    }
}

void AudioManager::UpdateControllers() {
    // Finishing gives the source back and lowers counts, which may end a script's wait that plays anew: the new ones
    // are appended and looked at in the next frame.
    const size_t count = controllers.size();
    // Slots below kept hold the survivors in their old order. With three controllers whose middle
    // one is silent, the third moves to slot 1 and kept ends at 2. A play appended at slot 3
    // meanwhile slides to slot 2, as the erase ends at count and not at the vector's end.
    size_t kept = 0;
    for (size_t index = 0; index < count; ++index) {
        // Moved, not copied: a copy would count each controller up and down again in every frame.
        AudioController controller = std::move(controllers[index]);
        if (controller->IsPlaying()) {
            controller->Update();
            controllers[kept++] = std::move(controller);
        } else {
            controller->FinshAudio();
        }
    }
    controllers.erase(controllers.begin() + static_cast<std::ptrdiff_t>(kept),
                      controllers.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace Lightfoot::Korbelt
