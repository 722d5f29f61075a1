#pragma once

#include <deque>
#include <vector>

#include "client/assets/objects/go_item.h"

namespace Lightfoot {

/// The half of GameObjects that takes objects back. It parks them under an inactive root, by template, hands them out
/// again, and destroys those that nobody has wanted for their life time.
///
/// Moving an object runs its behaviours' callbacks, which may create and release, so records are held by Ref there.
class GoPool {
public:
    explicit GoPool(GoItems& items) : items(items) {}

    void Initialize();

    /// Runs a cleanup, carries out the delayed releases, and looks at a few records for dead and expired objects.
    void Update();

    /// Leaves the records to their owner.
    void OnGameStop();

    /// Pools or destroys an object that is handed out. Any other record is left alone.
    void InternalDestoryOrBackPool(GoItem& item);
    void DelayDestoryOrBackPool(GoItem& item) { delayDestroyList.emplace_back(&item); }

    /// Gives the request a pooled object, under its parent and in the template's pose, if there is one for it.
    bool TryGetGoInPool(GoItem& item);

    int GetCount() const { return goCountInPool; }

private:
    using PooledItems = RLinkedList<GoItem*>;

    bool HasRoomFor(const GoItem& item) const;
    void InternalBackPool(GoItem& item);
    void TryBackGoPoolRooTransform(GoItem& item) const;
    void LeavePool(GoItem& item);
    GoItem* FindReusable(const GoItem& item) const;
    static void Resume(const GoItem& item);
    void InternalDestoryGo(GoItem& item);

    void UpdateCleanup();
    void UpdateDelayBackPool();
    int VisitForDestroy(GoItem& item);

    GoItems& items;
    Handle<GameObject> goPoolRoot;
    ByLifeLevel lifeTimes{};

    /// By the key of the template's handle, oldest first.
    std::unordered_map<uint64_t, PooledItems> goPool;
    int goCountInPool = 0;
    std::deque<Ref<GoItem>> waitCleanupList;
    std::vector<Ref<GoItem>> delayDestroyList;

    /// Parked objects that wait for the children which were attached to them to leave.
    std::deque<Ref<GoItem>> delayBackPoolList;
};

}  // namespace Lightfoot
