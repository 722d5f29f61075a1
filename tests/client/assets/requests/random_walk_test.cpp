/*
 * Drives the object and asset calls with a seeded random sequence, then checks that no object,
 * asset or bundle is left over. Moves alternate with frames, and the callbacks make moves of their
 * own, so requests and releases also arrive while the client is in the middle of its work. Lists
 * keep what is still to be released, and a set keeps the objects now in use. A round has to walk,
 * wait for its answers, release the rest and only then compare the counts with zero.
 */
#include <random>

#include "client/loading/download/webgl_load_utility.h"
#include "tests/client/assets/requests/requests_test.h"

namespace Lightfoot {
namespace {

struct Name {
    const char* bundle;
    const char* asset;
};

// "odd" lacks the assets that are asked of it, and the server never gives "broken".
constexpr std::array<Name, 5> kTemplates{
    {{"toys", "top"}, {"toys", "ball"}, {"props", "coat"}, {"odd", "kite"}, {"broken", "vase"}}};
constexpr std::array<Name, 5> kTexts{
    {{"cloth", "red"}, {"cloth", "blue"}, {"dye", "green.txt"}, {"notes", "3"}, {"odd", "two"}}};

/// Requests, releases, faults and frames in a random order, also from inside every kind of callback.
class RandomWalkTest : public RequestsTest, public testing::WithParamInterface<unsigned> {
protected:
    // Shared by the list and the completion callback, so the callback can still check a request
    // that has already been taken off the list.
    struct ObjectRequest {
        int id = 0;
        bool isReleased = false;
        bool wasTold = false;
        Handle<GameObject> object;
    };

    bool OneIn(int count) { return random() % count == 0; }
    // The choices must not be empty, since the remainder would then divide by zero.
    const auto& Pick(const auto& choices) { return choices[random() % choices.size()]; }
    LoadPriority PickPriority() { return LoadPriority(random() % kLoadPriorityCount); }

    template <class T>
    T TakeAny(std::vector<T>& list) {
        // Swapping the pick to the end makes its removal cheap. It leaves the list before it is
        // released, so a nested release from a callback cannot take it again. Callers check for an
        // empty list first.
        std::swap(list[random() % list.size()], list.back());
        T taken = std::move(list.back());
        list.pop_back();
        return taken;
    }

    void Act() {
        const std::array actions = {&RandomWalkTest::RequestObject, &RandomWalkTest::ReleaseObject,
                                    &RandomWalkTest::RequestAsset, &RandomWalkTest::ReleaseAsset};
        (this->*Pick(actions))();
    }

    void ActFromCallback() {
        // Outside the walk callbacks do nothing, or the final cleanup would keep gaining new
        // requests.
        if (isWalking && OneIn(2)) {
            Act();
        }
    }

    void RequestObject() {
        const auto request = std::make_shared<ObjectRequest>();
        const auto complete = [this, request](int id, const Handle<GameObject>& object) {
            EXPECT_FALSE(request->isReleased);
            EXPECT_FALSE(std::exchange(request->wasTold, true));
            // An id of 0 means that the creation failed. The stored id is still 0 when the
            // callback runs before the create call has returned, so the two are compared only when
            // both are set.
            EXPECT_TRUE(id == 0 || request->id == 0 || id == request->id);
            EXPECT_EQ(id != 0, GameObjects::IsGoUsing(object));
            EXPECT_TRUE(id == 0 || objectsInUse.insert(object).second) << "one object has two holders";
            request->object = object;
            createdCount += id != 0;
            ActFromCallback();
        };
        const Name& name = Pick(kTemplates);
        const auto create = OneIn(3) ? GameObjects::CreateAndAttachInId : GameObjects::CreateInId;
        request->id = create(Id(name.bundle), Id(name.asset), !OneIn(4), complete, PickPriority(), nullptr);
        // Listed only after the call, so a callback that runs inside it cannot pick this request
        // for release.
        objectRequests.push_back(request);
    }

    void ReleaseObject() {
        if (objectRequests.empty()) {
            return;
        }
        const std::shared_ptr<ObjectRequest> request = TakeAny(objectRequests);
        // A delayed release of an object that is made but not announced yet does not stop the announcement.
        const bool isDelayed = request->wasTold && OneIn(4);
        // Set before the release, so that a completion which still arrives afterwards fails the
        // check in the callback.
        request->isReleased = true;
        // Taken out before the release, because the object may be handed to another request as
        // soon as it is given back, and that insert must succeed.
        objectsInUse.erase(request->object);
        // The object is destroyed behind the pools' back and its id is never released, yet the
        // counts must still come down to zero.
        if (request->object && OneIn(8)) {
            Object::Destroy(request->object);
            return;
        }
        GameObjects::Cleanup cleanup;
        if (OneIn(3)) {
            cleanup = [this](const Handle<GameObject>&) { ActFromCallback(); };
        }
        GameObjects::Release(request->id, cleanup, isDelayed);
        // Now and then the same id is released twice.
        if (OneIn(4)) {
            GameObjects::Release(request->id);
        }
    }

