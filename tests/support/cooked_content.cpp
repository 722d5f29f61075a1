/*
 * Groups a test's files by top folder into bundle plans and cooks them in memory. CookFiles and
 * GetCookErrors share that step, but one turns the errors that CheckBundles finds into test
 * failures while the other returns them as text. CookAndOpen builds on CookFiles.
 */
#include "tests/support/cooked_content.h"

#include <gtest/gtest.h>

#include "cook/bundle_check.h"

namespace Vellum {
namespace {

using namespace Lightfoot::Cook;

std::vector<CookedBundle> CookByTopFolder(const SourceFiles& files) {
    SourceTree sources;
    std::map<std::string, std::vector<std::string>> pathsByBundle;
    for (const auto& [path, content] : files) {
        sources.AddFile(path, content);
        const size_t slash = path.find('/');
        // "ui/a.txt" goes into "ui" and "a.txt" into "main"; the bundle lists the whole path in
        // both cases.
        pathsByBundle[slash == std::string::npos ? "main" : path.substr(0, slash)].push_back(path);
    }
    std::vector<BundlePlan> plans;
    for (const auto& [name, paths] : pathsByBundle) {
        plans.push_back({name, paths});
    }
    return BundleCooker(sources, std::move(plans)).CookAll();
}

}  // namespace

std::vector<CookedBundle> CookFiles(const SourceFiles& files) {
    std::vector<CookedBundle> bundles = CookByTopFolder(files);
    for (const CookError& error : CheckBundles(bundles)) {
        // Does not end the test, so the caller still gets the bundles.
        ADD_FAILURE() << error.what();
    }
    return bundles;
}

Handle<AssetBundle> CookAndOpen(const SourceFiles& files, std::string_view bundleName) {
    Handle<AssetBundle> named;
    for (const CookedBundle& cooked : CookFiles(files)) {
        // Opens every bundle, not just the named one. The result stays null if none has that name.
        const Handle<AssetBundle> opened = AssetBundle::LoadFromMemory(cooked.bytes.Get());
        if (cooked.name == bundleName) {
            named = opened;
        }
    }
    return named;
}

std::vector<std::string> GetCookErrors(const SourceFiles& files) {
    std::vector<std::string> messages;
    for (const CookError& error : CheckBundles(CookByTopFolder(files))) {
        messages.push_back(error.what());
    }
    return messages;
}

}  // namespace Vellum
