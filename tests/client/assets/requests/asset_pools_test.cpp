/*
 * These tests drive one asset pool by hand: a test asks for assets, steps the client's frames,
 * runs the pool's update, and looks at what was loaded, closed or unloaded. The pool is static and
 * shared by the tests, so it is initialized before each one and destroyed after it. Bundles are
 * fetched from a test server that can refuse or hold a download, while the bundle cache and the
 * log show what became of it. Idle assets are unloaded over simulated time, and that needs memory
 * to be made warm first.
 */
#include "client/assets/packages/load_packages.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/shell/webgl_game_engine_event.h"
#include "engine/graphics/resources/mesh.h"
#include "tests/client/assets/requests/requests_test.h"

namespace Lightfoot {
namespace {

using enum LoadPriority;

/// Its pool is stopped with the test, and runs only the passes that the test asks for.
class AssetPoolsTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // The life times can be recognised in the waits that the tests expect under warm memory:
        // 70, 140 and 280 seconds are seven tenths of 100, 200 and 400.
        pool.Initialize(ClassOf<TextAsset>(), {.lifeTimes = {100, 200, 300, 400}});
    }

    void TearDown() override {
        pool.Destroy();
        RequestsTest::TearDown();
    }

    // The frame comes first, so that whatever arrives in it is already there when the pool
    // updates.
    void Pass(std::chrono::milliseconds frameTime = kFrameTime) {
        Step(1, frameTime);
        pool.Update();
    }

    // The pass runs inside the predicate, so each check of the condition is preceded by a frame
    // and an update of the pool.
    void PassUntil(const std::function<bool()>& condition) {
        StepUntil([&] {
            Pass();
            return condition();
        });
    }

    // Takes no reference on the asset, so it counts as idle from the moment it is loaded.
    void Load(std::string_view bundle, std::string_view asset) {
        pool.TryLoadAsset(bundle, asset, High);
        PassUntil([&] { return pool.IsExistsAsset(bundle, asset); });
    }

    // Counts passes of one second each. A result of 500 means that the asset outlived the whole
    // wait, and 0 that it was not there to begin with.
    int SecondsUntilUnloaded(std::string_view bundle, std::string_view asset) {
        int seconds = 0;
        for (; seconds < 500 && pool.IsExistsAsset(bundle, asset); ++seconds) {
            Pass(1s);
        }
        return seconds;
    }

    static inline WebGLAssetPools pool;
};

TEST_F(AssetPoolsTest, APassStartsNoMoreLoadsThanItsBudgets) {
    // The bundle is open beforehand, so a single pass can start loads instead of waiting for a
    // download.
    ASSERT_TRUE(LoadBundle("notes"));
    const auto loadsOfOnePass = [&](std::vector<LoadPriority> priorities) {
        // A new start for each measurement, so the count below holds the loads of one pass alone.
        pool.Initialize(ClassOf<TextAsset>(), {});
        for (int note = 0; note < kNoteCount; ++note) {
            // The priorities take turns: with {Low, SceneLow} the even notes are Low and the odd
            // ones SceneLow.
            pool.TryLoadAsset("notes", ToText(note), priorities[note % priorities.size()]);
        }
        Pass();
        return pool.GetStatistics().assetCount;
    };
    EXPECT_EQ(loadsOfOnePass({Normal}), 5);
    EXPECT_EQ(loadsOfOnePass({Low, SceneLow}), 6) << "a group's limit bounds each list";
    EXPECT_EQ(loadsOfOnePass({High, UISprite}), 10);
    EXPECT_EQ(loadsOfOnePass({Sync}), kNoteCount);
    WebGLGameEngineEvent::SetIsInFullScreenView(true);
    EXPECT_EQ(loadsOfOnePass({Normal}), 3);
    WebGLGameEngineEvent::OnOpenLoadingSceneView();
    // The full screen view is still set here, so the loading scene's lifting of the budget has to
    // win over it.
    EXPECT_EQ(loadsOfOnePass({Normal}), kNoteCount);
    WebGLGameEngineEvent::OnCloseLoadingSceneView();
}

TEST_F(AssetPoolsTest, AnIdleAssetGoesOnlyUnderMemoryPressureAndLaterTheMoreItWasUsed) {
    Load("cloth", "red");
    EXPECT_EQ(SecondsUntilUnloaded("cloth", "red"), 500) << "memory is safe";
    MakeMemoryWarm();
    // It has been idle for 500 seconds, longer than the longest life time of 400, so it goes as
    // soon as memory is warm.
    EXPECT_LE(SecondsUntilUnloaded("cloth", "red"), 2);

    // Pairs of uses and the seconds expected after them. Four and five uses lie on the two sides
    // of a step, from 70 to 140.
    for (const auto& [uses, seconds] : {std::pair{4, 70}, {5, 140}, {20, 280}}) {
        Load("cloth", "red");
        Handle<Object> asset;
        for (int use = 0; use < uses; ++use) {
            Pass(6s);
            // Three gets in the same moment: four rounds make twelve gets, but at only four
            // moments, six seconds apart. Each get is paired with a release, since a referenced
            // asset would not be unloaded.
            for (int again = 0; again < 3; ++again) {
                asset = pool.TryGetAsset("cloth", "red");
                pool.ReleaseAsset("cloth", "red");
            }
        }
        EXPECT_NEAR(SecondsUntilUnloaded("cloth", "red"), seconds, 1) << uses << " uses";
        EXPECT_FALSE(asset);
        EXPECT_FALSE(WebGLBundleCache::IsExistsBundle("cloth"));
    }
}

