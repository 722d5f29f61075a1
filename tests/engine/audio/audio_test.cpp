/*
 * Plays short tones through an AudioSource and compares the mix that comes out with the samples
 * that went in. The fixture's observer splits the interleaved mix into left and right as engine
 * time advances, so a test starts a sound, advances time and then reads the two vectors or asks
 * the source for its state. Listen empties both vectors first, which ties them to one stretch of
 * time. Clips are built in memory as WAV or MP3 bytes, and bytes that hold no sound must be
 * refused with a logged error.
 */
#include "engine/audio/audio.h"

#include <gmock/gmock.h>

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/sound_files.h"

namespace Vellum {
namespace {

using testing::FloatNear;
using testing::Pointwise;

constexpr float kSampleTolerance = 2e-4f;
constexpr float kTonePeak = 0.5f;

std::vector<float> Scaled(std::vector<float> samples, float factor) {
    for (float& sample : samples) {
        sample *= factor;
    }
    return samples;
}

class AudioTest : public EngineTest {
protected:
    struct Peaks {
        float left = 0.0f;
        float right = 0.0f;
    };

    // Runs after the default member initialisers, so the tone and the source already exist here.
    // The mix interleaves left and right samples, hence the step of two.
    AudioTest() {
        Audio::SetMixObserver([this](std::span<const float> mix) {
            for (size_t i = 0; i < mix.size(); i += 2) {
                left.push_back(mix[i]);
                right.push_back(mix[i + 1]);
            }
        });
        source->SetClip(AudioClip::FromFile("tone", MakeWav(tone)));
    }

    void Listen(std::chrono::nanoseconds duration) {
        left.clear();
        right.clear();
        Advance(duration);
    }

    /// Lets changes take hold first.
    Peaks ListenForPeaks() {
        // One call uses up 80 ms of play: two frames of 20 ms, then 40 ms that are recorded. The
        // recording also gives std::ranges::max the non-empty range it needs.
        Step(2);
        Listen(40ms);
        return {std::ranges::max(left), std::ranges::max(right)};
    }

