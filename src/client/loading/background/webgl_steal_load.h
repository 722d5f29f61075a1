#pragma once

#include <functional>
#include <string_view>

#include "base/enum_names.h"
#include "base/record_archive.h"
#include "client/loading/load_types.h"

namespace Lightfoot {

/// Loads assets into memory a few role levels ahead of need: first, and urgently, those of a new role's own profession
/// and sex, then the whole list, one at a time and behind the pre-download. Main thread only.
class WebGLStealLoad {
public:
    LIGHTFOOT_MEMBER_ENUM(AssetType, int16_t, Unknown, Texture, Mesh, GameObject, AnimClip, SpriteAtlas, NativeData);

    struct LoadAssetItem {
        int32_t abNameStrId = 0;
        int32_t assetNameStrId = 0;
        int16_t level = 0;
        AssetType assetType = AssetType::Unknown;
        /// Negative for any.
        int16_t prof = -1;
        int16_t sex = -1;

        bool operator==(const LoadAssetItem&) const = default;
    };

    struct PreloadRequest {
        std::string_view bundleName;
        std::string_view assetName;
        AssetType assetType = AssetType::Unknown;
        LoadPriority priority = LoadPriority::Steal;
        int keepSeconds = 0;
        bool isLoadAttach = false;
    };

    /// How the assets are loaded, which belongs to the asset services. They give it as they initialise, before
    /// anything can be loaded ahead.
    struct Loader {
        /// Loads the asset and keeps it for a while. The completion, which may be empty, follows a failure too.
        void (*preload)(const PreloadRequest& request, std::function<void()> complete) = nullptr;
        /// Whether a template waits for its low-resolution interface packs, which are then fetched in place of its
        /// preload.
        bool (*isNeedPrefabLod)(std::string_view bundleName, std::string_view assetName) = nullptr;
        void (*loadPrefabLod)(std::string_view bundleName, std::string_view assetName) = nullptr;
        bool (*isPrefabLodLoaded)(std::string_view bundleName, std::string_view assetName) = nullptr;
    };
    static void SetLoader(Loader loader);

    /// False for a damaged section.
    static bool ReadDataInBuffer(ByteSpan section, int settingId);
    static void SetUseSttingId(int settingId);
    static void SetIsUseProfSexXinshou0Load(bool value);
    /// The work begins once the role's profession and sex are known.
    static void StartSteal();
    static void Update();
    static void OnRoleLevelChange();
    static void Clear();

    /// The list's next entry, and the last that the role's level allows; both 0 after Clear.
    static int GetStealLoadIndex();
    static int GetTargetLoadIndex();
};

template <class Archive>
void Fields(Archive& archive, WebGLStealLoad::LoadAssetItem& item) {
    archive.Value("abNameStrId", item.abNameStrId);
    archive.Value("assetNameStrId", item.assetNameStrId);
    archive.Value("level", item.level);
    archive.Value("assetType", item.assetType);
    archive.Value("prof", item.prof);
    archive.Value("sex", item.sex);
}

}  // namespace Lightfoot
