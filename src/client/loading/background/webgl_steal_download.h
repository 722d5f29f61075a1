#pragma once

#include <string_view>

#include "base/enum_names.h"
#include "base/record_archive.h"

namespace Lightfoot {

/// While a new player plays the first levels, downloads what the next few levels need, one file at a time. The content
/// has two lists, of which the scripts choose one. Main thread only.
class WebGLStealDownload {
public:
    LIGHTFOOT_MEMBER_ENUM(ABType, uint8_t, AssetBundle, RScene, NativeDataBundle);

    struct LoadAbItem {
        int32_t nameStrId = 0;
        ABType type = ABType::AssetBundle;
        int32_t level = 0;

        bool operator==(const LoadAbItem&) const = default;
    };

    /// False for a damaged section.
    static bool ReadDataInBuffer(ByteSpan section, int settingId);
    static void SetUseSttingId(int settingId);
    /// Starts at the role's level, once in a run.
    static void StartStealXinshou();
    static void Update();
    static void OnRoleLevelChange();
    static void Clear();

    /// Whether the file's turn is yet to come.
    static bool IsInWaitStealDownload(int nameStrId);
    static int64_t GetStealDownloadSize();

    /// The list's next entry, and the last that the role's level allows; both 0 after Clear.
    static int GetStealDownloadIndex();
    static int GetTargetDownloadIndex();
};

template <class Archive>
void Fields(Archive& archive, WebGLStealDownload::LoadAbItem& item) {
    archive.Value("nameStrId", item.nameStrId);
    archive.Value("type", item.type);
    archive.Value("level", item.level);
}

}  // namespace Lightfoot