    void RequestAsset() {
        const bool isTemplate = OneIn(3);
        const Name& name = Pick(isTemplate ? kTemplates : kTexts);
        const auto load = OneIn(3) ? AssetLoadPools::LoadAssetAttachInId : AssetLoadPools::LoadAssetInId;
        assetRequests.push_back(load(
            Id(name.bundle), Id(name.asset), isTemplate ? ClassOf<GameObject>() : ClassOf<TextAsset>(),
            [this](int, const Handle<Object>&) { ActFromCallback(); }, PickPriority(), OneIn(2), false));
    }

    void ReleaseAsset() {
        if (!assetRequests.empty()) {
            AssetLoadPools::Release(TakeAny(assetRequests));
        }
    }

    /// Holds up or drops the next answers for a bundle, which the download queue gets over.
    void DisturbServer() {
        // This drops the standing refusal of "broken" as well, so it has to be added again.
        server.ClearFaults();
        Refuse("broken");
        server.AddFault({.kind = OneIn(2) ? Serve::FaultKind::Hold : Serve::FaultKind::Refuse,
                         .path = Pick(std::array{"cloth_", "props_", "toys_", "dye_"}),
                         .nth = 1,
                         .count = 2});
    }

    void WalkOneRound() {
        isWalking = true;
        for (int move = 0; move < 1200; ++move) {
            // With 1200 moves the faults change eight times, at moves 0, 150 and so on up to 1050.
            if (move % 150 == 0) {
                DisturbServer();
            }
            if (OneIn(3)) {
                // The condition is false when first asked and true the second time, so the wait
                // cannot end at its first check.
                StepUntil([isFirst = true]() mutable { return !std::exchange(isFirst, false); });
                Step();
            } else {
                Act();
            }
        }
        isWalking = false;
        server.ClearFaults();
        Refuse("broken");
    }

    void ExpectEveryRequestIsAnswered() {
        StepFastUntil([&] {
            const GameObjects::Statistics statistics = GameObjects::GetStatistics();
            return statistics.waitLoadCount + statistics.waitCreatCount == 0;
        });
        for (const auto& request : objectRequests) {
            // A failed creation counts as answered too. Requests released during the walk are no
            // longer listed and are not checked here.
            EXPECT_TRUE(request->wasTold);
        }
    }

    void ExpectNothingOutlivesItsHolders() {
        // Either call does nothing once its own list is empty, so the loop also ends when the
        // lists differ in length.
        while (!objectRequests.empty() || !assetRequests.empty()) {
            ReleaseObject();
            ReleaseAsset();
        }
        StepFastUntil([] { return WebGLLoadUtility::downloadingCount == 0; });
        // 400 frames of ten seconds give idle things 4000 seconds to expire.
        Step(400, 10s);

        EXPECT_EQ(GameObjects::GetStatistics().goCount, 0);
        EXPECT_EQ(GameObjects::GetStatistics().goCountInPool, 0);
        EXPECT_EQ(PrefabPools::pools.GetStatistics().assetCount, 0);
        EXPECT_EQ(Texts().GetStatistics().assetCount, 0);
        for (const char* bundle : {"toys", "props", "cloth", "dye", "notes"}) {
            EXPECT_FALSE(WebGLBundleCache::IsExistsBundle(bundle)) << bundle;
        }
    }

    // The same parameter gives the same numbers, so a failure can be traced to its seed.
    std::mt19937 random{GetParam()};
    bool isWalking = false;
    std::vector<std::shared_ptr<ObjectRequest>> objectRequests;
    std::unordered_set<Handle<GameObject>> objectsInUse;
    std::vector<int> assetRequests;
    int createdCount = 0;
};

TEST_P(RandomWalkTest, EveryReferenceIsGivenBackExactlyOnce) {
    // Garment calls this on being enabled as well as disabled, so moves also happen while an
    // object is being switched.
    Garment::onSwitched = [this] { ActFromCallback(); };
    MakeMemoryWarm();
    // The first round downloads; the second finds everything unloaded again, and reads it from the disk.
    for (int round = 0; round < 2; ++round) {
        WalkOneRound();
        ExpectEveryRequestIsAnswered();
        ExpectNothingOutlivesItsHolders();
    }
    // Guards against a walk that passes only because hardly anything was created.
    EXPECT_GT(createdCount, 20);
    EXPECT_THAT(logs.GetErrors(), testing::Not(testing::Contains(testing::HasSubstr("released"))));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalkTest, testing::Values(1, 2, 3));

}  // namespace
}  // namespace Lightfoot
