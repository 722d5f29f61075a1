/*
 * Reads the audio settings from their archive and answers from them, together with the player's
 * two volumes, how loud a path plays and whether music may start. SetAudioSetting indexes the
 * lists by path and by mixer name for these lookups.
 */
#include "client/startup/audio/webgl_wx_audio_setting.h"

#include "client/host/webgl_device.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {

void Fields(FieldArchive& archive, WebGLWXAudioSetting::Mixer& mixer) {
    archive.Value("name", mixer.name);
    archive.Value("volume", mixer.volume);
}

void Fields(FieldArchive& archive, WebGLWXAudioSetting::AudioCliptem& clip) {
    archive.Value("path", clip.path);
    archive.Value("md5", clip.md5);
    archive.Value("ext", clip.ext);
    archive.Value("size", clip.size);
    archive.Value("length", clip.length);
    archive.Value("isUnloadNow", clip.isUnloadNow);
    archive.Value("lowQualityPath", clip.lowQualityPath);
    archive.Value("minQualityPath", clip.minQualityPath);
    archive.Value("mixerGroup", clip.mixerGroup);
}

void WebGLWXAudioSetting::Fields(FieldArchive& archive) {
    archive.Value("mixerList", mixerList);
    archive.Value("audioList", audioList);
}

void AudioMix::SetAudioSetting(const WebGLWXAudioSetting& setting) {
    // Emptying first lets a second call replace the settings; otherwise repeated paths would count
    // as listed twice.
    ClearSetting();
    for (const Entry& entry : setting.audioList) {
        audioSettingDic.Add(entry.path, entry);
    }
    for (const WebGLWXAudioSetting::Mixer& mixer : setting.mixerList) {
        audioMixerDic.Add(mixer.name, mixer.volume);
    }
}

void AudioMix::ClearSetting() {
    audioSettingDic.Clear();
    audioMixerDic.Clear();
}

// The group's offset is added, not multiplied: 0.5 with -0.7 gives 0, and 0.8 with 0.4 gives 1.2,
// or 1 where IsWindowsWx holds. An unknown path or group leaves the player's volume as it is.
float AudioMix::GetMixVolume(std::string_view path, bool isBgm) const {
    float volume = isBgm ? bgmVoulme : audioClipVolume;
    const Entry* entry = Find(path);
    if (const float* offset = entry ? audioMixerDic.Find(entry->mixerGroup) : nullptr) {
        volume = std::max(volume + *offset, 0.0f);
    }
    return volume > 1 && WebGLDevice::IsWindowsWx() ? 1 : volume;
}

bool AudioMix::AdmitBgm(std::string_view path) {
    const bool isAudible = bgmVoulme > 0;
    // Admitting any music also forgets the one remembered earlier.
    muteBgmPath = isAudible ? std::string() : std::string(path);
    return isAudible;
}

}  // namespace Lightfoot