TEST_F(AssetPoolsTest, ABundleIsClosedOnceAllOfItIsLoadedAndOpenedAgainForAnUnloadedAsset) {
    Load("cloth", "red");
    // This reference is never given back, which is why red outlives blue below.
    const Handle<Object> red = pool.TryGetAsset("cloth", "red");
    EXPECT_TRUE(WebGLBundleCache::IsExistsBundle("cloth"));
    Load("cloth", "blue");
    EXPECT_FALSE(WebGLBundleCache::IsExistsBundle("cloth"));

    MakeMemoryWarm();
    EXPECT_NEAR(SecondsUntilUnloaded("cloth", "blue"), 70, 1);
    // Blue needs the bundle again, and opening it must not replace the red that is still in use.
    Load("cloth", "blue");
    EXPECT_TRUE(red);
    EXPECT_EQ(pool.TryGetAsset("cloth", "red"), red);
}

TEST_F(AssetPoolsTest, ABundleClosedAfterAllOfItIsOpenedAgainForANameNotAskedForBefore) {
    Load("cloth", "red");
    Load("cloth", "blue");
    ASSERT_FALSE(WebGLBundleCache::IsExistsBundle("cloth"));

    // The pool's pass asks for the bundle, and it comes back in the client's frames, between two passes.
    pool.TryLoadAsset("cloth", "green", High);
    Pass();
    StepUntil([&] { return WebGLBundleCache::IsExistsBundle("cloth"); });

    // Once the bundle is back, the request ends within a pass or two.
    constexpr int kPassesToSettle = 3;
    // Stops at the first pass that shows the failure. The limit keeps a request that never ends
    // from hanging the test.
    for (int pass = 0; pass < kPassesToSettle && !pool.IsLoadAssetFail("cloth", "green"); ++pass) {
        Pass();
    }
    EXPECT_TRUE(pool.IsLoadAssetFail("cloth", "green"));
    EXPECT_FALSE(pool.IsExistsAsset("cloth", "green"));
    Pass();
    EXPECT_FALSE(WebGLBundleCache::IsExistsBundle("cloth")) << "closed again once nothing waits for it";
    EXPECT_EQ(logs.Count("UpdateLoadAsset 加载失败 cloth, green"), 1);
    logs.Clear();
}

/// The bundle finds its assets in any case of letters, so another spelling is the same asset and no further load.
TEST_F(AssetPoolsTest, AnAssetAskedForInOtherLettersIsTheOneAlreadyLoaded) {
    Load("cloth", "red");
    Load("cloth", "blue");
    const WebGLAssetPools::Statistics loaded = pool.GetStatistics();
    const Handle<Object> red = pool.TryGetAsset("cloth", "red");

    EXPECT_FALSE(pool.TryLoadAsset("cloth", "RED", High));
    EXPECT_EQ(pool.TryGetOrLoadAsset("cloth", "Red", High), red);
    // One reference from TryGetAsset and one from TryGetOrLoadAsset. The plain TryLoadAsset added
    // none.
    EXPECT_EQ(pool.GetRefCount("cloth", "rEd"), 2);
    Pass();
    EXPECT_FALSE(WebGLBundleCache::IsExistsBundle("cloth")) << "not opened again";
    EXPECT_EQ(pool.GetStatistics().assetCount, loaded.assetCount);
    EXPECT_EQ(pool.GetStatistics().assetSize, loaded.assetSize);

    // Two spellings bring the same count from 2 to 0. With a reference left, the wait below would
    // run to its limit.
    pool.ReleaseAsset("cloth", "RED");
    pool.ReleaseAsset("cloth", "red");
    MakeMemoryWarm();
    EXPECT_NEAR(SecondsUntilUnloaded("cloth", "Red"), 70, 1);
    // Blue never had a reference, so it has gone by now as well.
    EXPECT_EQ(pool.GetStatistics().assetCount, 0);
    EXPECT_EQ(pool.GetStatistics().assetSize, 0);
}

TEST_F(AssetPoolsTest, AModelOfSeveralMeshesIsClosedOnceEachIsLoadedByItsName) {
    EXPECT_GT(FindGuid("shapes", "pair.gltf"), 0) << "the model is found by its own path as well";
    // The fixture prepared the pool for text assets, and these are meshes.
    pool.Initialize(ClassOf<Mesh>(), {});
    Load("shapes", "pair.gltf#left");
    EXPECT_TRUE(WebGLBundleCache::IsExistsBundle("shapes"));
    Load("shapes", "pair.gltf#right");
    EXPECT_FALSE(WebGLBundleCache::IsExistsBundle("shapes"));
}

