/*
 * Serves the .wav and .mp3 files of the audio folder and describes them in one JSON settings file.
 * CookAudio reads the options, makes an entry for each sound, lays the options of the listed clips
 * over those entries and writes the whole out. The settings are added to the source tree as a
 * further source, so a step that lists the tree, as PlanBundles does, sees them only if it runs
 * later.
 */
#include <nlohmann/json.hpp>

#include "base/format.h"
#include "cook/content/content_build.h"
#include "cook/content/content_steps.h"
#include "cook/json_source.h"
#include "engine/audio/sound_file.h"

namespace Lightfoot::Cook {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFolder = "audio";
constexpr const char* kOptionsFile = "audio/audio.json";
constexpr const char* kSettingsFile = "misc/bundle/wxaudiosetting.asset";
// Both accepted suffixes, .wav and .mp3, have four characters, so one length cuts off either.
constexpr size_t kExtensionLength = std::string_view(".wav").size();

struct Mixer {
    std::string name;
    float volume = 0;
};

struct ClipOptions {
    std::string path;
    std::string mixerGroup;
    std::string lowQualityPath;
    bool isUnloadNow = false;
};

struct AudioOptions {
    std::vector<Mixer> mixers;
    std::vector<ClipOptions> clips;
};

void Fields(FieldArchive& archive, Mixer& mixer) {
    archive.Value("name", mixer.name);
    archive.Value("volume", mixer.volume);
}

void Fields(FieldArchive& archive, ClipOptions& clip) {
    archive.Value("path", clip.path);
    archive.Value("mixerGroup", clip.mixerGroup);
    archive.Value("lowQualityPath", clip.lowQualityPath);
    archive.Value("isUnloadNow", clip.isUnloadNow);
}

void Fields(FieldArchive& archive, AudioOptions& options) {
    archive.Value("mixers", options.mixers);
    archive.Value("clips", options.clips);
}

AudioOptions ReadOptions(ContentBuild& build) {
    // The options file may be missing: there are then no mixers, and the sounds keep their plain
    // entries.
    if (!build.sources.Contains(kOptionsFile)) {
        return {};
    }
    build.ClaimFile(kOptionsFile);
    return ReadFields<AudioOptions>(kOptionsFile, ParseJson(kOptionsFile, AsText(build.sources.Read(kOptionsFile))));
}

Json ServeSound(ContentBuild& build, const std::string& file, const std::string& path) {
    Bytes content = build.sources.Read(file);
    std::string error;
    // The format must be read before the content is moved into AddFile.
    const std::optional<SoundFormat> format = ReadSoundFormat(content, error);
    if (!format) {
        throw CookError(file, {}, error);
    }
    // The file "audio/click.wav" with the path "audio/click" leaves ".wav".
    const std::string extension = file.substr(path.size());
    const FileId id = build.AddFile("Assets/" + path, std::move(content), extension);
    // The cast keeps the fraction: 66150 frames at 44100 a second give 1.5 seconds, not 1.
    const double length = static_cast<double>(format->frames) / format->frequency;
    return {{"path", path}, {"md5", id.md5}, {"ext", extension}, {"size", id.size}, {"length", length}};
}

/// The entries of the settings, by path.
std::map<std::string, Json> ServeSounds(ContentBuild& build) {
    // The map also sorts the sounds, so the settings list them by path.
    std::map<std::string, Json> entries;
    for (const std::string& file : build.sources.List(kFolder)) {
        if ((file.ends_with(".wav") || file.ends_with(".mp3")) && build.ClaimFile(file)) {
            const std::string path = file.substr(0, file.size() - kExtensionLength);
            // "audio/click.wav" and "audio/click.mp3" both shorten to "audio/click". The client's
            // settings could not tell them apart, so the second one fails.
            if (!entries.emplace(path, ServeSound(build, file, path)).second) {
                throw CookError(file, {}, Format("two sounds have the path {0}", path));
            }
        }
    }
    return entries;
}

// The clip's path must match an entry exactly, without a suffix. Sounds that no clip names never
// get these three keys, and of two clips with one path the later wins.
void ApplyOptions(const ClipOptions& clip, std::map<std::string, Json>& entries) {
    const auto entry = entries.find(clip.path);
    if (entry == entries.end()) {
        throw CookError(kOptionsFile, "clips", Format("there is no sound {0}", clip.path));
    }
    entry->second["mixerGroup"] = clip.mixerGroup;
    entry->second["lowQualityPath"] = clip.lowQualityPath;
    entry->second["isUnloadNow"] = clip.isUnloadNow;
}

}  // namespace

void CookAudio(ContentBuild& build) {
    // Without sources in the folder, no settings file is added at all.
    if (build.sources.List(kFolder).empty()) {
        return;
    }
    const AudioOptions options = ReadOptions(build);
    std::map<std::string, Json> entries = ServeSounds(build);
    for (const ClipOptions& clip : options.clips) {
        ApplyOptions(clip, entries);
    }
    Json settings = {{"class", "WebGLWXAudioSetting"}, {"mixerList", Json::array()}, {"audioList", Json::array()}};
    for (const Mixer& mixer : options.mixers) {
        settings["mixerList"].push_back({{"name", mixer.name}, {"volume", mixer.volume}});
    }
    for (const auto& [path, entry] : entries) {
        settings["audioList"].push_back(entry);
    }
    build.sources.AddFile(kSettingsFile, settings.dump());
}

}  // namespace Lightfoot::Cook
