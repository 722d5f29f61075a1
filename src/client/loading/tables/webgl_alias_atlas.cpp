/*
 * Swaps a requested sprite for its copy in an atlas picked by login step, role level and the part
 * of the interface that asks. Reading the section fills one table per atlas; each request then
 * walks a ranked list of atlases until one holds the sprite. The copies' names are kept as string
 * pool ids and resolved at lookup, so the section must be read again whenever the pool is
 * replaced. A diagnostic, on in debug mode or without bundles, reports sprites that come from an
 * unexpected bundle.
 */
#include "client/loading/tables/webgl_alias_atlas.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "client/loading/tables/section_records.h"
#include "client/loading/tables/string_pool.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/system_infos.h"
#include "client/shell/webgl_game_engine_event.h"

namespace Lightfoot {
namespace {

using AliasAtlasType = WebGLAliasAtlas::AliasAtlasType;
using Events = WebGLGameEngineEvent;
using LoginStep = WebGLGameEngineEvent::LoginStepAction;

constexpr std::string_view aliasAtlasName_Login = "Login";
constexpr std::string_view aliasAtlasName_Xinshou0 = "Xinshou0";
constexpr std::string_view aliasAtlasName_MainUI = "MainUI";
constexpr std::string_view aliasAtlasName_MainUITask = "MainUITask";
constexpr std::string_view aliasAtlasName_ItemIcon = "ItemIcon";
constexpr std::string_view aliasAtlasName_Common = "Common";
constexpr std::string_view aName_SceneLoading = "uis/view/scene_load/images_atlas";

struct AliasAtlasItem {
    std::string abName;
    /// From "bundle/asset" of the original to the string id of the copy's name.
    StringMap<int> spriteDic;
    /// The way back, while the diagnostic is on.
    StringMap<std::string> checkWarmDic;
};

OrderedMap<std::string, AliasAtlasItem> aliasAtlasDic;

void AddAtlas(const AliasAtlasRecord& record) {
    const std::string_view aliasName = StringPool::GetView(record.aliasNameStrId);
    AliasAtlasItem atlas{.abName = StringPool::GetString(record.abNameStrId)};
    // The first atlas of a name stays. A later one is logged and dropped whole, without failing
    // the read.
    if (aliasAtlasDic.Contains(aliasName)) {
        Log::Error("[WebGLAliasAtlas] ReadDataInBuffer：BigBug, aliasName重复 {0}, {1}, {2} ", aliasName, atlas.abName,
                   record.sprites.size());
        return;
    }
    for (const AliasAtlasRecord::Sprite& sprite : record.sprites) {
        const std::string_view sourceKey = StringPool::GetView(sprite.sourceKeyStrId);
        atlas.spriteDic.emplace(sourceKey, sprite.aliasSpriteStrId);
        // The way back is filled only while reading, so the diagnostic's state at that time
        // decides whether copies can be traced later.
        if (WebGLAliasAtlas::IsNeedCheckAliasAtlasWarm()) {
            atlas.checkWarmDic.emplace(StringPool::GetView(sprite.aliasSpriteStrId), sourceKey);
        }
    }
    aliasAtlasDic.Add(aliasName, std::move(atlas));
}

std::optional<WebGLAliasAtlas::Alias> InternalTryGetAliasName(std::string_view aliasName, std::string_view abName,
                                                              std::string_view assetName) {
    const AliasAtlasItem* atlas = aliasAtlasDic.Find(aliasName);
    if (!atlas) {
        return std::nullopt;
    }
    // Every image asks, so the key is built in memory that is kept.
    static std::string key;
    // Must match the source key exactly: bundle "uis/icons/item_1" and asset "a" give
    // "uis/icons/item_1/a".
    key.assign(abName).append("/").append(assetName);
    const auto found = atlas->spriteDic.find(key);
    if (found == atlas->spriteDic.end()) {
        return std::nullopt;
    }
    return WebGLAliasAtlas::Alias{atlas->abName, StringPool::GetString(found->second)};
}

bool IsBeforeGameStart() {
    return Events::loginStepAction <= LoginStep::LoginStep_OpenLoginView;
}

// Level 10 still counts and level 11 does not; before the login view's closing step the level has
// no effect.
bool IsNewbiePeriod() {
    return Events::loginStepAction >= LoginStep::LoginStep_CloseLoginView &&
           Events::roleLevel <= WebGLAliasAtlas::aliasAtlasName_Xinshou0_MaxLevel;
}

/// Empty when the sprite may come from this bundle now.
std::string DescribeMissedAlias(std::string_view abName, AliasAtlasType type) {
    constexpr std::string_view kCostsDrawCalls = "[WebGLAliasAtlas] 资源漏收集影响DC:  {0}";
    if (IsBeforeGameStart() && abName != WebGLAliasAtlas::aliasAtlasAbName_Login) {
        return Format(
            "[WebGLAliasAtlas] 必须收集处理，将影响启动速度！！原因: 在点击开始游戏前使用未收集的登陆资源, !! {0}",
            aliasAtlasName_Login);
    }
    if (abName == WebGLAliasAtlas::aliasAtlasAbName_Xinshou0) {
        return {};
    }
    // Up to level 3 this branch decides alone, so the two interface checks below start at level 4.
    // Within it a sprite is reported only while the step is exactly the closing of the login view,
    // and never for the scene loading atlas.
    if (Events::roleLevel <= WebGLAliasAtlas::aliasAtlasName_Xinshou0_Level) {
        const bool isMissed =
            Events::loginStepAction == LoginStep::LoginStep_CloseLoginView && abName != aName_SceneLoading;
        return isMissed ? Format("[WebGLAliasAtlas] 在新手期使用了未收集的新手资源, 必须收集处理: {0}",
                                 aliasAtlasName_Xinshou0)
                        : "";
    }
    if (type == AliasAtlasType::MainUITask && abName != WebGLAliasAtlas::aliasAtlasAbName_MainUITask) {
        return Format(kCostsDrawCalls, aliasAtlasName_MainUITask);
    }
    // Either the main interface asks and gets something other than its atlas, or the sprite comes
    // from the original main interface bundle. A request of type None for the latter is thus
    // reported too.
    if ((type == AliasAtlasType::MainUI && abName != WebGLAliasAtlas::aliasAtlasAbName_MainUI) ||
        abName == WebGLAliasAtlas::atlasABName_MainUI) {
        return Format(kCostsDrawCalls, aliasAtlasName_MainUI);
    }
    return {};
}

/// Turns the names of a copy into those of its original.
void TraceToSource(std::string_view& abName, std::string_view& spriteName) {
    for (const auto& [aliasName, atlas] : aliasAtlasDic) {
        const auto source = atlas.checkWarmDic.find(spriteName);
        if (atlas.abName == abName && source != atlas.checkWarmDic.end()) {
            const std::string_view sourceKey = source->second;
            // Bundle names contain slashes, so the last one divides:
            // "uis/view/mainui/images_atlas/btn" gives "uis/view/mainui/images_atlas" and "btn".
            // The new views point into the table, so they outlive this call.
            const size_t slash = sourceKey.rfind('/');
            abName = sourceKey.substr(0, slash);
            spriteName = sourceKey.substr(slash + 1);
        }
    }
}

bool (*isAtlasOpenTest)(std::string_view bundleName) = nullptr;

bool IsAtlasOpen(std::string_view bundleName) {
    return isAtlasOpenTest && isAtlasOpenTest(bundleName);
}

}  // namespace

void WebGLAliasAtlas::SetIsAtlasOpen(bool (*isAtlasOpen)(std::string_view bundleName)) {
    isAtlasOpenTest = isAtlasOpen;
}

bool WebGLAliasAtlas::ReadDataInBuffer(ByteSpan section) {
    // Cleared before reading, so a damaged section leaves just the atlases that came before the
    // damage.
    aliasAtlasDic.Clear();
    ByteReader reader(section);
    return ReadRecordsToEnd<AliasAtlasRecord>(reader, AddAtlas);
}

std::optional<WebGLAliasAtlas::Alias> WebGLAliasAtlas::TryGetAliasName(std::string_view abName,
                                                                       std::string_view assetName,
                                                                       AliasAtlasType useAliasAtlasType) {
    if (abName.empty() || assetName.empty() || !SystemInfos::GetIsAssetBundle()) {
        return std::nullopt;
    }
    const bool isTask = useAliasAtlasType == AliasAtlasType::MainUITask;
    // A sprite from the original main interface bundle counts as main interface whatever type was
    // passed, so a MainUITask request can qualify for both atlases.
    const bool isMainUI = useAliasAtlasType == AliasAtlasType::MainUI || abName == atlasABName_MainUI;
    // The first atlas that applies and holds the sprite answers.
    const std::pair<bool, std::string_view> candidates[] = {
        {IsBeforeGameStart(), aliasAtlasName_Login},
        {IsNewbiePeriod() && isTask && IsAtlasOpen(aliasAtlasAbName_MainUITask), aliasAtlasName_MainUITask},
        {IsNewbiePeriod() && isMainUI && IsAtlasOpen(aliasAtlasAbName_MainUI), aliasAtlasName_MainUI},
        {IsNewbiePeriod(), aliasAtlasName_Xinshou0},
        {isTask, aliasAtlasName_MainUITask},
        {isMainUI, aliasAtlasName_MainUI},
        {abName.starts_with("uis/imagesro/"), aliasAtlasName_Common},
        {abName.starts_with("uis/icons/item_"), aliasAtlasName_ItemIcon},
    };
    // The order of the list matters: after login at level 5, a task sprite comes from the task
    // atlas if that is open, otherwise from Xinshou0 if it is there, and from the closed task
    // atlas only after that. An atlas that applies but lacks the sprite is passed over.
    for (const auto& [applies, aliasName] : candidates) {
        if (auto alias = applies ? InternalTryGetAliasName(aliasName, abName, assetName) : std::nullopt) {
            return alias;
        }
    }
    return std::nullopt;
}

void WebGLAliasAtlas::TryCheckAliasAtlasWarm(std::string_view abName, std::string_view spriteName,
                                             AliasAtlasType aliasAtlasType) {
    if (!IsNeedCheckAliasAtlasWarm()) {
        return;
    }
    if (const std::string message = DescribeMissedAlias(abName, aliasAtlasType); !message.empty()) {
        // The message has to be chosen first, because it goes by the bundle that was passed in and
        // this step overwrites the names. Names without a recorded copy stay as they are.
        TraceToSource(abName, spriteName);
        WebGLLogs::LogError(WebGLLogType::Error_One, Log::Line("{0} {1} {2}", message, abName, spriteName));
    }
}

bool WebGLAliasAtlas::IsNeedCheckAliasAtlasWarm() {
    return !SystemInfos::GetIsAssetBundle() || SystemInfos::GetIsDebugMode();
}

}  // namespace Lightfoot
