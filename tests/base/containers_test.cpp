#include <gmock/gmock.h>

#include "base/event.h"
#include "base/ordered_map.h"

namespace Base {
namespace {

using testing::ElementsAre;

struct Bell {
    void Ring(int times) { rung += times; }
    int rung = 0;
};

TEST(EventTest, RemovesByIdentity) {
    Event<int> event;
    Bell kept;
    Bell removed;
    event.Add(&kept, &Bell::Ring);
    event.Add(&kept, &Bell::Ring);
    event.Add(&removed, &Bell::Ring);
    const DelegateId lambda = event.Add([](int) { FAIL(); });

    event.Remove(&removed, &Bell::Ring);
    event.Remove(&kept, &Bell::Ring);
    event.Remove(lambda);
    event.Invoke(2);

    EXPECT_EQ(kept.rung, 2);
    EXPECT_EQ(removed.rung, 0);
}

TEST(EventTest, CallsASnapshotEvenWhenAListenerDestroysTheEvent) {
    auto event = std::make_unique<Event<>>();
    std::string trace;
    event->Add([&] {
        event->Add([&] { trace += "late"; });
        event.reset();
        trace += "first ";
    });
    event->Add([&] { trace += "second"; });

    event->Invoke();
    EXPECT_EQ(trace, "first second");
}

TEST(OrderedMapTest, KeepsInsertionOrderThroughRemovalsCopiesAndMoves) {
    OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"d", 3}, {"b", 4}};
    map.Remove("c");
    EXPECT_EQ(map.Take("b"), 4);
    map["c"] = 5;
    map["a"] = 6;
    EXPECT_FALSE(map.TryAdd("d", 0));
    EXPECT_THROW(map.Add("d", 0), ContractError);
    EXPECT_THROW(map.At("b"), ContractError);

    OrderedMap<std::string, int> copy = map;
    copy.RemoveIf([](const auto& entry) { return entry.second == 3; });
    const OrderedMap<std::string, int> moved = std::move(map);
    EXPECT_THAT(moved.GetKeys(), ElementsAre("a", "d", "c"));
    EXPECT_THAT(copy.GetValues(), ElementsAre(6, 5));
}

TEST(OrderedSetTest, AKeyAddedAgainKeepsItsPlace) {
    OrderedSet<int> set;
    for (const int key : {9, 2, 7, 9}) {
        set.Add(key);
    }
    set.Remove(2);
    EXPECT_THAT(set, ElementsAre(9, 7));
}

}  // namespace
}  // namespace Base
