/*
 * Keeps a table of named packages, filled by Initialize from the authored setting, and downloads a
 * package's files the first time LoadPackage is asked for it. Callers' callbacks queue in the
 * package. A download that ends, well or badly, adds one to the package's count, and the one that
 * completes the count runs the queue. Initialize has to come before LoadPackage, because a name
 * that is not in the table is answered at once, as if it were loaded.
 */
#include "client/assets/packages/load_packages.h"

#include <memory>
#include "base/state_text.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/strings.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/scene/data/rscene_datas.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {
namespace {

struct PackageLoadItem {
    std::vector<LoadPackageSetting::AssetItem> loadList;
    bool isStarted = false;
    // Failed files count too: with three files of which one fails, the package is still loaded at
    // 3.
    size_t loadedCoun = 0;
    std::vector<std::function<void()>> completes;

    // A package with an empty list is loaded from the start, since 0 equals 0, so LoadPackage
    // never starts it.
    bool IsLoaded() const { return loadedCoun == loadList.size(); }
};

/// Shared only so that a download can tell whether its package is still there.
struct State {
    StringMap<std::shared_ptr<PackageLoadItem>> packageLoadDic;

    bool operator==(const State&) const = default;
};

State state;
const Base::ServiceStates::Entry entry{"LoadPackages", state};

void OnLoadAssetComplete(const std::weak_ptr<PackageLoadItem>& owner) {
    // Downloads hold the package weakly, so one that ends after OnGameStop finds nothing here. The
    // locked pointer also keeps the package alive while its callbacks run, even if one of them
    // empties the table.
    const std::shared_ptr<PackageLoadItem> package = owner.lock();
    if (!package) {
        return;
    }
    ++package->loadedCoun;
    if (package->IsLoaded()) {
        for (const std::function<void()>& complete : std::exchange(package->completes, {})) {
            GuardedCall(complete);
        }
    }
}

void LoadAsset(const LoadPackageSetting::AssetItem& item, LoadPriority priority, std::function<void()> reportBack) {
    if (item.type == LoadPackages::AssetType::NativeDataBundle) {
        // The reference that comes with the bundle is never given back, which keeps it at hand.
        const auto receive = [reportBack](ILoadItem*, const BundlePtr&, LoadResult) { reportBack(); };
        WebGLLoadUtility::DownloadAssetBundle(item.name, receive, priority, LoadRequester::LoadPackages);
    } else {
        RSceneDatas::DownloadSceneData(Replace(item.name, RSceneDatas::kFolder, ""), priority,
                                       [reportBack](bool, const auto&) { reportBack(); });
    }
}

}  // namespace

void LoadPackages::Initialize(const LoadPackageSetting& setting) {
    for (const LoadPackageSetting::PackageItem& package : setting.packageList) {
        // On a repeated name emplace changes nothing, so the first list stays and the second is
        // dropped with an error.
        if (!state.packageLoadDic.emplace(package.packageName, std::make_shared<PackageLoadItem>(package.list))
                 .second) {
            Log::Error("[LoadPackages] The setting lists the package {0} twice", package.packageName);
        }
    }
}

void LoadPackages::LoadPackage(std::string_view name, std::function<void()> complete, LoadPriority loadPriority) {
    const auto found = state.packageLoadDic.find(name);
    if (found == state.packageLoadDic.end() || found->second->IsLoaded()) {
        if (complete) {
            complete();
        }
        return;
    }
    const std::shared_ptr<PackageLoadItem> package = found->second;
    if (complete) {
        package->completes.push_back(std::move(complete));
    }
    // Only the first call gets past this. Later callers just join the callbacks, and their
    // loadPriority has no effect on the downloads already asked for.
    if (std::exchange(package->isStarted, true)) {
        return;
    }
    for (const LoadPackageSetting::AssetItem& item : package->loadList) {
        LoadAsset(item, loadPriority, [owner = std::weak_ptr(package)] { OnLoadAssetComplete(owner); });
    }
}

void LoadPackages::OnGameStop() {
    state = {};
}

static void Fields(FieldArchive& archive, LoadPackageSetting::AssetItem& item) {
    archive.Value("type", item.type);
    archive.Value("name", item.name);
}

static void Fields(FieldArchive& archive, LoadPackageSetting::PackageItem& package) {
    archive.Value("packageName", package.packageName);
    archive.Value("list", package.list);
}

void LoadPackageSetting::Fields(FieldArchive& archive) {
    archive.Value("packageList", packageList);
}

}  // namespace Lightfoot
