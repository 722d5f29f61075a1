/*
 * Fetches scene data files on demand and shares each parsed result. ReadDataInBuffer fills
 * sceneDic with the rows on offer; DownloadSceneData answers from it or queues the completion, and
 * only the first one queued for a scene starts a request. FinishDownload stores the parsed data
 * and then calls all who waited. The table outlives a stop, but the queues do not, and the run
 * number keeps late answers away from the new queues.
 */
#include "client/scene/data/rscene_datas.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/loading/download/webgl_native_data_load.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/tables/section_records.h"
#include "client/loading/tables/string_pool.h"
#include "client/scene/data/rscene_data.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {
namespace {

constexpr int kTryCount = 32;
constexpr int kTimeoutSeconds = 30;

// The data stays null until a download has been parsed; a failed one leaves it null, so the next
// request tries again.
struct RSceneDataItem {
    RSceneDatas::Row row;
    SceneDataPtr data;
};

/// The table of the data files, kept across a restart until the content's version changes.
StringMap<RSceneDataItem> sceneDic;
/// Rises at each stop, which tells a download that it has outlived its run.
int run = 0;

struct State {
    OrderedMap<std::string, std::vector<RSceneDatas::Completion>> downloadCallbckDic;
};

State state;
// The condition holds while no completion is waiting.
const Base::ServiceStates::Entry entry{"RSceneDatas", state, [] { return state.downloadCallbckDic.empty(); }};

// A file that is cut off gives null, and so counts as a failed download.
SceneDataPtr Parse(ByteSpan file) {
    const auto data = std::make_shared<RSceneData>();
    return data->ReadDataInBuffer(file) ? data : nullptr;
}

void FinishDownload(const std::string& sceneName, const std::string& url, const SceneDataPtr& data) {
    if (data) {
        sceneDic[sceneName].data = data;
    } else {
        Log::Error("[RSceneDownloader] DownloadSceneData，场景数据加载失败, 请确保Scene名字以_Main结尾, {0}", url);
    }
    // The list is taken out before anyone is called, so a callback that asks for the same scene
    // again after a failure starts a new download and does not alter the list being walked. The
    // entry must exist here, which the check of the run ensures.
    const std::vector<RSceneDatas::Completion> callbacks = state.downloadCallbckDic.Take(sceneName).value();
    for (const RSceneDatas::Completion& callback : callbacks) {
        // Each callback is guarded on its own, so that one that fails does not keep the others
        // from their answer.
        GuardedCall([&] { callback(data != nullptr, data); });
    }
}

void StartDownload(const std::string& sceneName, RSceneDatas::Row row, LoadPriority loadPriority) {
    const std::string abName = Format("{0}{1}", RSceneDatas::kFolder, sceneName);
    // The checksum is part of the name: "city_main" with the checksum "ab12" is fetched as
    // scenes/map/city_main_ab12.txt below the update address.
    const std::string url =
        Format("{0}/{1}_{2}.txt", WebGLUpdateUrl::GetUpdateUrl(), abName, StringPool::GetView(row.md5StrId));
    // Remembers the run it began in. Started in run 3 and answered after a stop, it compares 3
    // with 4 and does nothing; without this, FinishDownload would look for a queue that is gone.
    const auto receive = [sceneName, url, startedIn = run](bool isSuccess, const NativeDataPtr& file) {
        if (startedIn == run) {
            FinishDownload(sceneName, url, isSuccess ? Parse(file->GetNativeArray()) : nullptr);
        }
    };
    WebGLNativeDataLoad::RequestGetNativeData({.url = url,
                                               .abName = abName,
                                               .byteSize = row.byteSize,
                                               .allocatorType = WebGLNativeDataLoad::AllocatorType::Temp,
                                               .tryCount = kTryCount,
                                               .timeout = kTimeoutSeconds,
                                               .isTryUseSyncLoadFromWxCache = loadPriority == LoadPriority::WxSync,
                                               .loadPriority = loadPriority},
                                              receive);
}

}  // namespace

void RSceneDatas::OnGameStop() {
    ++run;
    state = {};
}

bool RSceneDatas::ReadDataInBuffer(ByteSpan section) {
    // With unchanged content the rows are still right, and keeping them also keeps the parsed
    // scenes.
    if (!WebGLUpdateUrl::IsAssetVersionChange()) {
        return true;
    }
    // Drops the parsed scenes too; whoever still holds one keeps it alive through the shared
    // pointer.
    sceneDic.clear();
    ByteReader reader(section);
    // The first row of a name wins; a later one with the same name is ignored.
    const auto add = [](const Row& row) { sceneDic.try_emplace(StringPool::GetString(row.nameStrId), row); };
    if (!section.empty() && !ReadCountedRecords<Row>(reader, add)) {
        Log::Error("[RSceneDatas] ReadDataInBuffer, the table counts more rows than its {0} bytes hold",
                   section.size());
    }
    return true;
}

// Null also stands for a name that the table does not have.
SceneDataPtr RSceneDatas::TryGetSceneData(std::string_view sceneName) {
    const auto found = sceneDic.find(sceneName);
    return found == sceneDic.end() ? nullptr : found->second.data;
}

void RSceneDatas::DownloadSceneData(std::string_view sceneName, LoadPriority loadPriority, Completion complete) {
    const auto found = sceneDic.find(sceneName);
    if (found == sceneDic.end()) {
        Log::Error("[RSceneDownloader] DownloadSceneData，不存在该场景：{0}", sceneName);
        complete(false, nullptr);
    } else if (const SceneDataPtr data = found->second.data) {
        complete(true, data);
    } else {
        std::vector<Completion>& callbacks = state.downloadCallbckDic[sceneName];
        callbacks.push_back(std::move(complete));
        // A size of 1 means that nobody was waiting, so no request is running. Those who join
        // later do not change its priority. Queuing comes first, so the completion is in place
        // however soon the answer arrives.
        if (callbacks.size() == 1) {
            StartDownload(found->first, found->second.row, loadPriority);
        }
    }
}

void RSceneDatas::StealDownload(std::string_view sceneName, std::function<void(const std::string&, bool)> callback) {
    DownloadSceneData(
        sceneName, LoadPriority::Steal,
        [name = std::string(sceneName), callback](bool isSuccess, const SceneDataPtr&) { callback(name, isSuccess); });
}

}  // namespace Lightfoot
