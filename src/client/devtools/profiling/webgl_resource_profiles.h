#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "client/devtools/profiling/webgl_report_profile.h"
#include "client/loading/load_types.h"

// The profiles of the resource pipeline: bundles in the cache, assets in the pools, downloads, asset loads and objects
// made from templates. Each is told by its service through the registry and records only while it is open; records
// are never removed, so each report covers everything since the profile was made. Rows keep the order in which their
// keys first appeared. Main thread only.

namespace Lightfoot {

/// Bundles held by the bundle cache: "{0}_ab.csv".
class WebGLABProfile final : public WebGLReportProfile {
public:
    struct ABItem {
        std::string bundleName;
        int size = 0;
        int loadCount = 0;
        int useCount = 0;
        /// Seconds of all finished stays in the cache.
        float totalExistTime = 0;
        /// -1 while not cached.
        float cacheTimeStamp = -1;
        bool active = false;
    };

    WebGLABProfile() : WebGLReportProfile("{0}_ab.csv", "【Res-AssetBundle】") {}

    void OnCacheAssetBundle(std::string_view bundle, int byteSize) override;
    void OnUseBundle(std::string_view bundle) override;
    void OnUnloadAssetBundle(std::string_view bundle) override;

    /// The running stays count up to the real time at which it is written.
    std::string BuildReport() const override;

    const OrderedMap<std::string, ABItem>& GetItems() const { return abDic; }

private:
    OrderedMap<std::string, ABItem> abDic;
};

/// Assets loaded by the asset pools: "{0}_asset.csv".
class WebGLAssetProfile final : public WebGLReportProfile {
public:
    LIGHTFOOT_MEMBER_ENUM(AssetType, int, Unknown, Texture, Mesh);

    struct AssetItem {
        std::string bundleName;
        std::string assetName;
        int loadCount = 0;
        int useCount = 0;
        int mem = 0;
        float totalExistTime = 0;
        /// -1 while unloaded.
        float timeStamp = -1;
        bool active = false;
        AssetType assetType = AssetType::Unknown;
        /// A texture's format, a mesh's triangles.
        int param1 = 0;
        /// The name of a texture's format, which depends on the kind of texture.
        std::string formatName;
    };

    WebGLAssetProfile() : WebGLReportProfile("{0}_asset.csv", "【Res-Asset】") {}

    void OnLoadAsset(std::string_view bundle, std::string_view asset, const Object* object, int memory) override;
    void OnUnloadAsset(std::string_view bundle, std::string_view asset) override;
    void OnUseAsset(std::string_view bundle, std::string_view asset) override;

    /// The running stays count up to the frame's time.
    std::string BuildReport() const override;

    const AssetItem* FindItem(std::string_view bundle, std::string_view asset) const;

private:
    AssetItem* Find(std::string_view bundle, std::string_view asset);

    OrderedMap<std::string, OrderedMap<std::string, AssetItem>> abAssetsDic;
};

/// Downloads by URL, in the order of their first request: "{0}_download.csv".
class WebGLDownloadProfile final : public WebGLReportProfile {
public:
    /// Only downloads are ever recorded; the other kinds have row forms of their own.
    LIGHTFOOT_MEMBER_ENUM(RecordType, int, Download, Event, Lzma);

    struct DownloadItem {
        RecordType recordType = RecordType::Download;
        /// Relative to the update root.
        std::string name;
        LoadPriority loadPriority = LoadPriority::StealLow;
        /// Completions seen.
        int count = 0;
        /// Bytes of the first completion.
        int size = 0;
        int waitFrameInQueue = 0;
        float reqDownloadTime = 0;
        float costTime = 0;
        int roleLevel = 0;
    };

    WebGLDownloadProfile() : WebGLReportProfile("{0}_download.csv", "【Download】") {}

    std::string BuildReport() const override;

private:
    /// Only the first request of a URL makes a record. Local files are left out.
    void RecordDownloadStart(std::string_view url, int waitFrameInQueue, int priority) override;
    void RecordDownloadComplete(std::string_view url, int byteSize) override;

    OrderedMap<std::string, DownloadItem> downloadDic;
};

/// Asset loads queued by the asset pools, with the game's events between them: "{0}_load.csv".
class WebGLLoadProfile final : public WebGLReportProfile {
public:
    LIGHTFOOT_MEMBER_ENUM(RecordType, int, LoadAsset, Event);

    struct LoadItem {
        RecordType recordType = RecordType::LoadAsset;
        std::string bundleName;
        /// An event's marker text.
        std::string assetName;
        LoadPriority loadPriority = LoadPriority::StealLow;
        bool isAsync = false;
        int waitDownloadFrame = 0;
        int waitLoadFrame = 0;
        int roleLevel = 0;
        /// Completions seen.
        int count = 0;
        float time = 0;
    };

    WebGLLoadProfile() : WebGLReportProfile("{0}_load.csv", "【Load】") {}

    /// Only the first load of an asset makes a record.
    void OnLoadStart(std::string_view bundle, std::string_view asset, int priority, bool isAsync) override;
    void OnLoadComplete(std::string_view bundle, std::string_view asset, int downloadFrames, int loadFrames) override;
    /// A load that has completed keeps the priority it completed at.
    void ChangeLoadPriority(std::string_view bundle, std::string_view asset, int priority) override;
    /// Each event once, while open.
    void AddEventName(std::string_view eventName) override;

    std::string BuildReport() const override;

private:
    LoadItem* Find(std::string_view bundle, std::string_view asset);

    OrderedMap<std::string, OrderedMap<std::string, LoadItem*>> abAssetLoadDic;
    /// Loads and events in the order of insertion; a deque keeps the map's pointers valid.
    std::deque<LoadItem> loadList;
    bool isInsertEvent = true;
    OrderedSet<std::string> eventSet;
};

/// Objects instantiated from templates: "{0}_go.csv".
class WebGLGoProfile final : public WebGLReportProfile {
public:
    struct GoItem {
        std::string bundleName;
        std::string assetName;
        int instantiateCount = 0;
        /// Of the last instantiation.
        int frame = 0;
        /// The renderers that the effect on the template's root culls, from the first copy.
        int particleCount = 0;
        LoadPriority priority = LoadPriority::StealLow;
    };

    WebGLGoProfile() : WebGLReportProfile("{0}_go.csv", "【Res-GameObject】") {}

    void OnCreateGameObject(std::string_view bundle, std::string_view asset, const GameObject& created,
                            int priority) override;

    std::string BuildReport() const override;

    const GoItem* FindItem(std::string_view bundle, std::string_view asset) const;

private:
    OrderedMap<std::string, OrderedMap<std::string, GoItem>> goItemDic;
};

}  // namespace Lightfoot
