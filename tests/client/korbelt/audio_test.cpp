/*
 * Plays constant-level clips through the AudioManager and judges the result by the loudest sample
 * of each mixed frame. The fixture's observer turns every mix into a level where 1.0 is one source
 * at full volume, so fades and the number of sounds can be read from one number. Tests step in
 * fixed frames, measure time from the fixture's start, and also check what the manager, groups and
 * items count as playing. Where sources are pooled, they look at the manager's child objects
 * directly.
 */
#include "engine/audio/audio.h"
#include "client/korbelt/audio/audio_manager.h"
#include "client/korbelt/audio/audio_players.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "tests/support/engine_test.h"
#include "tests/support/sound_files.h"

namespace Lightfoot {
namespace {

using Korbelt::AudioGroup;
using Korbelt::AudioItem;
using Korbelt::AudioManager;
using Korbelt::AudioSubItem;
using Korbelt::IAudioPlayer;
using Mode = AudioItem::AudioPlayMode;

/// Every sample of the test clips, so that a frame's loudest sample is the sum of the sources' volumes times this.
constexpr float kLevel = 0.25f;
// Well below the 0.1 that a one-second fade moves in a frame, so a fade that is one frame off
// fails.
constexpr float kTolerance = 0.01f;
constexpr std::chrono::milliseconds kFrame{100};
/// A frame's mix is made as the frame begins, with the volumes of the one before, which the manager wrote for the time
/// at which that frame began: what is heard is two frames late.
constexpr float kHeardLate = 0.2f;

// Holds the levels heard so far and the helpers that build clips, items and sub-items.
class AudioManagerTest : public Vellum::EngineTest {
protected:
    AudioManagerTest() {
        // Adds one entry to levels for each mix. The lambda writes into this fixture, so it relies
        // on the fixture being alive while mixing goes on.
        Audio::SetMixObserver([this](std::span<const float> mix) {
            float loudest = 0.0f;
            for (const float sample : mix) {
                loudest = std::max(loudest, std::abs(sample));
            }
            // Dividing by the clips' sample value turns the loudest sample into a sum of volumes:
            // two sources at full volume read 2.0.
            levels.push_back(loudest / kLevel);
        });
    }

    // Builds the clip in memory as a WAV of equal samples, so the level heard does not depend on
    // the position within the clip.
    static Handle<AudioClip> MakeClip(float seconds) {
        const std::vector<float> samples(static_cast<size_t>(seconds * Vellum::kTestSoundFrequency), kLevel);
        return AudioClip::FromFile("clip", Vellum::MakeWav(samples));
    }

    // The weight is left at its default; the random-pick test sets it where it matters.
    static AudioSubItem MakeSubItem(float seconds, float fadeOut = 0.0f) {
        return {.audioClip = MakeClip(seconds), .volume = 1.0f, .pitch = 1.0f, .fadeOutTime = fadeOut};
    }

    static Handle<AudioItem> MakeItem(std::vector<AudioSubItem> subItems, Mode mode = Mode::SequencePick) {
        const Handle<AudioItem> item = Object::Create<AudioItem>();
        // The source's object takes this name while it plays, which the pool test checks.
        item->SetName("Bell");
        item->subItems = std::move(subItems);
        item->playMode = mode;
        return item;
    }

    /// The volume that the last frame's mix was heard at.
    float Heard() const { return levels.empty() ? 0.0f : levels.back(); }

    /// Steps to that time from the first play, one frame at a time.
    void StepTo(float seconds) {
        // The millisecond of slack absorbs rounding: a clock that stands a hair short of the
        // target would otherwise cost one frame too many.
        while (Time::GetRealtimeSinceStartup() - start < seconds - 0.001f) {
            Step(1, kFrame);
        }
    }

    // Looks the pool up below the manager by name and dereferences it at once, so the manager must
    // already have its pool.
    static Transform& GetPoolRoot() { return *AudioManager::Instance()->GetTransform()->Find("Audio Source Pool"); }

