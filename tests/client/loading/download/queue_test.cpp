/*
 * Drives the bundle download queue frame by frame against a test server that can hold, refuse or
 * spoil its answers. A test publishes bundles, requests them with a priority, and runs frames
 * until the answers stand in deliveries, keyed by bundle name. The number and order of the paths
 * the server saw then tell what the queue started, merged or repeated. Holding the answers freezes
 * the queue at its limits, so the counts can be read while nothing finishes. Several tests end
 * with downloadingCount back at 0, which shows that a failed or stale download gives up its slot.
 */
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/shell/webgl_game_engine_event.h"
#include "engine/assets/text_asset.h"
#include "tests/client/loading/download/download_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

// A client's gate, as the interface registers its own.
bool isGateHolding = false;
// Priorities in the order the gate saw them. It outlives a test, so it has to be cleared before a
// test reads it.
std::vector<LoadPriority> gatePasses;

bool IsGateHolding() {
    return isGateHolding;
}

void RecordGatePass(LoadPriority priority) {
    gatePasses.push_back(priority);
}

class QueueTest : public DownloadTest {
protected:
    void RequestMany(const std::string& prefix, int count, LoadPriority priority) {
        for (int index = 0; index < count; ++index) {
            Request(PublishBundle(Format("{0}{1}", prefix, index)), priority);
        }
    }

    /// Starts what may start, and waits until the server holds all of it.
    void StartAndHold() {
        // A second call in the same test finds answers still held, so the first Hold fault is in
        // force and must not be added again.
        if (server.GetHeldCount() == 0) {
            server.AddFault({.kind = FaultKind::Hold});
        }
        // The frame has to run before the wait: with nothing started, 0 held equals 0 downloading
        // and the wait would end at once.
        RunFrame();
        RunUntil([&] { return server.GetHeldCount() == WebGLLoadUtility::downloadingCount; });
    }
};

// The requests are filed from low to high priority, so the outcome can't come from their order of
// arrival. At level 5, 6 of the high group and 4 normal ones run, 10 in all; at level 12 it is 6 +
// 6 + 1 = 13, which is also the peak the server reports after all 18 are delivered.
TEST_F(QueueTest, GroupsShareTheTotalLimitByPriority) {
    WebGLGameEngineEvent::OnRoleInfoAck(5);
    RequestMany("steal", 3, LoadPriority::Steal);
    RequestMany("normal", 9, LoadPriority::Normal);
    RequestMany("high", 3, LoadPriority::High);
    RequestMany("sprite", 3, LoadPriority::UISprite);
    StartAndHold();
    EXPECT_EQ(server.CountRequests("high") + server.CountRequests("sprite"), 6);
    EXPECT_EQ(server.CountRequests("normal"), 4);
    EXPECT_EQ(server.CountRequests("steal"), 0);

    WebGLGameEngineEvent::OnRoleLevelUp(12);
    StartAndHold();
    EXPECT_EQ(server.CountRequests("normal"), 6);
    EXPECT_EQ(server.CountRequests("steal"), 1);

    server.ClearFaults();
    RunUntil([&] { return deliveries.size() == 18; });
    EXPECT_EQ(server.GetPeakConcurrency(), 13);
    EXPECT_EQ(WebGLLoadUtility::downloadingCount, 0);
    EXPECT_THAT(log.GetErrors(), IsEmpty());
}

TEST_F(QueueTest, AFullScreenViewHoldsActorsBack) {
    WebGLGameEngineEvent::SetIsInFullScreenView(true);
    RequestMany("actor", 8, LoadPriority::SceneActorHigh);
    StartAndHold();
    // CountRequests adds up from the start of the test: 4 of the 8 go out behind the full screen
    // view, and the other 4 join them once it is closed.
    EXPECT_EQ(server.CountRequests(), 4);

    WebGLGameEngineEvent::SetIsInFullScreenView(false);
    StartAndHold();
    EXPECT_EQ(server.CountRequests(), 8);
}

