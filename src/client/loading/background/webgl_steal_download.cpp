/*
 * Walks the chosen level list and fetches one entry's file at a time. Update takes the entry that
 * Peek offers, sets the walk to Loading and passes the name to the download that suits its type;
 * OnDownloadComplete then frees the walk for a later Update. StartStealXinshou needs the lists to
 * have been read, and it fills the set of waiting names, which the background asset load consults
 * before it takes an entry.
 */
#include "client/loading/background/webgl_steal_download.h"

#include <unordered_set>

#include "base/log.h"
#include "base/state_text.h"
#include "base/strings.h"
#include "client/loading/background/level_lists.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/tables/string_pool.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/scene/data/rscene_datas.h"
#include "client/shell/system_infos.h"
#include "client/shell/webgl_game_engine_event.h"

namespace Lightfoot {
namespace {

using ABType = WebGLStealDownload::ABType;
using LoadAbItem = WebGLStealDownload::LoadAbItem;

/// A list may use an entry of this ending as its end mark.
constexpr std::string_view kEndMark = "_prefab";

struct State {
    LevelLists<LoadAbItem> abLists;
    std::unordered_set<int> waitDownloadAbNameStrIdSet;
    int64_t stealDownloadSize = 0;

    bool operator==(const State&) const = default;
};

State state;
const ServiceStates::Entry stateEntry("WebGLStealDownload", state);

void OnDownloadComplete(const std::string& name, bool isSuccess) {
    // Clear sets the state back to None, so a completion that arrives then neither counts bytes
    // nor moves the walk.
    if (state.abLists.state != StealState::Loading) {
        return;
    }
    // A failed download adds no bytes but still ends its entry. It is not retried, since Update
    // has already moved the index past it.
    state.stealDownloadSize += isSuccess ? WebGLAssetBundleManifest::TryGetABSize(name) : 0;
    state.abLists.OnEntryComplete();
}

void Download(const std::string& name, ABType type) {
    if (name.ends_with(kEndMark)) {
        // No download starts for the end mark, so no completion would follow; the state is set
        // here, and entries behind the mark are not taken.
        state.abLists.state = StealState::Loaded;
    } else if (type == ABType::AssetBundle || type == ABType::NativeDataBundle) {
        WebGLLoadUtility::StealDownload(name, true, OnDownloadComplete, GetStealKeepSeconds());
    } else if (type == ABType::RScene) {
        RSceneDatas::StealDownload(Replace(name, RSceneDatas::kFolder, ""), OnDownloadComplete);
    } else {
        Log::Error("[WebGLStealDownload] 偷偷加载失败，找不到对应的类型: {0}, {1}", name, type);
        state.abLists.state = StealState::Loaded;
    }
}

}  // namespace

bool WebGLStealDownload::ReadDataInBuffer(ByteSpan section, int settingId) {
    return state.abLists.Read(section, settingId);
}

void WebGLStealDownload::SetUseSttingId(int settingId) {
    state.abLists.Choose(settingId);
}

void WebGLStealDownload::StartStealXinshou() {
    if (state.abLists.state != StealState::None || !SystemInfos::GetIsAssetBundle()) {
        return;
    }
    if (!state.abLists.HasList()) {
        Log::Error("偷偷下载settingId:{0}找不到，请重新收集！！！", state.abLists.GetSettingId());
        return;
    }
    state.abLists.Start(WebGLGameEngineEvent::roleLevel);
    if (state.abLists.state == StealState::WaitLoad) {
        // Takes in entries beyond the present limit too. With levels 1, 3, 5 and 9 and a role at
        // level 3, the names for 3, 5 and 9 go in, though the walk may go only to level 3 + 4 = 7
        // for now.
        for (const LoadAbItem& item : state.abLists.GetRest()) {
            state.waitDownloadAbNameStrIdSet.insert(item.nameStrId);
        }
    }
}

void WebGLStealDownload::Update() {
    if (const LoadAbItem* item = state.abLists.Peek()) {
        state.abLists.Advance();
        // Must come before Download, which may itself set Loaded, and whose completion is ignored
        // in any state but Loading.
        state.abLists.state = StealState::Loading;
        state.waitDownloadAbNameStrIdSet.erase(item->nameStrId);
        Download(StringPool::GetString(item->nameStrId), item->type);
    }
}

void WebGLStealDownload::OnRoleLevelChange() {
    state.abLists.FollowRole(WebGLGameEngineEvent::roleLevel);
}

void WebGLStealDownload::Clear() {
    state = {};
}

bool WebGLStealDownload::IsInWaitStealDownload(int nameStrId) {
    return state.waitDownloadAbNameStrIdSet.contains(nameStrId);
}

int64_t WebGLStealDownload::GetStealDownloadSize() {
    return state.stealDownloadSize;
}

int WebGLStealDownload::GetStealDownloadIndex() {
    return state.abLists.GetIndex();
}

int WebGLStealDownload::GetTargetDownloadIndex() {
    return state.abLists.GetTargetIndex();
}

}  // namespace Lightfoot
