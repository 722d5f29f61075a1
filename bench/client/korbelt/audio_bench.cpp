#include "base/scope_exit.h"
#include "bench/support/bench.h"
#include "client/korbelt/audio/audio_manager.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "tests/support/sound_files.h"

// Both sides keep 200 sounds going for a frame. The workload is the audio manager's step over 200 playing controllers,
// half of them fading out and half following a moving transform; the floor writes 200 sources' volumes and poses.
namespace Lightfoot {
namespace {

using Korbelt::AudioItem;
using Korbelt::AudioManager;

constexpr int kSounds = 200;
/// Long enough that no fade ends while the benchmark runs.
constexpr float kLongFade = 1e6f;

void StepManager(benchmark::State& timer) {
    ManualClock clock;
    Engine::Start({.clock = &clock});
    const ScopeExit stop(Engine::Stop);
    const Handle<AudioClip> clip = AudioClip::FromFile("hum", MakeWav(std::vector<float>(4800, 0.1f)));
    const Handle<Transform> mover = GameObject::Create("Mover")->GetTransform();
    for (int sound = 0; sound < kSounds; ++sound) {
        const Handle<AudioItem> item = Object::Create<AudioItem>();
        item->playMode = AudioItem::AudioPlayMode::SequenceLoop;
        item->subItems = {{.audioClip = clip, .volume = 1, .pitch = 1, .fadeOutTime = kLongFade}};
        if (sound % 2 == 0) {
            AudioManager::Play(item, mover);
        } else {
            AudioManager::Play(item)->Stop();
        }
    }
    // Starts the sources.
    clock.Advance(std::chrono::milliseconds(16));
    Engine::Step();
    AudioManager& manager = *AudioManager::Instance();
    float x = 0.0f;
    for (auto _ : timer) {
        x += 0.01f;
        mover->SetPosition({x, 0, 0});
        manager.UpdateControllers();
    }
    if (manager.GetControllers().size() != kSounds) {
        timer.SkipWithError("a sound ended");
    }
}

void WriteSources(benchmark::State& timer) {
    ManualClock clock;
    Engine::Start({.clock = &clock});
    const ScopeExit stop(Engine::Stop);
    std::vector<Handle<AudioSource>> sources;
    for (int sound = 0; sound < kSounds; ++sound) {
        sources.push_back(GameObject::Create("Source")->AddComponent<AudioSource>());
    }
    const Handle<Transform> mover = GameObject::Create("Mover")->GetTransform();
    float x = 0.0f;
    for (auto _ : timer) {
        x += 0.01f;
        mover->SetPosition({x, 0, 0});
        for (const Handle<AudioSource>& source : sources) {
            source->volume = x;
            Transform& pose = *source->GetTransform();
            pose.SetPositionAndRotation(mover->GetPosition(), mover->GetRotation());
            pose.SetLocalScale(mover->GetLocalScale());
        }
    }
}

const Benchmark audio("library/audio", 2, StepManager, WriteSources);

}  // namespace
}  // namespace Lightfoot