    std::vector<float> tone = MakeTone(0.2f);
    std::vector<float> left;
    std::vector<float> right;
    Handle<AudioSource> source = GameObject::Create("Bell")->AddComponent<AudioSource>();
};

TEST_F(AudioTest, MixEqualsTheSourceTimesItsVolume) {
    source->outputAudioMixerGroup = Object::Create<AudioMixerGroup>();
    // The loudest case, 1.5 times a peak of 0.5, reaches 0.75 and so stays below full scale.
    for (const auto& [volume, groupVolume] : {std::pair(1.0f, 1.0f), {0.25f, 1.0f}, {1.5f, 1.0f}, {0.5f, 0.5f}}) {
        source->volume = volume;
        source->outputAudioMixerGroup->volume = groupVolume;
        source->Play();
        Listen(200ms);
        // Pointwise compares lengths too, so 200 ms of mix must hold exactly as many frames as the
        // 0.2 s tone has samples.
        EXPECT_THAT(left, Pointwise(FloatNear(kSampleTolerance), Scaled(tone, volume * groupVolume))) << volume;
        EXPECT_EQ(left, right);
    }
}

TEST_F(AudioTest, StereoKeepsItsSides) {
    std::vector<float> stereo;
    for (const float sample : tone) {
        // Sides that differ in size and sign show up swapped or averaged channels.
        stereo.insert(stereo.end(), {sample, -sample / 2});
    }
    source->SetClip(AudioClip::FromFile("stereo", MakeWav(stereo, 2)));
    source->Play();
    Listen(200ms);

    EXPECT_EQ(source->GetClip()->GetChannels(), 2);
    EXPECT_THAT(left, Pointwise(FloatNear(kSampleTolerance), tone));
    EXPECT_THAT(right, Pointwise(FloatNear(kSampleTolerance), Scaled(tone, -0.5f)));
}

TEST_F(AudioTest, PlaysMp3) {
    // Nothing in the name tells the format, so it has to come from the bytes. MP3 is lossy and
    // made of whole frames, which is why length and peak are compared loosely.
    source->SetClip(AudioClip::FromFile("no suffix", MakeMp3(MakeTone(0.5f))));
    EXPECT_NEAR(source->GetClip()->GetLength(), 0.5f, 0.06f);
    source->Play();
    EXPECT_NEAR(ListenForPeaks().left, kTonePeak, 0.05f);
}

TEST_F(AudioTest, EndsOnTimeWhateverTheTimeScale) {
    struct Case {
        float pitch;
        float startAt;
        float delay;
        std::chrono::milliseconds end;
    };
    // Sound has to run on while scaled game time stands still.
    Time::SetTimeScale(0.0f);
    // The end is the delay plus what is left of the 0.2 s tone, divided by the pitch. In the last
    // case the sound starts at 300 ms, the first frame after its 290 ms delay, and the remaining
    // 0.1 s ends it at 400 ms.
    for (const Case& sound : {Case{1, 0, 0, 200ms}, {2, 0, 0, 100ms}, {1, 0.12f, 0, 80ms}, {1, 0.1f, 0.29f, 400ms}}) {
        SCOPED_TRACE(sound.end.count());
        source->pitch = sound.pitch;
        source->SetTime(sound.startAt);
        source->PlayDelayed(sound.delay);
        EXPECT_NEAR(source->GetTime(), sound.startAt, 1e-3f);

        Advance(sound.end - kFrameTime);
        EXPECT_TRUE(source->IsPlaying());
        // One frame before the end, 20 ms times the pitch is still to come: at pitch 2 the
        // position is 0.16 s.
        EXPECT_NEAR(source->GetTime(), 0.2f - 0.02f * sound.pitch, 1e-3f);
        Step(2);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(source->GetTime(), 0.0f);
    }
}

TEST_F(AudioTest, DelayedStartIsSilentButPlaying) {
    source->PlayDelayed(0.09f);
    EXPECT_TRUE(source->IsPlaying());
    // The first call covers 0 to 80 ms, before the 90 ms delay is over; the second records 120 to
    // 160 ms, inside the tone.
    EXPECT_EQ(ListenForPeaks().left, 0.0f);
    EXPECT_NEAR(ListenForPeaks().left, kTonePeak, 0.01f);
}

TEST_F(AudioTest, LoopsUntilItIsSwitchedOffOrLosesItsClip) {
    source->loop = true;
    source->Play();
    Advance(1s);
    // A loop under way must outlast the unloading of its clip's data.
    source->GetClip()->UnloadAudioData();
    source->volume = 0.5f;
    EXPECT_NEAR(ListenForPeaks().left, kTonePeak / 2, 0.01f);

    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(ListenForPeaks().left, 0.0f, kSampleTolerance);

    source->GetGameObject()->SetActive(true);
    EXPECT_TRUE(source->IsPlaying()) << "plays on awake";
    Object::DestroyImmediate(source->GetClip());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(ListenForPeaks().left, 0.0f, kSampleTolerance);
}

TEST_F(AudioTest, EndsWithItsClipOnceItStopsLooping) {
    source->loop = true;
    source->Play();
    Advance(500ms);
    ASSERT_TRUE(source->IsPlaying());

    // After 500 ms the loop is halfway through its third pass, so 100 ms of it remain.
    source->loop = false;
    Advance(300ms);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ALoopHeardPlayingEndsWhicheverWayItIsStopped) {
    const Handle<AudioClip> clip = source->GetClip();
    const Handle<AudioClip> other = AudioClip::FromFile("other", MakeWav(tone));
    // As a pool frees a source: no clip, put away, and taken out again for the next sound.
    const auto putAway = [&] {
        source->playOnAwake = false;
        source->SetClip(nullptr);
        source->GetGameObject()->SetActive(false);
        source->GetGameObject()->SetActive(true);
    };
    // Destroying the source has to come last, because each round reuses the source that the round
    // before left behind.
    const std::pair<std::string_view, std::function<void()>> endings[] = {
        {"stopped", [&] { source->Stop(); }},
        {"given another clip", [&] { source->SetClip(other); }},
        {"put away in a pool", putAway},
        {"destroyed", [&] { Object::DestroyImmediate(source); }},
    };
    for (const auto& [way, end] : endings) {
        source->SetClip(clip);
        source->loop = true;
        source->Play();
        Advance(500ms);
        ASSERT_TRUE(source->IsPlaying()) << way;

        end();
        // The handle of a destroyed source tests false, and then the source must not be asked.
        EXPECT_TRUE(!source || !source->IsPlaying()) << way;
        EXPECT_NEAR(ListenForPeaks().left, 0.0f, kSampleTolerance) << way;
    }
}

TEST_F(AudioTest, ARewoundLoopStillEndsOnceItStopsLooping) {
    source->loop = true;
    source->Play();
    Advance(500ms);
    ASSERT_TRUE(source->IsPlaying());

    source->SetTime(0.05f);
    Advance(500ms);
    EXPECT_TRUE(source->IsPlaying()) << "it goes on looping from there";
    // From 0.05 s, 500 ms of looping lead to 0.15 s within a pass, so 50 ms are left when looping
    // is switched off.
    source->loop = false;
    Advance(300ms);
    EXPECT_FALSE(source->IsPlaying());

    // The source taken up again for one playing of its clip.
    source->Play();
    Advance(300ms);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, SoundInSpaceComesFromItsSideAndFadesWithDistance) {
    const Handle<Transform> ears = GameObject::Create("Ears")->AddComponent<AudioListener>()->GetTransform();
    source->GetTransform()->SetPosition({2, 0, 0});
    source->loop = true;
    source->spatialBlend = 1.0f;
    source->Play();
    const Peaks near = ListenForPeaks();
    EXPECT_GT(near.right, near.left * 4);

    // Turned round and 4 units away instead of 2, the listener has the bell on its left at half
    // the loudness.
    ears->SetPositionAndRotation({-2, 0, 0}, Quaternion::Euler(0, 180, 0));
    EXPECT_NEAR(ListenForPeaks().left, near.right / 2, 0.01f);

    ears->SetPosition({-1000, 0, 0});
    // About 1000 units away the spatial part is next to nothing, which leaves the unspatial
    // quarter: 0.5 / 4 = 0.125.
    source->spatialBlend = 0.75f;
    EXPECT_NEAR(ListenForPeaks().right, kTonePeak / 4, 0.01f);
}

TEST_F(AudioTest, RefusesWhatIsNotASound) {
    const Bytes wav = MakeWav(tone);
    // In turn: no bytes, plain text, a WAV cut off inside its header, a WAV without samples, and
    // text that begins with the ID3 mark many MP3 files start with.
    for (const Bytes& file : {Bytes(), ToBytes("<html>Not found</html>"), ToBytes(ByteSpan(wav).first(30)), MakeWav({}),
                              ToBytes("ID3 and nothing that a decoder knows")}) {
        LogCapture log;
        EXPECT_FALSE(AudioClip::FromFile("gong", file));
        EXPECT_THAT(log.GetErrors(), testing::ElementsAre(testing::HasSubstr("'gong' cannot be read")));
    }
}

TEST_F(AudioTest, FileCutShortPlaysWhatItHas) {
    for (Bytes file : {MakeWav(MakeTone(1.0f)), MakeMp3(MakeTone(1.0f))}) {
        file.resize(file.size() / 2);
        source->SetClip(AudioClip::FromFile("half", file));
        source->Play();
        EXPECT_GT(ListenForPeaks().left, 0.4f);
        // Half the file lasts about 0.5 s and 680 ms will have passed, so a source that went by
        // the full second would still be playing.
        Advance(600ms);
        EXPECT_FALSE(source->IsPlaying());
    }
}

}  // namespace
}  // namespace Vellum
