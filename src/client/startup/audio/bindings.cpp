/*
 * Registers the audio back ends as script classes, each under its own name and with much the same
 * operations, so that scripts can call them alike. The web back end forwards to WebGLWebAudio's
 * static functions, the two clip pools share one binding that captures the pool, and five more
 * names get stubs that play nothing. Handles of real sounds go out as IAudioHandler types and come
 * back through ReadHandle, which accepts one whose sound is over. BindAudioBackEnds is the entry
 * point and registers shared types before the back ends.
 */
#include "client/startup/audio/bindings.h"

#include "client/loading/tables/string_pool.h"
#include "client/startup/audio/clip_pool_audio.h"
#include "client/startup/audio/webgl_web_audio.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

using Callback = std::optional<std::function<void()>>;

/// The handle of a back end that plays nothing.
struct SilentClipItem {};

/// A script cannot know that a play has just ended, so stopping a dead handle is no error.
Ref<IAudioHandler> ReadHandle(ScriptStack& stack) {
    // The handle is the first argument. Its description is looked at before Read is tried, and one
    // that begins with "destroyed" becomes null, which stops nothing. This happens in ordinary
    // play: OnClipEnded invalidates the handles of a pool item before the script's callback runs.
    return stack.DescribeValue(1).starts_with("destroyed") ? nullptr : stack.Read<IAudioHandler*>(1);
}

void BindWebAudio(ScriptRegistry& registry) {
    using Audio = WebGLWebAudio;
    // A call without a callback reaches the back end with an empty function. The path form and the
    // id form both go through this lambda, so they cannot drift apart.
    const auto play = [](std::string_view path, bool isLoop, Callback onEnd) {
        return Audio::PlayAudioClip(path, isLoop, onEnd.value_or(nullptr));
    };
    // The base is named because ReadHandle reads the item back as an IAudioHandler pointer.
    registry.Class<Audio::AudioSourceItem, IAudioHandler>("WebGLWebAudio.AudioSourceItem")
        .Describe("One sound that the web page's audio plays.")
        .Method("IsPlayError", &Audio::AudioSourceItem::IsPlayError)
        .Describe("whether its clip could not be loaded; the end callback may ask.");
    registry.StaticClass("WebGLWebAudio")
        .Describe(
            "Plays the game's music and sounds in a web page, by the paths of the audio settings; a sound whose clip "
            "is not loaded yet starts when it has arrived.")
        .StaticProperty("UseCache", [] { return true; })
        .Describe("whether loaded clips are cached: always true here.")
        .Static("Initialize", &Audio::Initialize)
        .Describe("starts the back end.")
        .Static("SetAudioSetting", &Audio::SetAudioSetting)
        .Describe("takes the paths of every sound file and the groups whose volume is adjusted together.")
        .Static("SetVolume", &Audio::SetVolume)
        .Describe(
            "sets the volume from 0 to 1 of the music, with true, or of the sounds; the music asked for while its "
            "volume was 0 starts.")
        .Static("PlayBgm", &Audio::PlayBgm)
        .Describe("plays the music at a path in a loop.")
        .Static("PlayBgmInId", [](int pathId) { Audio::PlayBgm(StringPool::IdToLuaString(pathId)); })
        .Describe("plays the music of a path's id in the ring of texts.")
        .Static("StopBgm", &Audio::StopBgm)
        .Describe("stops the music.")
        .Static("PlayAudioClip", play)
        .Describe(
            "plays the sound at a path, looping with true, and calls the function however the play ends; nil, and no "
            "call, while sounds are muted or for an unknown path.")
        .Static("PlayAudioClipInId",
                [play](int pathId, bool isLoop, Callback onEnd) {
                    // The id is turned into text within the call and goes on as a path, so a muted
                    // or unknown sound gives nil here too.
                    return play(StringPool::IdToLuaString(pathId), isLoop, std::move(onEnd));
                })
        .Describe("plays the sound of a path's id in the ring of texts, like PlayAudioClip.")
        .Raw("StopAudioClip",
             [](ScriptStack& stack) {
                 Audio::StopAudioClip(ReadHandle(stack));
                 // The number of results left on the stack: none here, one in the stubs that push
                 // a handle or nil.
                 return 0;
             })
        .Describe("stops a sound that PlayAudioClip gave; a handle whose play has ended is no error.");
}

