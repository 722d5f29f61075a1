#include "client/startup/lua_pack_downloads.h"

#include "base/log.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "client/startup/content_roots.h"
#include "script/script_exception.h"

namespace Lightfoot {
namespace {

int CountPacks(const LuaPackDownloads::Request& request) {
    return request.isXinshouOnly ? 1 : static_cast<int>(LuaPackDownloads::kPacks.size());
}

}  // namespace

void LuaPackDownloads::LoadLuaLzmaBundles(Requester requester, Request request) {
    std::optional<Request>& slot = requests[static_cast<size_t>(requester)];
    slot = std::move(request);
    if (loadLuaBundleIndex >= CountPacks(*slot) || state == LoadStepState::LoadFail) {
        Notify(slot);
        return;
    }
    Log::Info(slot->isXinshouOnly ? "[WebGLLoader] LoadXinshouLuaLzmaBundles" : "[WebGLLoader] LoadGameLuaLzmaBundles");
    TryUpdateLoadLuaLzmaBundle();
}

int LuaPackDownloads::GetTargetIndex() const {
    int count = 0;
    for (const std::optional<Request>& request : requests) {
        count = std::max(count, request ? CountPacks(*request) : 0);
    }
    return count - 1;
}

void LuaPackDownloads::TryUpdateLoadLuaLzmaBundle() {
    if (state != LoadStepState::WaitLoad || loadLuaBundleIndex > GetTargetIndex()) {
        return;
    }
    state = LoadStepState::Loading;
    const std::string_view abName = kPacks[loadLuaBundleIndex];
    Log::Info("[WebGLLoader] LuaLzmaBundles load start: {0}, {1}, {2}", abName, GetTargetIndex(), loadLuaBundleIndex);
    WebGLLuaNativeDatas::LoadLuaAb(abName, [this](bool isSuccess, ILoadItem*) { OnLoadLuaAbComplete(isSuccess); });
}

void LuaPackDownloads::OnLoadLuaAbComplete(bool isSuccess) {
    const std::string_view abName = kPacks[loadLuaBundleIndex];
    if (!isSuccess && roots.TryFailOver(WebGLUpdateUrl::GetUpdateUrl())) {
        state = LoadStepState::WaitLoad;
        return;
    }
    if (isSuccess && TryAddLuaBundle(abName)) {
        Log::Info("[WebGLLoader] LuaLzmaBundles load complete: {0}, {1}, {2}", abName, GetTargetIndex(),
                  loadLuaBundleIndex);
        state = LoadStepState::WaitLoad;
        ++loadLuaBundleIndex;
    } else {
        state = LoadStepState::LoadFail;
        Log::Error("[WebGLLoader] TryUpdateLoadLuaLzmaBundle Fail {0}  {1}", abName,
                   WebGLLuaNativeDatas::GetMd5(abName).value_or(""));
    }
    for (std::optional<Request>& request : requests) {
        Notify(request);
    }
}

void LuaPackDownloads::Notify(std::optional<Request>& slot) {
    if (!slot) {
        return;
    }
    // A copy, since its callbacks may make the next request.
    const Request request = *slot;
    const int packCount = CountPacks(request);
    const bool isLoaded = loadLuaBundleIndex >= packCount;
    const bool hasFailed = !isLoaded && state == LoadStepState::LoadFail;
    if (isLoaded || hasFailed) {
        slot.reset();
    }
    if (request.progress && !hasFailed) {
        request.progress(isLoaded ? 1.0f : static_cast<float>(loadLuaBundleIndex) / static_cast<float>(packCount));
    }
    if (request.complete && (isLoaded || hasFailed)) {
        request.complete(isLoaded);
    }
}

bool LuaPackDownloads::TryAddLuaBundle(std::string_view abName) {
    try {
        luaBundleLoader.TryAddLuaBundle(abName);
        return true;
    } catch (const ScriptException& exception) {
        Log::Error(Log::TracebackLine("{0}", exception.what()));
        return false;
    }
}

}  // namespace Lightfoot