TEST_F(QueueTest, AGateHoldsThePassBackAndSeesEachPriorityBeforeTheQueue) {
    // A client registers again at every start, and is still asked once.
    WebGLLoadUtility::AddDownloadGate({.isHoldingBack = IsGateHolding, .updateInPriority = RecordGatePass});
    WebGLLoadUtility::AddDownloadGate({.isHoldingBack = IsGateHolding, .updateInPriority = RecordGatePass});
    isGateHolding = true;
    gatePasses.clear();
    Request(PublishBundle("held"), LoadPriority::High);
    RunFrame();
    EXPECT_EQ(server.CountRequests(), 0);
    // While the gate holds back, the pass ends before updateInPriority is called for even one
    // priority.
    EXPECT_THAT(gatePasses, IsEmpty());

    isGateHolding = false;
    RunUntil([&] { return deliveries.size() == 1; });
    ASSERT_GE(gatePasses.size(), size_t{kLoadPriorityCount});
    // The pass runs from the highest value down to 0. Had the double registration counted twice,
    // entry 1 would repeat entry 0 and fail here. Later frames may add further passes, so just the
    // first kLoadPriorityCount entries are compared.
    for (int pass = 0; pass < kLoadPriorityCount; ++pass) {
        EXPECT_EQ(gatePasses[pass], LoadPriority{kLoadPriorityCount - 1 - pass});
    }
}

// 20 << 20 is 20,971,520 bytes. The two small bundles have the same priority and would fit beside
// an ordinary download, yet they wait. The huge file needs no content, since its answer is held.
TEST_F(QueueTest, AHugeFileStartsAloneAndBlocksTheRest) {
    Request({"huge", "m", 20 << 20}, LoadPriority::High);
    RequestMany("small", 2, LoadPriority::High);
    StartAndHold();
    EXPECT_THAT(server.GetPaths(), ElementsAre(EndsWith("huge_m")));
}

// Five requests become three downloads. "raised" goes from Low to High, "kept" stays Normal
// although Steal is asked for later, and "last" stays Low, so they start in that order although
// "last" was requested first.
TEST_F(QueueTest, RequestsMergeAndOnlyRaiseThePriority) {
    WebGLLoadUtility::SetDoloadSpeedRatio(0.01f);
    const BundleSource raised = PublishBundle("raised");
    const BundleSource kept = PublishBundle("kept");
    Request(PublishBundle("last"), LoadPriority::Low);
    Request(raised, LoadPriority::Low);
    Request(kept, LoadPriority::Normal);
    Request(raised, LoadPriority::High, LoadRequester::MeshPool);
    Request(kept, LoadPriority::Steal, LoadRequester::MeshPool);
    RunUntil([&] { return deliveries.size() == 3; });

    EXPECT_THAT(server.GetPaths(), ElementsAre(EndsWith("raised_m"), EndsWith("kept_m"), EndsWith("last_m")));
    ASSERT_EQ(deliveries["raised"].size(), 2u);
    const BundlePtr bundle = deliveries["raised"].front().bundle;
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("note")->GetText(), "raised");

    // Both requesters of "raised" were given the bundle, so it takes two releases to close it.
    // After the first, it must still be usable by the other requester.
    WebGLBundleCache::ReleaseAssetBundle("raised");
    EXPECT_FALSE(bundle->IsInvalid());
    WebGLBundleCache::ReleaseAssetBundle("raised");
    EXPECT_TRUE(bundle->IsInvalid());
}

TEST_F(QueueTest, IsCancelledOnlyWhenNobodyWantsIt) {
    const BundleSource shared = PublishBundle("shared");
    Request(PublishBundle("alone"), LoadPriority::Normal);
    Request(shared, LoadPriority::Normal);
    Request(shared, LoadPriority::Normal, LoadRequester::Scene);
    // Both cancellations come before a frame has run. "alone" loses its one requester and is
    // answered with Cancel without reaching the server; "shared" is still wanted by Scene, so it
    // is loaded and both of its callbacks are served.
    WebGLLoadUtility::CancleDownload("alone", LoadRequester::Unknown);
    WebGLLoadUtility::CancleDownload("shared", LoadRequester::Unknown);
    RunUntil([&] { return deliveries.size() == 2; });

    EXPECT_EQ(deliveries["alone"].front().result, LoadResult::Cancel);
    EXPECT_EQ(deliveries["shared"].size(), 2u);
    EXPECT_THAT(server.GetPaths(), ElementsAre(EndsWith("shared_m")));
}

TEST_F(QueueTest, ACallbackMayReorderTheListBeingWalkedAndThrow) {
    const BundleSource next = PublishBundle("next");
    // Changes the priority of another item and then throws. That "next" still loads, with a single
    // request, shows that neither act stops the queue from serving the rest.
    const auto meddle = [](ILoadItem*, const BundlePtr&, LoadResult) {
        WebGLLoadUtility::TryChangeDownloadPriority("next", LoadPriority::Sync);
        throw std::runtime_error("a requester's fault");
    };
    WebGLLoadUtility::ReqDownloadAssetBundle({"first", "m", 1}, meddle, LoadPriority::Low, LoadRequester::Scene,
                                             nullptr);
    WebGLLoadUtility::CancleDownload("first", LoadRequester::Scene);

    EXPECT_EQ(Load(next, LoadPriority::Low).result, LoadResult::Succ);
    EXPECT_EQ(server.CountRequests(), 1);
}