// Both pools are bound here, so a change reaches WebGLWXAudio and WebGLMgcAudio alike. The lambdas
// keep a reference to the pool after this function returns, so it must be an object that outlives
// the registered functions, as the two globals do by living for the whole process.
void BindClipPool(ScriptRegistry& registry, std::string_view name, ClipPoolAudio& audio) {
    const auto play = [&audio](std::string_view path, bool isLoop, Callback onEnd) {
        return audio.PlayAudioClip(path, isLoop, onEnd.value_or(nullptr));
    };
    // The two marks are bound by address, so a script reads and writes the pool's own members. A
    // value set by a script lasts until OnGameStop restores 150 and -1, and Destroy may lower the
    // low mark before that.
    registry.StaticClass(name)
        .Describe(
            "The audio back end of a mini-game host that plays sounds itself; without such a host nothing is heard.")
        .Field("maxWarmingTotalAudioClipCount", &audio.maxWarmingTotalAudioClipCount)
        .Describe("a high mark on the host's audio objects; 150 after each start.")
        .Field("minWarmingTotalAudioClipCount", &audio.minWarmingTotalAudioClipCount)
        .Describe(
            "the mark at or below which the host's audio objects count as too few, which is then logged as the host's "
            "fault and lowered; -1 after each start.")
        .Static("Initialize", [&audio] { audio.Initialize(); })
        .Describe("starts the back end.")
        .Static("Update", [&audio] { audio.Update(); })
        .Describe("one pass: makes waiting audio objects, ends sounds whose end never came, and destroys idle ones.")
        .Static("OnGameStop", [&audio] { audio.OnGameStop(); })
        .Describe("ends every sound and forgets the settings.")
        .Static("SetAudioSetting", [&audio](const WebGLWXAudioSetting& setting) { audio.SetAudioSetting(setting); })
        .Describe("takes the paths of every sound file and the groups whose volume is adjusted together.")
        .Static("SetTimeoutEndTimeLengthRatio", [&audio](float ratio) { audio.SetTimeoutEndTimeLengthRatio(ratio); })
        .Describe("sets after how many times its length a sound whose end never came counts as ended.")
        .Static("SetVolume", [&audio](float volume, bool isBgm) { audio.SetVolume(volume, isBgm); })
        .Describe("sets the volume from 0 to 1 of the music, with true, or of the sounds.")
        .Static("PlayBgm", [&audio](std::string_view path) { audio.PlayBgm(path); })
        .Describe("plays the music at a path in a loop, the lighter variant where there is one.")
        .Static("PlayBgmInId", [&audio](int pathId) { audio.PlayBgm(StringPool::IdToLuaString(pathId)); })
        .Describe("plays the music of a path's id in the ring of texts.")
        .Static("StopBgm", [&audio] { audio.StopBgm(); })
        .Describe("stops the music.")
        .Static("PlayAudioClip", play)
        .Describe(
            "plays the sound at a path, the lighter variant where there is one, looping with true, and calls the "
            "function when it ends.")
        .Static("PlayAudioClipInId",
                [play](int pathId, bool isLoop, Callback onEnd) {
                    return play(StringPool::IdToLuaString(pathId), isLoop, std::move(onEnd));
                })
        .Describe("plays the sound of a path's id in the ring of texts, like PlayAudioClip.")
        .Raw("StopAudioClip",
             [&audio](ScriptStack& stack) {
                 // The pool looks the item up among its own, so a handle from another back end is
                 // left alone.
                 audio.StopAudioClip(ReadHandle(stack));
                 return 0;
             })
        .Describe("stops a sound that PlayAudioClip gave; a handle whose play has ended is no error.");
}

/// Some of these give an empty handle for a play, and the others nil.
void BindSilent(ScriptRegistry& registry, std::string_view name, bool givesHandles) {
    ScriptBinding<void> backEnd =
        registry.StaticClass(name).Describe("The audio back end of a host whose sounds this client does not play.");
    // These stubs leave whatever arguments a script passes unread and return no result.
    for (const std::string_view operation : {"Initialize", "OnGameStop", "Update", "SetAudioSetting", "SetVolume",
                                             "PlayBgm", "PlayBgmInId", "StopBgm", "StopAudioClip"}) {
        backEnd.Raw(operation, [](ScriptStack&) { return 0; })
            .Describe("does nothing: this host's sounds are not played here.");
    }
    for (const std::string_view operation : {"PlayAudioClip", "PlayAudioClipInId"}) {
        // The flag is captured by value, as the function is called long after this one has
        // returned.
        backEnd.Raw(operation, [givesHandles](ScriptStack& stack) {
            // Both branches become an optional, so one Push serves for a new handle and for nil:
            // "WebGLOPPOAudio" gives a handle, "WebGLAlipayAudio" nil. SilentClipItem is no
            // IAudioHandler, which is enough here because the stub of StopAudioClip never reads
            // it.
            stack.Push(givesHandles ? std::optional(SilentClipItem()) : std::nullopt);
            return 1;
        });
        // Has to follow its own Raw call, so that the text goes with the operation just added.
        backEnd.Describe(givesHandles ? "an empty handle, and nothing plays." : "nil, and nothing plays.");
    }
}

}  // namespace

void BindAudioBackEnds(ScriptRegistry& registry) {
    // Registered once for all: the web back end and the pools both take this type in
    // SetAudioSetting.
    registry.Class<WebGLWXAudioSetting, Object>("WebGLWXAudioSetting")
        .Describe(
            "Every sound file on the content server, and the groups whose volume is adjusted together, as the cooker "
            "writes them.");
    // Comes before the item classes that name it as their base.
    registry.Class<IAudioHandler>("IAudioHandler").Describe("One playing sound, as every audio back end hands it out.");
    // One class serves both pools, so a sound of WebGLMgcAudio carries this name as well.
    registry.Class<ClipPoolAudio::ClipItem, IAudioHandler>("WebGLWXAudio.ClipItem")
        .Describe("One sound that a mini-game host plays.");
    // Shared in the same way: the HWQuick, OPPO and XIAOMI stubs all hand out this type.
    registry.Class<SilentClipItem>("WebGLOPPOAudio.ClipItem")
        .Describe("The handle that a back end which plays nothing gives for a sound.");
    BindWebAudio(registry);
    BindClipPool(registry, "WebGLWXAudio", WebGLWXAudio);
    BindClipPool(registry, "WebGLMgcAudio", WebGLMgcAudio);
    // The flag settles what a play returns: a script that tests the result sees nil under these
    // two names and a handle under the three that follow.
    BindSilent(registry, "WebGLAlipayAudio", false);
    BindSilent(registry, "WebGLByteGameAudio", false);
    BindSilent(registry, "WebGLHWQuickAudio", true);
    BindSilent(registry, "WebGLOPPOAudio", true);
    BindSilent(registry, "WebGLXIAOMIAudio", true);
}

}  // namespace Lightfoot
