/*
 * Cooks a sound and a template that refers to it, then checks that the loaded template plays the
 * clip for its 0.2 s, and that the cooker turns away bytes that are no sound.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "tests/support/cooked_content.h"
#include "tests/support/engine_test.h"
#include "tests/support/sound_files.h"

namespace Vellum {
namespace {

using CookedAudioTest = EngineTest;

TEST_F(CookedAudioTest, TemplatePlaysItsClipWhenItComesToLife) {
    const Handle<AssetBundle> bundle = CookAndOpen({
        {"gong.wav", std::string(AsText(MakeWav(MakeTone(0.2f))))},
        {"gong.prefab", R"({"components": [{"class": "AudioSource", "clip": {"$asset": "gong.wav"}}]})"},
    });
    // Nothing calls Play: instantiating the template has to start the source. It is still playing
    // at 180 ms and has ended by 220 ms.
    const Handle<GameObject> gong = Object::Instantiate(bundle->LoadAsset<GameObject>("gong.prefab"));

    Advance(180ms);
    EXPECT_TRUE(gong->GetComponent<AudioSource>()->IsPlaying());
    Advance(40ms);
    EXPECT_FALSE(gong->GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(CookedAudioTest, CookerRefusesWhatIsNotASound) {
    // The suffix promises MP3, so the complaint must come from looking at the content.
    EXPECT_THAT(GetCookErrors({{"gong.mp3", "bong"}}), testing::ElementsAre(testing::HasSubstr("neither WAV nor MP3")));
}

}  // namespace
}  // namespace Vellum
