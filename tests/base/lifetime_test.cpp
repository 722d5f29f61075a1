#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>

#include "base/arena.h"
#include "base/handle.h"

namespace Base {
namespace {

struct Lantern : HandleTarget {
    virtual ~Lantern() = default;
    int radius = 3;
};

struct CountedLantern : Lantern {
    CountedLantern() { CountHolders(); }
};

TEST(HandleTest, DiesWithItsObjectAndNeverReachesTheNextOccupantOfItsSlot) {
    auto first = std::make_unique<Lantern>();
    const Handle<Lantern> old = first.get();
    EXPECT_EQ(old->radius, 3);

    first.reset();
    Lantern second;
    const Handle<Lantern> fresh = &second;

    EXPECT_FALSE(old);
    EXPECT_TRUE(old == nullptr);
    EXPECT_THROW(old->radius = 1, ContractError);
    EXPECT_THROW(*Handle<Lantern>(), ContractError);
    EXPECT_EQ((std::unordered_set<Handle<Lantern>>{old, fresh, {}, old}).size(), 3u);
}

TEST(HandleTest, CountsHoldersThroughCopiesMovesAndCasts) {
    auto lantern = std::make_unique<CountedLantern>();
    Handle<CountedLantern> exact = lantern.get();
    Handle<Lantern> general = exact;
    Handle<CountedLantern> moved = std::move(exact);
    EXPECT_EQ(general.As<CountedLantern>(), moved);
    EXPECT_EQ(lantern->GetHolderCount(), 2u);

    moved = nullptr;
    const Handle<Lantern> watcher = general.Uncounted();
    EXPECT_EQ(watcher, general);
    EXPECT_EQ(lantern->GetHolderCount(), 1u);

    // A holder of the destroyed object must not lower the count of whatever takes its slot.
    lantern.reset();
    CountedLantern next;
    const Handle<Lantern> holder = &next;
    general = nullptr;
    EXPECT_EQ(next.GetHolderCount(), 1u);
}

struct Request : Pooled {
    std::string url;
};

TEST(ArenaTest, ReusesStorageButNotReferences) {
    Arena<Request> arena;
    Request* request = arena.Acquire();
    request->url = "kept";
    const Ref<Request> old = request;

    arena.Release(request);
    EXPECT_THROW(arena.Release(request), ContractError);

    ASSERT_EQ(arena.Acquire(), request);
    EXPECT_EQ(request->url, "kept");
    EXPECT_FALSE(old);
    EXPECT_THROW(*old, ContractError);
    EXPECT_NE(old, Ref<Request>(request));
}

TEST(ArenaTest, AResetRecordComesBackEmptyAndItsOldReferencesStayDead) {
    Arena<Request> arena;
    Request* request = arena.Acquire();
    request->url = "long enough to live on the heap, not in the string";
    const Ref<Request> old = request;

    arena.ResetAndRelease(request);
    EXPECT_FALSE(old);
    EXPECT_EQ(arena.Acquire()->url, "");
    EXPECT_FALSE(old);
}

}  // namespace
}  // namespace Base
