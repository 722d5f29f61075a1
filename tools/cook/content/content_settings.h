#pragma once

#include <array>
#include <string>
#include <vector>

#include "client/loading/background/level_lists.h"
#include "client/loading/background/webgl_steal_load.h"
#include "cook/source_tree.h"

namespace Lightfoot::Cook {

/// What the source says about the content as a whole; docs/content.md explains each member.
struct ContentSettings {
    static constexpr const char* kFileName = "cook.json";

    struct Pack {
        /// A pattern that ends in "*" stands for all names that begin so.
        static bool Matches(std::string_view pattern, std::string_view bundleName);

        std::string name;
        std::vector<std::string> bundles;
    };

    struct PreDownload {
        std::string name;
        int32_t level = 0;
        bool lowMemory = true;
    };

    struct PreLoad {
        std::string bundle;
        std::string asset;
        WebGLStealLoad::AssetType type = WebGLStealLoad::AssetType::GameObject;
        int16_t level = 0;
        int16_t prof = -1;
        int16_t sex = -1;
        bool lowMemory = true;
    };

    struct AliasSprite {
        std::string source;
        std::string name;
    };

    struct AliasAtlas {
        std::string name;
        std::string bundle;
        std::vector<AliasSprite> sprites;
    };

    struct Rename {
        std::string clientName;
        std::string scriptName;
    };

    /// The defaults when the source has no such file. Throws CookError.
    static ContentSettings Read(const SourceTree& sources);

    std::vector<std::string> wholeFolders;
    std::vector<std::string> nativeBundles;
    std::vector<Pack> packs;
    std::vector<Pack> uiLodPacks;
    std::vector<Pack> rguiFiles;
    std::vector<std::string> packaged;
    std::array<std::vector<PreDownload>, kStealSettingCount> preDownload;
    std::array<std::vector<PreLoad>, kStealSettingCount> preLoad;
    std::vector<AliasAtlas> aliasAtlases;
    std::vector<Rename> renames;
    std::vector<std::string> languages;
};

}  // namespace Lightfoot::Cook
