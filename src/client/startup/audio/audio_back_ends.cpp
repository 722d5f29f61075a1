/*
 * Sends audio calls to a clip pool or to the web back end, as the host requires, and lets a
 * component play one sound within a time window. Initialize, Update and OnGameStop reach all three
 * back ends on every host, while a setting, a play or a stop goes to one at most. FindClipPool
 * makes the same choice for a play and for its stop, so a handle returns to the back end that gave
 * it.
 */
#include "client/startup/audio/audio_back_ends.h"

#include "client/host/webgl_channel_agent.h"
#include "client/shell/timing/srp_time.h"
#include "client/startup/audio/clip_pool_audio.h"
#include "client/startup/audio/webgl_web_audio.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

using Agent = WebGLChannelAgent;

/// Null on a host that has none.
ClipPoolAudio* FindClipPool() {
    if (Agent::IsWeixin()) {
        return &WebGLWXAudio;
    }
    return Agent::IsMgc() ? &WebGLMgcAudio : nullptr;
}

}  // namespace

void AudioBackEnds::Initialize() {
    WebGLWXAudio.Initialize();
    WebGLMgcAudio.Initialize();
    WebGLWebAudio::Initialize();
}

void AudioBackEnds::Update() {
    WebGLWXAudio.Update();
    WebGLMgcAudio.Update();
    WebGLWebAudio::Update();
}

void AudioBackEnds::OnGameStop() {
    WebGLWXAudio.OnGameStop();
    WebGLMgcAudio.OnGameStop();
    WebGLWebAudio::OnGameStop();
}

void AudioBackEnds::SetAudioSetting(const WebGLWXAudioSetting& setting) {
    if (ClipPoolAudio* pool = FindClipPool()) {
        pool->SetAudioSetting(setting);
    } else if (!Agent::IsByteGame() && !Agent::IsAlipay()) {
        WebGLWebAudio::SetAudioSetting(setting);
    }
}

Ref<IAudioHandler> AudioBackEnds::PlayAudioClip(std::string_view path, bool isLoop) {
    // Together with the two hosts refused in PlayAudioClipFromBridge, this makes five that give
    // null here. The bridge itself lets these three through to the web back end.
    const bool isSilent = Agent::IsXIAOMI() || Agent::IsOPPO() || Agent::IsAlipay();
    return isSilent ? nullptr : PlayAudioClipFromBridge(path, isLoop, nullptr);
}

Ref<IAudioHandler> AudioBackEnds::PlayAudioClipFromBridge(std::string_view path, bool isLoop,
                                                          std::function<void()> playEnd) {
    if (ClipPoolAudio* pool = FindClipPool()) {
        return pool->PlayAudioClip(path, isLoop, std::move(playEnd));
    }
    if (Agent::IsHwQuick() || Agent::IsByteGame()) {
        return nullptr;
    }
    return WebGLWebAudio::PlayAudioClip(path, isLoop, std::move(playEnd));
}

void AudioBackEnds::StopAudioClip(Ref<IAudioHandler> handle) {
    if (ClipPoolAudio* pool = FindClipPool()) {
        pool->StopAudioClip(handle);
    } else {
        WebGLWebAudio::StopAudioClip(handle);
    }
}

void WebGLWXAudioSource::OnEnable() {
    cgEnableTime = SRPTime::GetFrameTime();
    if (startTime <= 0) {
        Play();
    }
}

void WebGLWXAudioSource::Update() {
    const float elapsed = SRPTime::GetFrameTime() - cgEnableTime;
    // With startTime 2 and endTime 5, a source enabled at 10 plays from 12 and stops at 15.
    // isPlaying stays true when a short sound ends by itself, so it is not started again inside
    // the window.
    if (!isPlaying && startTime > 0 && elapsed >= startTime && elapsed < endTime) {
        Play();
    }
    if (isPlaying && endTime > 0 && elapsed >= endTime) {
        Stop();
    }
}

void WebGLWXAudioSource::Play() {
    // Stop goes first because it clears isPlaying. The flag is then set even if the play gives
    // null, which keeps Update from trying again every frame.
    Stop();
    isPlaying = true;
    clipItem = AudioBackEnds::PlayAudioClip(path, isLoop);
}

void WebGLWXAudioSource::Stop() {
    isPlaying = false;
    AudioBackEnds::StopAudioClip(std::exchange(clipItem, nullptr));
}

void WebGLWXAudioSource::Fields(FieldArchive& archive) {
    archive.Value("path", path);
    archive.Value("isLoop", isLoop);
    archive.Value("startTime", startTime);
    archive.Value("endTime", endTime);
}

}  // namespace Lightfoot