TEST_F(QueueTest, TheSecondRootTakesOverUntilTheProbeSucceeds) {
    server.SetFile("/one/game/SdkUse-NoDelete-DeleteWill-Crash-Crash-Crash.txt", "");
    server.AddFault({.kind = FaultKind::Refuse, .path = "/one/"});
    EXPECT_EQ(Load(PublishBundle("hero")).result, LoadResult::Succ);
    // The first root is asked 7 times for the bundle before the load succeeds from the second.
    EXPECT_EQ(server.CountRequests("/one/game/assets/hero"), 7);

    // Moves the clock far enough for another probe. It is refused like the rest of "/one/", so the
    // address must stay at the second root.
    RunFrame(11s);
    RunUntil([&] { return server.CountRequests("SdkUse") >= 2; });
    EXPECT_EQ(WebGLUpdateUrl::GetUpdateUrl(), server.GetUrl(kSecondary));

    server.ClearFaults();
    RunFrame(11s);
    RunUntil([&] { return WebGLUpdateUrl::GetUpdateUrl() == server.GetUrl(kPrimary); });
}

TEST_F(QueueTest, EndsInBadErrorWithBothRootsDead) {
    const BundleSource hero = PublishBundle("hero");
    server.Stop();
    EXPECT_EQ(Load(hero).result, LoadResult::BadError);
    // Counted before the next two loads, whose own failures could add to the log. They check that
    // a bundle inside a pack, and one with the last flag set, end in the same result.
    EXPECT_EQ(log.Count("CoroutineDownloadInFileSystem 下载失败"), 16);
    EXPECT_EQ(Load({"inside", "m", 50, "lzmas/pack"}).result, LoadResult::BadError);
    EXPECT_EQ(Load({"mesh", "m", 50, "", true}).result, LoadResult::BadError);
    EXPECT_EQ(WebGLLoadUtility::downloadingCount, 0);
}

TEST_F(QueueTest, RecoversFromOneBadAnswerWithAndWithoutTheDisk) {
    for (const bool usesDisk : {true, false}) {
        WebGLLoadCache::isUseCache = usesDisk;
        for (const FaultKind kind : {FaultKind::Truncate, FaultKind::Corrupt, FaultKind::Refuse}) {
            const std::string name = Format("bundle{0}{1}", int{usesDisk}, kind);
            // Names differ in each of the six cases, so a fault or a count can't spill over into
            // another. With nth = 1 the first answer is bad and the second good, hence two
            // requests.
            server.AddFault({.kind = kind, .path = name, .nth = 1});
            EXPECT_TRUE(Load(PublishBundle(name)).bundle) << name;
            EXPECT_EQ(server.CountRequests(name), 2) << name;
        }
    }
    // Three files for six loads: the three made without the disk leave nothing behind.
    EXPECT_EQ(device.ListFiles().size(), 3u);
    EXPECT_EQ(log.Count("跳过缓存开启强制重新下载"), 1);
}

TEST_F(QueueTest, AFileThatNeverOpensIsNoSuccess) {
    Publish("junk_m", AsBytes("not a bundle"));
    // The text is exactly 12 bytes, so its size agrees with the request and the failure comes from
    // opening it. Nothing of it may stay on the device, or a later load would find it there.
    EXPECT_EQ(Load({"junk", "m", 12}).result, LoadResult::ExceptionFile);
    EXPECT_EQ(server.CountRequests(), 16);
    EXPECT_THAT(device.ListFiles(), IsEmpty());
}

TEST_F(QueueTest, ALateAnswerDoesNotReachTheNextStart) {
    const BundleSource hero = PublishBundle("hero");
    Request(hero, LoadPriority::High);
    StartAndHold();
    Restart();
    server.ClearFaults();

    EXPECT_TRUE(Load(hero).bundle);
    // Gives the answer held before the restart time to arrive. If it were taken for one of the new
    // start, there would be a second delivery or a wrong downloadingCount.
    RunFor(3s);
    EXPECT_EQ(deliveries["hero"].size(), 1u);
    EXPECT_EQ(WebGLLoadUtility::downloadingCount, 0);
    EXPECT_THAT(log.GetErrors(), IsEmpty());
}

}  // namespace
}  // namespace Lightfoot