TEST_F(AssetPoolsTest, ABundleThatArrivesOnARetryIsStillReleased) {
    Refuse("cloth");
    pool.TryLoadAsset("cloth", "red", Normal);
    PassUntil([&] { return pool.IsLoadAssetFail("cloth", "red"); });
    Pass();
    server.ClearFaults();
    // Nothing is asked for again here, so the asset can come only from a retry of the earlier
    // request.
    PassUntil([&] { return pool.IsExistsAsset("cloth", "red"); });

    MakeMemoryWarm();
    SecondsUntilUnloaded("cloth", "red");
    EXPECT_FALSE(WebGLBundleCache::IsExistsBundle("cloth"));
}

TEST_F(AssetPoolsTest, ARefusedBundleIsFetchedFourTimesOverAndThenOnceForEachRequestThatAsksAgain) {
    // Each fetch is a download of the queue, which makes its own attempts before it fails.
    constexpr int kAttemptsOfAFetch = 16;
    // The division turns requests into fetches: 64 requests are 4 fetches, and 80 are 5. The
    // server's count runs on through the whole test.
    const auto fetches = [&] { return server.CountRequests("cloth_") / kAttemptsOfAFetch; };
    const auto givingUps = [&] { return logs.Count("UpdateDownloading 下载失败 cloth 3"); };
    Refuse("cloth");
    pool.TryLoadAsset("cloth", "red", High);
    PassUntil([&] { return givingUps() == 1; });
    EXPECT_EQ(fetches(), 4) << "the first fetch and three retries";
    EXPECT_TRUE(pool.IsLoadAssetFail("cloth", "red"));

    pool.TryLoadAsset("cloth", "red", High, true);
    PassUntil([&] { return givingUps() == 2; });
    EXPECT_EQ(fetches(), 5) << "the retries were used up before";

    server.ClearFaults();
    pool.TryLoadAsset("cloth", "red", High, true);
    PassUntil([&] { return pool.IsExistsAsset("cloth", "red"); });
}

TEST_F(AssetPoolsTest, ADownloadThatOutlastsItsCancelOrItsPoolLeavesNoBundleBehind) {
    Hold("cloth");
    Hold("dye");
    Hold("odd");
    // The coat's bundle needs "cloth", so this request is held up at its dependency and makes the
    // third held download.
    PrefabPools::TryGetOrLoadPrefab("props", "coat", High, false);
    pool.TryLoadAsset("dye", "green", High);
    pool.TryLoadAsset("odd", "one", High);
    PassUntil([&] { return server.GetHeldCount() == 3; });

    PrefabPools::TryCancleLoadAsset("props", "coat");
    pool.TryCancleLoadAsset("dye", "green");
    Pass();
    // "odd" was not cancelled, so its download outlasts the pool itself, while the other two
    // outlast their cancels.
    pool.Destroy();
    server.ClearFaults();
    // Waiting for a request for "props" as well keeps the check from passing before that bundle
    // was even asked for.
    StepUntil([&] { return server.CountRequests("props_") > 0 && WebGLLoadUtility::downloadingCount == 0; });
    Step(3);
    for (const char* bundle : {"cloth", "dye", "odd", "props"}) {
        EXPECT_FALSE(WebGLBundleCache::IsExistsBundle(bundle)) << bundle;
    }
}

TEST_F(AssetPoolsTest, ACancelledDownloadCanBeAskedForAgainWhileItIsUnderWay) {
    Hold("cloth");
    pool.TryLoadAsset("cloth", "red", High);
    PassUntil([&] { return server.GetHeldCount() == 1; });
    pool.TryCancleLoadAsset("cloth", "red");
    // Asked for again before any pass, while the server still holds the first download.
    pool.TryLoadAsset("cloth", "red", High);
    Pass();
    server.ClearFaults();
    // A failure ends the wait too, so it shows up in the expectation below and not as an endless
    // wait.
    PassUntil([&] { return pool.IsExistsAsset("cloth", "red") || pool.IsLoadAssetFail("cloth", "red"); });
    EXPECT_TRUE(pool.TryGetAsset("cloth", "red"));
}

TEST_F(AssetPoolsTest, APackageCompletesOnlyWhenEveryFileHasReportedBack) {
    const auto setting = SettingsAsset::CreateInstance<LoadPackageSetting>();
    constexpr auto kBundle = LoadPackages::AssetType::NativeDataBundle;
    setting->packageList = {{"gamebase", {{kBundle, "unlisted"}, {kBundle, "dye"}}}};
    LoadPackages::Initialize(*setting);
    int completions = 0;
    const auto load = [&](std::string_view name) { LoadPackages::LoadPackage(name, [&] { ++completions; }, WxSync); };

    load("gamebase");
    // A second request for a package under way gets its own completion, so 2 are awaited.
    load("gamebase");
    EXPECT_EQ(completions, 0);
    StepUntil([&] { return completions == 2; });
    EXPECT_TRUE(WebGLBundleCache::IsExistsBundle("dye"));
    load("gamebase");
    load("unknown");
    // A package already loaded and an unknown one both complete inside the call, with no frame
    // between: 2 + 2 = 4.
    EXPECT_EQ(completions, 4);
}

}  // namespace
}  // namespace Lightfoot
