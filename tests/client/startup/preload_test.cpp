/*
 * Runs the client's pack downloads against a test server, both as preload steps in the background
 * and as requests that a script waits for. Start cooks the bundles and defines the Lua function
 * Download, which leaves the progress and result of a request in the global outcome; AwaitOutcome
 * waits for that global and clears it. Step states come from the loader of the current game root,
 * so Start has to run before they are read. Held or failing packs make the order of the steps
 * visible.
 */
#include "app/game_root.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/startup/webgl_loader.h"
#include "engine/graphics/resources/pixel_image.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using enum PreLoadStepType;

class PreloadTest : public ClientTest {
protected:
    // Called by the tests themselves, so that a fault can be in place before preloading begins.
    void Start() {
        preloadsByItself = true;
        StartClient({{"base/a.txt", "a"},
                     {"novice/a.txt", "a"},
                     {"scene/a.txt", "a"},
                     {"uis/icons/aliasatlas/mainui_atlas/images_atlas.rguiatlas", "{}"},
                     {"uis/icons/aliasatlas/mainui_atlas/coin.png", std::string(AsText(PixelImage(4, 4).EncodePng()))},
                     {"lua/game/quest.lua", "return 'quest'"},
                     {"cook.json", R"({"packs": [
                        {"name": "lzmas/game_baseres_brotli", "bundles": ["base"]},
                        {"name": "lzmas/game_baseres_xinshou_brotli", "bundles": ["novice"]},
                        {"name": "lzmas/xinshouscene_brotli", "bundles": ["scene"]}]})"}});
        // The shares are joined when the request completes, so outcome stays nil until then. A
        // request that fails before its first share gives " false", with the space in front.
        Run(R"(
            root = GameRoot.Instance
            function Download(method)
                local notes = {}
                root[method](root, function(share) notes[#notes + 1] = share end, function(isSuccess)
                    outcome = table.concat(notes, " ") .. " " .. tostring(isSuccess)
                end)
            end
        )");
    }

    /// The progress that a request reported, and its result.
    std::string AwaitOutcome() {
        StepUntilLua("outcome");
        const std::string outcome = Eval<std::string>("outcome");
        // Without this the next wait would return at once with the old result.
        Run("outcome = nil");
        return outcome;
    }

    static LoadStepState StateOf(PreLoadStepType step) {
        return GameRoot::GetInstance()->GetLoader().GetPreloadSteps().GetState(step);
    }

    // Compares for equality at each poll, so it suits a state that lasts, such as Loading under a
    // held request.
    void AwaitState(PreLoadStepType step, LoadStepState state) {
        StepUntil([&] { return StateOf(step) == state; });
    }
};

TEST_F(PreloadTest, StepsRunOneAtATimeAndAVeteranSkipsTheNovicePacks) {
    Start();
    server.AddFault({.kind = Serve::FaultKind::Hold, .path = "game_baseres_brotli"});
    Run(R"(
        WebGLGameEngineEvent.roleLevel = 4
        root:RegisterGameBaseLzmaLoadSuccCallback(function() calls = (calls or 0) + 1 end)
        root:PreDownloadLuaBundles()
        root:PreDownloadGameScene(201, "", "")
    )");
    AwaitState(GamebaseLzma, LoadStepState::Loading);
    // A whole second with the first pack held gives the next step every chance to start; it still
    // has to wait.
    Advance(1s);
    EXPECT_EQ(StateOf(GamebasePackage), LoadStepState::WaitLoad);
    Run("assert(not calls)");

    server.ClearFaults();
    // The checks below rely on the earlier steps having finished by the time this one succeeds.
    AwaitState(StealXinshou, LoadStepState::LoadSucc);
    EXPECT_TRUE(WebGLBundleCache::IsExistsBundle("base"));
    EXPECT_TRUE(WebGLBundleCache::IsExistsBundle("scene"));
    EXPECT_EQ(server.CountRequests("game_baseres_xinshou"), 0);
    EXPECT_EQ(server.CountRequests("mainui_atlas"), 1);
    // Registered after the pack has loaded, a callback runs at once, before the next Lua
    // statement.
    Run("assert(calls == 1) root:RegisterGameBaseLzmaLoadSuccCallback(function() late = true end) assert(late)");
}

TEST_F(PreloadTest, TheFullRequestGoesOnFromTheNovicePack) {
    Start();
    Run("Download('DownloadLuaBundles')");
    EXPECT_EQ(AwaitOutcome(), "1 true");
    Run("Download('DownloadGameLuaBundles')");
    // The full request counts in quarters. With the novice pack already there, its first report is
    // 0.5 and not 0.25.
    EXPECT_EQ(AwaitOutcome(), "0.5 0.75 1 true");
    EXPECT_EQ(Eval<std::string>("require('quest')"), "quest");
}

TEST_F(PreloadTest, TheScriptsAndThePreloadStepsDoNotTakeEachOthersCompletion) {
    server.AddFault({.kind = Serve::FaultKind::Hold, .path = "xinshou_ab"});
    Start();
    AwaitState(XinshouLuaLzma, LoadStepState::Loading);
    // The script's request and the preload step now wait at the same time, and each has to hear of
    // its own completion.
    Run("Download('DownloadGameLuaBundles') root:PreDownloadGameLuaBundles()");
    AwaitState(GameLuaLzma, LoadStepState::Loading);

    server.ClearFaults();
    EXPECT_EQ(AwaitOutcome(), "0.25 0.5 0.75 1 true");
    EXPECT_EQ(StateOf(GameLuaLzma), LoadStepState::LoadSucc);
}

TEST_F(PreloadTest, APackThatFailsOnBothRootsFailsThisRequestAndTheNext) {
    server.AddFault({.path = "misc_ab"});
    Start();
    Run("Download('DownloadGameLuaBundles')");
    EXPECT_EQ(AwaitOutcome(), "0.25 false");
    EXPECT_GT(server.CountRequests("/mirror/lua"), 0);
    Run("Download('DownloadGameLuaBundles')");
    // The second request fails before it reports any share.
    EXPECT_EQ(AwaitOutcome(), " false");
}

}  // namespace
}  // namespace Lightfoot
