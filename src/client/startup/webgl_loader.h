#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "client/startup/content_roots.h"
#include "client/startup/lua_pack_downloads.h"
#include "client/startup/preload_steps.h"
#include "client/startup/query_response.h"

namespace Lightfoot {

/// Takes the client from the query to its first scripts, one step at a time, and afterwards drives the downloads and
/// the preload steps. A failure ends the run; the next try is a restart, with a new loader. Main thread only.
class WebGLLoader {
public:
    static constexpr std::string_view buildVersion = "V2";

    struct LoadParams {
        /// Tried in order, unless there is an audit URL, which is then the only one.
        std::vector<std::string> queryUrls;
        std::string auditQueryUrl;
        /// Replaces the content roots of the answer.
        std::string overrideUpdateUrl;
        /// These two choose a variant of the content.
        bool useDxt = false;
        bool isMobileWeb = false;
    };

    struct LoadResult {
        bool isSucc = false;
        bool isLoading = false;
        /// For the player. It may be empty.
        std::string failedReason;
    };

    using ProgressCallback = std::function<void(LoadStepType step, float progress)>;
    using CompleteCallback = std::function<void(const LoadResult& result)>;

    explicit WebGLLoader(LuaBundleLoader& luaBundleLoader) : luaPacks(roots, luaBundleLoader), preload(luaPacks) {}
    WebGLLoader(const WebGLLoader&) = delete;
    WebGLLoader& operator=(const WebGLLoader&) = delete;

    void StartLoad(LoadParams params, ProgressCallback progress, CompleteCallback complete);

    /// Drops every download without its callback. It must come before the loader's end.
    void StopLoad();

    /// The last step of a loading pass.
    void Update();

    const LoadResult& GetLoadResult() const { return loadResult; }
    LoadStepState GetState(LoadStepType step) const { return loadStepDic.at(ToUnderlying(step)); }
    const std::string& GetAssetVersion() const { return assetVersion; }
    const QueryResponse& GetQueryContentTab() const { return queryContentTab; }

    /// The answer's text, handed out once.
    std::string GetQueryContent() { return std::exchange(queryContent, {}); }

    PreloadSteps& GetPreloadSteps() { return preload; }

    /// The scripts' request for the novice pack or for all packs. It takes over from the preload steps that fetch them.
    void LoadLuaLzmaBundles(LuaPackDownloads::Request request);

private:
    static constexpr int kTryCount = 8;
    static constexpr int kContentTimeoutSeconds = 60;

    // The stored settings through which a host page's preloader says what it has fetched already.
    static constexpr std::string_view kClientQueryKey = "CS_START_REQUIRE_QUERY_FLAG_KEY";
    static constexpr std::string_view kPageQueryKey = "JS_START_REQUIRE_QUERY_FLAG_KEY";
    static constexpr std::string_view kPageAnswerKey = "PRELOAD_QUERY_DATA_CACHE_KEY";
    static constexpr std::string_view kPageAssetsKey = "PRELOAD_ASSET_START_FLAG_KEY";
    static constexpr std::string_view kPageInitCfgKey = "PRELOAD_INIT_CFG_END_FLAG_KEY";
    static constexpr std::string_view kPageLoginLuaKey = "PRELOAD_LUA_LOGIN_END_FLAG_KEY";
    static constexpr std::string_view kPageInitResKey = "PRELOAD_INIT_RES_END_FLAG_KEY";

    struct StartPack;

    static bool HasPagePreloader();

    void UpdateLoadStep();
    void OnLoadStepStart(LoadStepType step);
    void OnLoadStepSuccess(LoadStepType step);
    void OnLoadFail(LoadStepType step, std::string reason = {});
    void OnAllSucc();
    void Finish(LoadResult result);

    void RequestQueryUrl();
    const std::string& GetQueryUrl() const;
    void OnQueryRequestCallback(bool isSuccess, const std::string& content);
    std::string DecodeQueryContent(const std::string& content) const;
    void OnValidAnswer();
    void InitializeDownloads();
    void TakeVersionFromAnswer(const std::string& versionText);
    void LoadVersionTxt();
    void TakeVersionFromFile(const std::string& url, const std::string& versionText);
    void SetAssetVersion(std::string version);

    bool TryBeginDownload(LoadStepType step, std::string_view pageEndKey);
    void LoadPack(const StartPack& pack);
    void LoadInitCfgLzma();
    void OnInitCfgRead();
    void LoadLanguagePackage();
    void LoadInitResLzma();
    void OnInitResRead();
    void LoadLoginLuaLzma();

    LoadParams loadParams;
    ProgressCallback loadProgressCallback;
    CompleteCallback loadCompeteCallback;
    LoadResult loadResult;
    bool isStopped = false;
    std::array<LoadStepState, kLoadStepCount> loadStepDic{};
    float nextLoadTime = 0.0f;

    size_t curQueryUrlIndex = 0;
    std::string queryContent;
    QueryResponse queryContentTab;
    std::string assetVersion;

    ContentRoots roots;
    LuaPackDownloads luaPacks;
    PreloadSteps preload;
};

}  // namespace Lightfoot
