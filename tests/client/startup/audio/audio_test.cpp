/*
 * Plays short tones through the client's audio code and judges them by the loudest sample that
 * reaches the mixer. The first tests go through the scripts, with sounds downloaded from the local
 * server, and wait for the end callback. The last two switch to a mini game host and act as that
 * host themselves, creating audio objects and reporting their ends by hand.
 */
#include <cmath>

#include "base/digest.h"

#include "client/host/webgl_channel_agent.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/startup/audio/audio_back_ends.h"
#include "client/startup/audio/clip_pool_audio.h"
#include "client/startup/audio/webgl_web_audio.h"
#include "engine/audio/audio.h"
#include "tests/support/client_test.h"
#include "tests/support/sound_files.h"

namespace Lightfoot {
namespace {

// Tests take a peak above half of this, 0.25, as proof that a tone was heard.
constexpr float kToneSwing = 0.5f;

class GameAudioTest : public ClientTest {
protected:
    void StartWithSounds() {
        const std::string tone(AsText(MakeWav(MakeTone(0.2f))));
        StartClient({{"audio/gong.wav", tone},
                     {"audio/bell.wav", tone},
                     {"audio/audio.json", R"({"mixers": [{"name": "quiet", "volume": -0.25}],
                                              "clips": [{"path": "audio/bell", "mixerGroup": "quiet"}]})"}});
        Listen();
    }

    // Has to be called again after the client is stopped and booted, as the first test does.
    void Listen() {
        Audio::SetMixObserver([this](std::span<const float> samples) {
            for (const float sample : samples) {
                peak = std::max(peak, std::abs(sample));
            }
        });
    }

    const WebGLWXAudioSetting& ReadSetting() {
        return *LoadBundle("misc/bundle")->LoadAsset<WebGLWXAudioSetting>("wxaudiosetting.asset");
    }

    // The peak covers everything mixed until the end callback, so no other sound may be playing
    // meanwhile.
    float PlayAndMeasure(std::string_view path) {
        peak = 0;
        Run(Format("ended = false WebGLWebAudio.PlayAudioClip('{0}', false, function() ended = true end)", path));
        StepUntilLua("ended");
        return peak;
    }

    float peak = 0;
};

TEST_F(GameAudioTest, ASoundIsDownloadedHeardAtItsVolumeAndKeptForTheNextStart) {
    StartWithSounds();
    const float full = PlayAndMeasure("audio/gong");
    EXPECT_GT(full, kToneSwing / 2);
    Run("WebGLWebAudio.SetVolume(0.5, false)");
    // The mixer's -0.25 is added to the volume: 0.5 - 0.25 = 0.25. Both files hold the same tone,
    // so the ratio comes from the volumes alone.
    EXPECT_NEAR(PlayAndMeasure("audio/bell") / full, 0.25f, 0.02f);
    Run("WebGLWebAudio.SetVolume(1, false)");

    StopClient();
    // With the files gone from the server, the gong can come only from what the first start kept.
    std::filesystem::remove_all(cooked.GetPath() / "server/Assets");
    ASSERT_TRUE(Boot());
    Listen();
    EXPECT_NEAR(PlayAndMeasure("audio/gong"), full, 0.02f);
}

TEST_F(GameAudioTest, ASoundThatCannotBeFetchedEndsWithAnError) {
    StartWithSounds();
    std::filesystem::remove_all(cooked.GetPath() / "server/Assets");
    // A path missing from the settings gives nil at once. A known one gives an item whose callback
    // reports the failure later, after the global it reads has been assigned, and even though the
    // sound loops.
    Run(R"(assert(WebGLWebAudio.PlayAudioClip('audio/unknown', false) == nil)
           item = WebGLWebAudio.PlayAudioClip('audio/gong', true, function() failed = item:IsPlayError() end))");
    StepUntilLua("failed ~= nil");
    EXPECT_TRUE(Eval<bool>("failed"));
    EXPECT_EQ(peak, 0);
    Run("WebGLWebAudio.StopAudioClip(item)");
}

TEST_F(GameAudioTest, ASoundWhosePathLeadsOutOfTheCacheIsPlayedButNotKept) {
    StartWithSounds();
    const Bytes tone = MakeWav(MakeTone(0.2f));
    const std::string md5 = Md5Hex(tone);
    // The server reaches the file through the folder that the path climbs out of.
    cooked.Write(Format("server/gong_{0}.wav", md5), ByteSpan(tone));
    const auto setting = SettingsAsset::CreateInstance<WebGLWXAudioSetting>();
    setting->audioList = ReadSetting().audioList;
    setting->audioList.push_back({.path = "x/../../gong", .md5 = md5, .ext = ".wav", .size = CountOf(tone)});
    WebGLWebAudio::SetAudioSetting(*setting);

    constexpr std::string_view kOtherFile = "a file of the player's";
    // This is where the climbing path would lead from the cache. A sound kept there would replace
    // the file, and its size would change.
    const Path escaped = data.Write(Format("gong_{0}.wav", md5), kOtherFile);
    EXPECT_GT(PlayAndMeasure("x/../../gong"), kToneSwing / 2);
    EXPECT_EQ(std::filesystem::file_size(escaped), kOtherFile.size());
}

TEST_F(GameAudioTest, AnEndCallbackMayStartAndStopSounds) {
    StartWithSounds();
    Run(R"(ends = ''
           local function play(name, isLoop, after)
               return WebGLWebAudio.PlayAudioClip('audio/gong', isLoop, function()
                   ends = ends .. name
                   if after then after() end
               end)
           end
           local first, second = play('a', true), play('b', true)
           play('c', false, function()
               WebGLWebAudio.StopAudioClip(first)
               WebGLWebAudio.StopAudioClip(second)
               play('d', false)
           end))");
    // The looping a and b end only because the callback of c stops them, and stopping a sound runs
    // its own callback. The sound d starts last and plays out, hence "cabd".
    StepUntilLua("#ends >= 4");
    EXPECT_EQ(Eval<std::string>("ends"), "cabd");
}

TEST_F(GameAudioTest, MutedMusicStartsWhenTheVolumeIsRaised) {
    StartWithSounds();
    // Music begun at volume 0 must be remembered, or raising the volume would have nothing to
    // start.
    Run("WebGLWebAudio.SetVolume(0, true) WebGLWebAudio.PlayBgm('audio/gong')");
    Advance(std::chrono::seconds(1));
    EXPECT_EQ(peak, 0);
    Run("WebGLWebAudio.SetVolume(1, true)");
    StepUntil([&] { return peak > kToneSwing / 2; });
}

TEST_F(GameAudioTest, AMiniGameHostReusesItsIdleAudioObjectsAndDropsThemLater) {
    StartWithSounds();
    WebGLChannelAgent::GetPlatSetting().platType = WebGLPlatType::Weixin;
    AudioBackEnds::SetAudioSetting(ReadSetting());
    int ends = 0;
    const Ref<IAudioHandler> played = WebGLBridge::PlayAudioClip("audio/gong", false, [&] { ++ends; });
    // The host's part: it takes the next waiting request and makes the audio object for it, which
    // is the very handler that the caller was given.
    ClipPoolAudio::ClipItem* clip = WebGLWXAudio.CreateNextClip();
    ASSERT_EQ(clip, played.Get());
    WebGLWXAudio.OnClipEnded(*clip, 2);
    EXPECT_EQ(ends, 1);

    WebGLBridge::PlayAudioClip("audio/gong", false, nullptr);
    // No request waits, because the second play took the idle object, so the total stays at 1.
    EXPECT_EQ(WebGLWXAudio.CreateNextClip(), nullptr);
    EXPECT_EQ(WebGLWXAudio.totalAudioClipCount, 1);
    WebGLWXAudio.OnClipEnded(*clip, 2);
    Advance(std::chrono::seconds(10));
    EXPECT_EQ(WebGLWXAudio.totalAudioClipCount, 0);
    // The second play had no callback, and the reused object must not call that of the first
    // again.
    EXPECT_EQ(ends, 1);
}

TEST_F(GameAudioTest, AMiniGameHostsAudioObjectsGoWithARestartWithoutAnAlarm) {
    StartWithSounds();
    WebGLChannelAgent::GetPlatSetting().platType = WebGLPlatType::Weixin;
    AudioBackEnds::SetAudioSetting(ReadSetting());
    // One sound idles, one plays, and the host has yet to make one.
    WebGLBridge::PlayAudioClip("audio/gong", false, nullptr);
    // Ending the gong leaves its object idle. The bell still needs a new one, as the assertion
    // below shows.
    WebGLWXAudio.OnClipEnded(*WebGLWXAudio.CreateNextClip(), 60);
    WebGLBridge::PlayAudioClip("audio/bell", false, nullptr);
    ASSERT_TRUE(WebGLWXAudio.CreateNextClip());
    WebGLBridge::PlayAudioClip("audio/bell", false, nullptr);

    // Made only now, so that it counts the lines of the restart alone.
    LogCapture heard;
    ASSERT_TRUE(RestartClient());
    EXPECT_EQ(WebGLWXAudio.totalAudioClipCount, 0);
    EXPECT_EQ(WebGLWXAudio.minWarmingTotalAudioClipCount, -1);
    EXPECT_EQ(heard.Count("[WebGLWxAudio]"), 0);
}

}  // namespace
}  // namespace Lightfoot