    std::vector<float> levels;
    // Taken as the fixture is built, so StepTo counts from the first play only if the test plays
    // before it steps.
    float start = Time::GetRealtimeSinceStartup();
};

TEST_F(AudioManagerTest, ALoopOfTwoClipsFadesEachOutAndGoesOnUntilStopped) {
    // Each clip lasts 10 s with a 2 s fade, so the fades run from 8 to 10, 18 to 20 and 28 to 30
    // s. At 29 s the loop is in its third clip, half-way through the fade; at 35 s the fourth is
    // at full level.
    const auto player = AudioManager::Play(MakeItem({MakeSubItem(10, 2), MakeSubItem(10, 2)}, Mode::SequenceLoop));
    struct Moment {
        float seconds;
        float volume;
    };
    // Each clip fades from 8 s to its end, and the next one starts with its own level.
    for (const Moment moment : {Moment{7.5f, 1.0f},
                                {9.0f, 0.5f},
                                {10.5f, 1.0f},
                                {17.5f, 1.0f},
                                {19.0f, 0.5f},
                                {20.5f, 1.0f},
                                {29.0f, 0.5f},
                                {35.0f, 1.0f}}) {
        StepTo(moment.seconds + kHeardLate);
        EXPECT_NEAR(Heard(), moment.volume, kTolerance) << moment.seconds;
    }
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    // The stop came at about 35.2 s and fades for 2 s, so all is silent by 37.5.
    StepTo(37.5f);
    EXPECT_NEAR(Heard(), 0.0f, kTolerance);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(AudioManager::Instance()->GetControllers().empty());
}

TEST_F(AudioManagerTest, AStopFadesLinearlyToSilenceAndTheSourceGoesBackToThePool) {
    const auto player = AudioManager::Play(MakeItem({MakeSubItem(10, 1)}));
    StepTo(1.0f);
    player->Stop();
    std::vector<float> fade;
    // Twelve frames cover the ten of the one-second fade and the two by which the mix is heard
    // late.
    for (int frame = 0; frame < 12; ++frame) {
        Step(1, kFrame);
        fade.push_back(Heard());
    }
    // The first two entries still belong to the late mix. Entry 2 should be 0.9, entry 5 is 0.6
    // and entry 9 is 0.2.
    for (int frame = 2; frame < 10; ++frame) {
        EXPECT_NEAR(fade[frame], 1.0f - 0.1f * static_cast<float>(frame - 1), kTolerance) << frame;
    }
    EXPECT_NEAR(fade.back(), 0.0f, kTolerance);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(AudioManager::Instance()->GetControllers().empty());
    ASSERT_EQ(GetPoolRoot().GetChildCount(), 1);
    const GameObject& freed = *GetPoolRoot().GetChild(0)->GetGameObject();
    EXPECT_EQ(freed.GetName(), "Free Audio Source");
    EXPECT_FALSE(freed.IsActiveSelf());

    // The next play takes the same source again.
    const Handle<AudioSource> source = freed.GetComponent<AudioSource>();
    AudioManager::Play(MakeItem({MakeSubItem(1)}));
    EXPECT_EQ(GetPoolRoot().GetChildCount(), 0);
    EXPECT_EQ(source->GetTransform()->GetParent(), AudioManager::Instance()->GetTransform());
    EXPECT_EQ(source->GetGameObject()->GetName(), "Bell");
}

TEST_F(AudioManagerTest, AFullGroupStopsTheSoundWithLeastTimeLeftOrRefuses) {
    for (const auto mode : {AudioGroup::EliminationMode::StopByLeftTime, AudioGroup::EliminationMode::SkipCurrent}) {
        const Handle<AudioGroup> group = Object::Create<AudioGroup>();
        group->eliminationMode = mode;
        group->maxCount = 2;
        std::vector<std::shared_ptr<IAudioPlayer>> players;
        // When the 4 s sound asks to play, the first has about 4.8 s left and the second about
        // 2.8, so StopByLeftTime ends the second, while SkipCurrent refuses the third.
        for (const float seconds : {5.0f, 3.0f, 4.0f}) {
            const Handle<AudioItem> item = MakeItem({MakeSubItem(seconds)});
            item->audioGroup = group;
            players.push_back(AudioManager::Play(item));
            Step(1, kFrame);
        }
        const bool eliminates = mode == AudioGroup::EliminationMode::StopByLeftTime;
        EXPECT_TRUE(players[0]->IsPlaying());
        EXPECT_EQ(players[1]->IsPlaying(), !eliminates);
        EXPECT_EQ(players[2]->IsPlaying(), eliminates);
        // Either way two sounds are left at full volume.
        EXPECT_NEAR(Heard(), 2.0f, kTolerance);
        // Clears this mode's sounds, which would otherwise add to the level measured for the next
        // mode.
        AudioManager::StopAll();
        Step(2, kFrame);
        EXPECT_EQ(group->GetPlayingCount(), 0);
    }
}

TEST_F(AudioManagerTest, AnItemAtItsLimitRefusesUntilOneHasFinished) {
    const Handle<AudioItem> item = MakeItem({MakeSubItem(1), MakeSubItem(3)});
    item->maxCount = 2;
    const auto first = AudioManager::Play(item);
    // The sequence moves on, so this play takes the 3 s clip and outlasts the first.
    AudioManager::Play(item);
    const auto refused = AudioManager::Play(item);
    // A refused play still returns a player that can be asked, just one that is not playing.
    EXPECT_FALSE(refused->IsPlaying());
    EXPECT_EQ(item->GetPlayingCount(), 2);
    // Past the 1 s clip but not the 3 s one, so exactly one place has become free.
    StepTo(1.5f);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(item->GetPlayingCount(), 1);
    EXPECT_TRUE(AudioManager::Play(item)->IsPlaying());

    // A pick that gives nothing counts nothing, so it cannot use the limit up.
    item->Reset();
    item->playMode = Mode::ShuffleLoop;
    // Three tries are one more than the maxCount set above, so a try counted by mistake would
    // show.
    for (int play = 0; play < 3; ++play) {
        EXPECT_FALSE(AudioManager::Play(item)->IsPlaying());
    }
    EXPECT_EQ(item->GetPlayingCount(), 0);
    item->playMode = Mode::SequencePick;
    EXPECT_TRUE(AudioManager::Play(item)->IsPlaying());
}

TEST_F(AudioManagerTest, PicksFollowTheModeAndShareOnePosition) {
    const Handle<AudioItem> item = MakeItem({MakeSubItem(1), MakeSubItem(2), MakeSubItem(3)});
    // The items are played straight against a pool, without the manager.
    const auto pool = std::make_shared<Korbelt::AudioSourcePool>(nullptr, nullptr);
    std::vector<float> lengths;
    for (int play = 0; play < 4; ++play) {
        // A player that has just begun has its whole clip left, so LeftTime tells which sub-item
        // was picked.
        lengths.push_back(item->Play(pool)->LeftTime());
    }
    EXPECT_THAT(lengths, testing::ElementsAre(1.0f, 2.0f, 3.0f, 1.0f));

    item->playMode = Mode::RandomPick;
    // Weights 1 and 3 make the third clip three picks in four, 300 of 400. The second keeps its
    // default weight and must not come up. The allowance of 40 is more than four standard
    // deviations of about 8.7, so chance rarely fails it.
    item->subItems[0].weight = 1;
    item->subItems[2].weight = 3;
    std::map<float, int> picks;
    for (int play = 0; play < 400; ++play) {
        ++picks[item->Play(pool)->LeftTime()];
    }
    EXPECT_EQ(picks.count(2.0f), 0);
    EXPECT_NEAR(picks[3.0f], 300, 40);
}

TEST_F(AudioManagerTest, ASoundFollowsItsTransformAndFireAndForgetChangesNothing) {
    const Handle<Transform> mover = GameObject::Create("Mover")->GetTransform();
    const auto player = AudioManager::Play(MakeItem({MakeSubItem(3)}), mover);
    // Moved after the play began, so the source must follow the transform and not just start at
    // its place.
    mover->SetPosition({4, 5, 6});
    Step(1, kFrame);
    const Handle<AudioSource> source =
        AudioManager::Instance()->GetTransform()->GetChild(1)->GetGameObject()->GetComponent<AudioSource>();
    EXPECT_EQ(source->GetTransform()->GetPosition(), (Vector3{4, 5, 6}));

    // None of the three forms may add a controller, whether given an item or only the name of one;
    // the single controller counted below is that of the Play above.
    AudioManager::PlayAndForget(MakeItem({MakeSubItem(3)}));
    AudioManager::PlayAndForget("sounds", "bell");
    AudioManager::PlayAndForget(AssetID{"sounds", "bell"}, mover);
    EXPECT_EQ(AudioManager::Instance()->GetControllers().size(), 1);
}

}  // namespace
}  // namespace Lightfoot
