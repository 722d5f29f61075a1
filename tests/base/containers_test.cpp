/*
 * Checks events and the insertion-ordered and handle-keyed containers where they are changed in
 * awkward ways. The event tests add, remove, clear and even destroy from inside a call, and read
 * the order of calls from a trace string. The map tests remove and add again, then compare the
 * whole order, since a key that comes back goes to the end. One shared template puts both handle
 * containers through the same steps with a destroyed object's handle.
 */
#include <gmock/gmock.h>

#include <memory>

#include "base/errors.h"
#include "base/event.h"
#include "base/format.h"
#include "base/handle_map.h"
#include "base/handle_table.h"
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
    // A lambda has no object and method to be found by, so it is removed by the id that Add gives.
    const DelegateId lambda = event.Add([](int) { FAIL(); });

    event.Remove(&removed, &Bell::Ring);
    // Kept was added twice and this takes away one of the two, so Invoke(2) leaves rung at 2, not
    // 4 or 0.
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
        // The running lambda still uses its captures after this, so the call has to keep its
        // listeners alive without the event.
        event.reset();
        trace += "first ";
    });
    event->Add([&] { trace += "second"; });

    event->Invoke();
    EXPECT_EQ(trace, "first second");
}

TEST(EventTest, ACallerFollowsEveryChangeOfTheListenersBetweenCalls) {
    Event<int> event;
    std::string trace;
    // Made before its listener is added, so that the first listener can capture it.
    const DelegateId second = DelegateId::Unique();
    event.Add([&](int call) {
        trace += Format("a{0} ", call);
        if (call == 1) {
            event.Remove(second);
            event.Add([&](int later) { trace += Format("c{0} ", later); });
        } else if (call == 3) {
            // During call 3, c is still to come and is heard as c3; call 4 then reaches nobody.
            event.Clear();
        }
    });
    event.Add({second, [&](int call) { trace += Format("b{0} ", call); }});

    // One caller serves all five calls, so it has to notice changes made after it was built.
    Event<int>::Caller caller(event);
    for (int call = 0; call < 5; ++call) {
        caller.Invoke(call);
    }
    // Each call sees the listeners of its start: b still hears call 1, c first hears call 2.
    EXPECT_EQ(trace, "a0 b0 a1 b1 a2 c2 a3 c3 ");
}

TEST(OrderedMapTest, KeepsInsertionOrderThroughRemovalsCopiesAndMoves) {
    OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"d", 3}, {"b", 4}};
    map.Remove("c");
    EXPECT_EQ(map.Take("b"), 4);
    // The removed "c" comes back at the end, while "a" below is overwritten in place: a, d, c.
    map["c"] = 5;
    map["a"] = 6;
    EXPECT_FALSE(map.TryAdd("d", 0));
    EXPECT_THROW(map.Add("d", 0), ContractError);
    EXPECT_THROW(map.At("b"), ContractError);

    OrderedMap<std::string, int> copy = map;
    // Only the copy loses "d"; the map moved from below still has it, so the two share no entries.
    copy.RemoveIf([](const auto& entry) { return entry.second == 3; });
    const OrderedMap<std::string, int> moved = std::move(map);
    EXPECT_THAT(moved.GetKeys(), ElementsAre("a", "d", "c"));
    EXPECT_THAT(copy.GetValues(), ElementsAre(6, 5));
}

