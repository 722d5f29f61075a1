#pragma once

// The two kinds of list through which the asset services spread their work over passes.

#include <array>
#include <utility>

#include "client/loading/load_types.h"
#include "client/shell/pools/r_linked_list.h"

namespace Lightfoot {

/// Throws for a value that names no list.
inline void RequireValid(LoadPriority priority) {
    Require(priority >= LoadPriority::StealLow && priority <= LoadPriority::WxSync, "No such load priority");
}

/// Records that wait, in one list for each priority. A record stands in the list of its own `loadPriority`, and
/// keeps its place there in `waitNode`.
template <class Item>
class WaitLists {
public:
    const RLinkedList<Item*>& operator[](LoadPriority priority) const { return lists.at(ToUnderlying(priority)); }
    int GetCount() const { return count; }

    /// Also moves a record that waits already.
    void Add(Item& item, LoadPriority priority) {
        Remove(item);
        item.waitNode = lists.at(ToUnderlying(priority)).AddLast(&item);
        item.loadPriority = priority;
        ++count;
        ++countOfAllPools;
    }

    void Remove(Item& item) {
        if (item.waitNode) {
            lists[ToUnderlying(item.loadPriority)].Remove(std::exchange(item.waitNode, nullptr));
            --count;
            --countOfAllPools;
        }
    }

    static inline int countOfAllPools = 0;

private:
    std::array<RLinkedList<Item*>, kLoadPriorityCount> lists;
    int count = 0;
};

/// Records that are looked at a few in each pass, every pass going on where the last one stopped. A record
/// keeps its place in `scanNode`, and may be removed during a walk.
template <class Item>
class ScanList {
public:
    int GetCount() const { return list.Count(); }
    Item* GetFirst() const { return list.FirstValue(); }

    void Add(Item& item) {
        if (!item.scanNode) {
            item.scanNode = list.AddLast(&item);
        }
    }

    void Remove(Item& item) {
        if (item.scanNode && item.scanNode == cursor) {
            cursor = cursor->Next;
        }
        list.Remove(std::exchange(item.scanNode, nullptr));
    }

    /// `visit` returns what its work has cost. The walk ends with the list, or when the budget is overdrawn.
    template <class Visit>
    void Walk(int budget, Visit&& visit) {
        if (!cursor) {
            cursor = list.First();
        }
        while (cursor && budget >= 0) {
            budget -= visit(*std::exchange(cursor, cursor->Next)->Value);
        }
    }

private:
    RLinkedList<Item*> list;
    RLinkedListNode<Item*>* cursor = nullptr;
};

}  // namespace Lightfoot
