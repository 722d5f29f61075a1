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
    return stack.DescribeValue(1).starts_with("destroyed") ? nullptr : stack.Read<IAudioHandler*>(1);
}

void BindWebAudio(ScriptRegistry& registry) {
    using Audio = WebGLWebAudio;
    const auto play = [](std::string_view path, bool isLoop, Callback onEnd) {
        return Audio::PlayAudioClip(path, isLoop, onEnd.value_or(nullptr));
    };
    registry.Class<Audio::AudioSourceItem, IAudioHandler>("WebGLWebAudio.AudioSourceItem")
        .Method("IsPlayError", &Audio::AudioSourceItem::IsPlayError);
    registry.StaticClass("WebGLWebAudio")
        .StaticProperty("UseCache", [] { return true; })
        .Static("Initialize", &Audio::Initialize)
        .Static("SetAudioSetting", &Audio::SetAudioSetting)
        .Static("SetVolume", &Audio::SetVolume)
        .Static("PlayBgm", &Audio::PlayBgm)
        .Static("PlayBgmInId", [](int pathId) { Audio::PlayBgm(StringPool::IdToLuaString(pathId)); })
        .Static("StopBgm", &Audio::StopBgm)
        .Static("PlayAudioClip", play)
        .Static("PlayAudioClipInId",
                [play](int pathId, bool isLoop, Callback onEnd) {
                    return play(StringPool::IdToLuaString(pathId), isLoop, std::move(onEnd));
                })
        .Raw("StopAudioClip", [](ScriptStack& stack) {
            Audio::StopAudioClip(ReadHandle(stack));
            return 0;
        });
}

void BindClipPool(ScriptRegistry& registry, std::string_view name, ClipPoolAudio& audio) {
    const auto play = [&audio](std::string_view path, bool isLoop, Callback onEnd) {
        return audio.PlayAudioClip(path, isLoop, onEnd.value_or(nullptr));
    };
    registry.StaticClass(name)
        .Field("maxWarmingTotalAudioClipCount", &audio.maxWarmingTotalAudioClipCount)
        .Field("minWarmingTotalAudioClipCount", &audio.minWarmingTotalAudioClipCount)
        .Static("Initialize", [&audio] { audio.Initialize(); })
        .Static("Update", [&audio] { audio.Update(); })
        .Static("OnGameStop", [&audio] { audio.OnGameStop(); })
        .Static("SetAudioSetting", [&audio](const WebGLWXAudioSetting& setting) { audio.SetAudioSetting(setting); })
        .Static("SetTimeoutEndTimeLengthRatio", [&audio](float ratio) { audio.SetTimeoutEndTimeLengthRatio(ratio); })
        .Static("SetVolume", [&audio](float volume, bool isBgm) { audio.SetVolume(volume, isBgm); })
        .Static("PlayBgm", [&audio](std::string_view path) { audio.PlayBgm(path); })
        .Static("PlayBgmInId", [&audio](int pathId) { audio.PlayBgm(StringPool::IdToLuaString(pathId)); })
        .Static("StopBgm", [&audio] { audio.StopBgm(); })
        .Static("PlayAudioClip", play)
        .Static("PlayAudioClipInId",
                [play](int pathId, bool isLoop, Callback onEnd) {
                    return play(StringPool::IdToLuaString(pathId), isLoop, std::move(onEnd));
                })
        .Raw("StopAudioClip", [&audio](ScriptStack& stack) {
            audio.StopAudioClip(ReadHandle(stack));
            return 0;
        });
}

/// Some of these give an empty handle for a play, and the others nil.
void BindSilent(ScriptRegistry& registry, std::string_view name, bool givesHandles) {
    ScriptBinding<void> backEnd = registry.StaticClass(name);
    for (const std::string_view operation : {"Initialize", "OnGameStop", "Update", "SetAudioSetting", "SetVolume",
                                             "PlayBgm", "PlayBgmInId", "StopBgm", "StopAudioClip"}) {
        backEnd.Raw(operation, [](ScriptStack&) { return 0; });
    }
    for (const std::string_view operation : {"PlayAudioClip", "PlayAudioClipInId"}) {
        backEnd.Raw(operation, [givesHandles](ScriptStack& stack) {
            stack.Push(givesHandles ? std::optional(SilentClipItem()) : std::nullopt);
            return 1;
        });
    }
}

}  // namespace

void BindAudioBackEnds(ScriptRegistry& registry) {
    registry.Class<WebGLWXAudioSetting, Object>("WebGLWXAudioSetting");
    registry.Class<IAudioHandler>("IAudioHandler");
    registry.Class<ClipPoolAudio::ClipItem, IAudioHandler>("WebGLWXAudio.ClipItem");
    registry.Class<SilentClipItem>("WebGLOPPOAudio.ClipItem");
    BindWebAudio(registry);
    BindClipPool(registry, "WebGLWXAudio", WebGLWXAudio);
    BindClipPool(registry, "WebGLMgcAudio", WebGLMgcAudio);
    BindSilent(registry, "WebGLAlipayAudio", false);
    BindSilent(registry, "WebGLByteGameAudio", false);
    BindSilent(registry, "WebGLHWQuickAudio", true);
    BindSilent(registry, "WebGLOPPOAudio", true);
    BindSilent(registry, "WebGLXIAOMIAudio", true);
}

}  // namespace Lightfoot