TEST(OrderedMapTest, IsEqualOnlyToTheSameEntriesInTheSameOrder) {
    const OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}};
    EXPECT_EQ(map, (OrderedMap<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_NE(map, (OrderedMap<std::string, int>{{"b", 2}, {"a", 1}}));
    EXPECT_NE(map, (OrderedMap<std::string, int>{{"a", 1}, {"b", 3}}));
    EXPECT_NE(map, (OrderedMap<std::string, int>{{"a", 1}}));
}

TEST(OrderedSetTest, AKeyAddedAgainKeepsItsPlace) {
    OrderedSet<int> set;
    // The second 9 neither moves the first nor adds another, so the set holds 9, 2, 7.
    for (const int key : {9, 2, 7, 9}) {
        set.Add(key);
    }
    set.Remove(2);
    EXPECT_THAT(set, ElementsAre(9, 7));
}

struct Lamp : HandleTarget {};

std::vector<int> ValuesOf(const HandleMap<Lamp, int>& map) {
    std::vector<int> values;
    map.ForEach([&](const Handle<Lamp>&, int value) { values.push_back(value); });
    return values;
}

/// Ends with one entry, of the value 4.
template <class Map>
Map ExpectADestroyedObjectsEntryApartFromTheNextOccupantOfItsSlot() {
    Map map;
    auto first = std::make_unique<Lamp>();
    const Handle<Lamp> old = first.get();
    map[old] = 1;
    first.reset();
    // Made only once the first lamp is gone, so that it can take the slot left free, while old
    // still names the destroyed one.
    Lamp second;
    const Handle<Lamp> fresh = &second;
    map[fresh] = 2;

    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(*map.Find(old), 1);
    EXPECT_EQ(*map.Find(fresh), 2);
    EXPECT_EQ(map[old], 1);
    // Compiled only for a map that has TryAdd.
    if constexpr (requires { map.TryAdd(old, 3); }) {
        EXPECT_FALSE(map.TryAdd(old, 3));
    }
    EXPECT_EQ(map.Find(Handle<Lamp>()), nullptr);
    EXPECT_FALSE(map.Remove(Handle<Lamp>()));
    // A null handle can be looked up and removed without effect, but indexing, which would have to
    // make an entry, throws.
    EXPECT_THROW(map[Handle<Lamp>()], ContractError);

    // Each of the two is removed while the other stays, so a removal that went by slot alone would
    // take the wrong entry.
    EXPECT_TRUE(map.Remove(fresh));
    EXPECT_EQ(*map.Find(old), 1);
    map[fresh] = 4;
    EXPECT_TRUE(map.Remove(old));
    EXPECT_FALSE(map.Remove(old));
    EXPECT_EQ(map.Find(old), nullptr);
    EXPECT_EQ(*map.Find(fresh), 4);
    EXPECT_EQ(map.size(), 1u);
    return map;
}

TEST(HandleMapTest, KeepsADestroyedObjectsEntryApartFromTheNextOccupantOfItsSlot) {
    const auto map = ExpectADestroyedObjectsEntryApartFromTheNextOccupantOfItsSlot<HandleMap<Lamp, int>>();
    EXPECT_THAT(ValuesOf(map), ElementsAre(4));
}

TEST(HandleTableTest, KeepsADestroyedObjectsEntryApartFromTheNextOccupantOfItsSlot) {
    ExpectADestroyedObjectsEntryApartFromTheNextOccupantOfItsSlot<HandleTable<Lamp, int>>();
}

TEST(HandleMapTest, KeepsInsertionOrderAndFindsEveryKeyThroughManyRemovals) {
    HandleMap<Lamp, int> map;
    std::vector<std::unique_ptr<Lamp>> lamps(300);
    for (int index = 0; index < 300; ++index) {
        lamps[index] = std::make_unique<Lamp>();
        map[lamps[index].get()] = index;
    }
    // A destroyed lamp's entry stays, and the lamp that takes its slot gets one of its own.
    lamps[7] = std::make_unique<Lamp>();
    map[lamps[7].get()] = 1000;
    for (int index = 0; index < 290; ++index) {
        // Index 7 now holds the new lamp, whose entry is to stay; the old lamp's entry stays too,
        // as no pointer here leads to it.
        if (index != 7) {
            map.Remove(lamps[index].get());
        }
    }
    // Its first entry was removed, so this one is added, and at the end. With 7, the ten from 290
    // to 299, and 1000, that makes 13.
    map.TryAdd(lamps[0].get(), 2000);

    EXPECT_THAT(ValuesOf(map), ElementsAre(7, 290, 291, 292, 293, 294, 295, 296, 297, 298, 299, 1000, 2000));
    EXPECT_EQ(map.size(), 13u);
    EXPECT_EQ(*map.Find(lamps[295].get()), 295);
    EXPECT_EQ(*map.Find(lamps[7].get()), 1000);
    EXPECT_EQ(*map.Find(lamps[0].get()), 2000);
}

}  // namespace
}  // namespace Base
