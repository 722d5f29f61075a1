#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum_names.h"
#include "base/record_archive.h"

namespace Lightfoot {

/// One alias atlas as the init-config pack lists it.
struct AliasAtlasRecord {
    struct Sprite {
        /// "bundle/asset" of the original.
        int32_t sourceKeyStrId = 0;
        int32_t aliasSpriteStrId = 0;
    };

    int32_t aliasNameStrId = 0;
    int32_t abNameStrId = 0;
    std::vector<Sprite> sprites;
};

template <class Archive>
void Fields(Archive& archive, AliasAtlasRecord& record) {
    archive.Value("aliasNameStrId", record.aliasNameStrId);
    archive.Value("abNameStrId", record.abNameStrId);
    archive.Array("sprites", record.sprites, kAsInt32);
}

/// The content holds copies of the small sprites of each phase of play in one atlas for that phase, so that the phase
/// is drawn from one texture. This leads a request for a sprite to the copy that suits the moment. Main thread only.
class WebGLAliasAtlas {
public:
    LIGHTFOOT_MEMBER_ENUM(AliasAtlasType, int, None, MainUI, MainUITask);

    struct Alias {
        std::string abName;
        std::string assetName;
    };

    static constexpr int aliasAtlasName_Xinshou0_Level = 3;
    static constexpr int aliasAtlasName_Xinshou0_MaxLevel = 10;
    static constexpr std::string_view aliasAtlasAbName_Login = "uis/icons/aliasatlas/login_atlas";
    static constexpr std::string_view aliasAtlasAbName_Xinshou0 = "uis/icons/aliasatlas/xinshou0_atlas";
    static constexpr std::string_view aliasAtlasAbName_MainUI = "uis/icons/aliasatlas/mainui_atlas";
    static constexpr std::string_view aliasAtlasAbName_MainUITask = "uis/icons/aliasatlas/mainuitask_atlas";
    static constexpr std::string_view aliasAtlasAbName_ItemIcon = "uis/icons/aliasatlas/itemicon_atlas";
    static constexpr std::string_view aliasAtlasAbName_Common = "uis/icons/aliasatlas/common_atlas";
    static constexpr std::string_view atlasABName_MainUI = "uis/view/mainui/images_atlas";

    /// After the string pool. False for a damaged section.
    static bool ReadDataInBuffer(ByteSpan section);

    /// The interface's atlas pools say, as they start, how to tell whether an atlas is open. Until then none is.
    static void SetIsAtlasOpen(bool (*isAtlasOpen)(std::string_view bundleName));

    /// The sprite to load in place of the one that was asked for, if any.
    static std::optional<Alias> TryGetAliasName(std::string_view abName, std::string_view assetName,
                                                AliasAtlasType useAliasAtlasType);

    /// For developers: reports a sprite that is being loaded from outside the atlas of the present phase.
    static void TryCheckAliasAtlasWarm(std::string_view abName, std::string_view spriteName,
                                       AliasAtlasType aliasAtlasType);
    static bool IsNeedCheckAliasAtlasWarm();
};

}  // namespace Lightfoot
