#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/assets/settings_asset.h"

namespace Lightfoot {

/// Every sound file on the content server, and the groups whose volume is adjusted together. The cooker writes it.
class WebGLWXAudioSetting final : public SettingsAsset {
    VELLUM_CLASS(WebGLWXAudioSetting, SettingsAsset)
public:
    struct Mixer {
        std::string name;
        float volume = 0;  ///< Added to the volume of music or of sounds.
    };

    struct AudioCliptem {
        std::string path;  ///< Without the extension.
        std::string md5;
        std::string ext;
        int size = 0;
        float length = 0;
        bool isUnloadNow = false;
        std::string lowQualityPath;
        std::string minQualityPath;
        std::string mixerGroup;
    };

    std::vector<Mixer> mixerList;
    std::vector<AudioCliptem> audioList;

private:
    void Fields(FieldArchive& archive) override;
};

/// How an audio back end plays one clip: as the music or as a sound, once or over and over.
struct AudioPlayOptions {
    bool isBgm = false;
    bool isLoop = false;
};

/// What each audio back end keeps of those settings and of the player's volumes.
class AudioMix {
public:
    using Entry = WebGLWXAudioSetting::AudioCliptem;

    /// Throws when a path or a mixer is listed twice.
    void SetAudioSetting(const WebGLWXAudioSetting& setting);
    void ClearSetting();

    const Entry* Find(std::string_view path) const { return audioSettingDic.Find(path); }

    /// May be above 1, except on the one host that cannot play that.
    float GetMixVolume(std::string_view path, bool isBgm) const;

    void SetVolume(float volume, bool isBgm) { (isBgm ? bgmVoulme : audioClipVolume) = volume; }
    bool AreSoundsMuted() const { return !(audioClipVolume > 0); }

    /// Whether this music may start now. If not, it is remembered until the volume is raised.
    bool AdmitBgm(std::string_view path);

    /// The remembered music, once it may start; else empty.
    std::string GetUnmutedBgm() const { return bgmVoulme > 0 ? muteBgmPath : ""; }
    void ForgetMutedBgm() { muteBgmPath.clear(); }

private:
    OrderedMap<std::string, Entry> audioSettingDic;
    OrderedMap<std::string, float> audioMixerDic;
    float bgmVoulme = 1;
    float audioClipVolume = 1;
    std::string muteBgmPath;
};

}  // namespace Lightfoot
