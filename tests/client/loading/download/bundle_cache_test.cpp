/*
 * Exercises the reference counts of `WebGLBundleCache`, which decide when a bundle and its assets
 * are unloaded. `Open` caches a bundle and returns its asset; the first two tests then read the
 * outcome from that handle, which turns false once the asset is unloaded.
 */
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "engine/assets/text_asset.h"
#include "tests/client/loading/download/download_test.h"

namespace Lightfoot {
namespace {

class BundleCacheTest : public DownloadTest {
protected:
    /// Caches a bundle, takes that many references, and returns its asset.
    static Handle<TextAsset> Open(const std::string& name, int references) {
        const BundlePtr bundle = RGUIAssetBundle::Wrap(AssetBundle::LoadFromMemory(CookBundle(name)));
        WebGLBundleCache::CacheAssetBundle(name, bundle, 100);
        // Caching takes no reference by itself, so with 0 here the first release already goes
        // below zero.
        for (int count = 0; count < references; ++count) {
            WebGLBundleCache::GetAssetBundle(name);
        }
        return bundle->LoadAsset<TextAsset>("note");
    }
};

TEST_F(BundleCacheTest, TheLastHolderDecidesWhetherTheAssetsGoToo) {
    const Handle<TextAsset> dropped = Open("dropped", 1);
    const Handle<TextAsset> kept = Open("kept", 2);
    WebGLBundleCache::ReleaseAssetBundle("dropped");
    // Two references are held, so the attempt must fail; after one release the caller is the last
    // holder and it succeeds.
    EXPECT_FALSE(WebGLBundleCache::TryAssetBundleUnloadFalse("kept"));
    WebGLBundleCache::ReleaseAssetBundle("kept");
    EXPECT_TRUE(WebGLBundleCache::TryAssetBundleUnloadFalse("kept"));

    EXPECT_FALSE(dropped);
    EXPECT_TRUE(kept);
    EXPECT_EQ(WebGLBundleCache::GetTotals().totalAssetBundleMemSize, 0);
}

TEST_F(BundleCacheTest, APackBundleInUseAtItsDeadlineStaysPinned) {
    const Handle<TextAsset> unwanted = Open("unwanted", 1);
    const Handle<TextAsset> taken = Open("taken", 2);
    WebGLBundleCache::DelayReleaseAssetBundle("unwanted", 300, true);
    WebGLBundleCache::DelayReleaseAssetBundle("taken", 300, true);
    RunFrame(299s);
    EXPECT_TRUE(unwanted);

    // 299 + 2 = 301 s passes the deadline of 300. "taken" still has its second reference then, and
    // giving that back later must not unload its asset.
    RunFrame(2s);
    WebGLBundleCache::ReleaseAssetBundle("taken");
    EXPECT_FALSE(unwanted);
    EXPECT_TRUE(taken);
}

TEST_F(BundleCacheTest, MisuseIsLoggedAndSurvived) {
    Open("hero", 0);
    WebGLBundleCache::CacheAssetBundle("hero", WebGLBundleCache::PeekAssetBundle("hero"), 1);
    WebGLBundleCache::ReleaseAssetBundle("unknown");
    WebGLBundleCache::ReleaseAssetBundle("hero");
    // This unloads the bundle behind the cache's back, so the lookup must notice and return
    // nothing.
    AssetBundle::UnloadAllAssetBundles(true);
    EXPECT_FALSE(WebGLBundleCache::GetAssetBundle("hero"));

    for (const char* message : {"重复Cache", "不存在的AB", "释放引用小于0", "非法释放"}) {
        EXPECT_EQ(log.Count(message), 1) << message;
    }
}

}  // namespace
}  // namespace Lightfoot
