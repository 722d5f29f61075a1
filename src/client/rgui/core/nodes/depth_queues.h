#pragma once

#include <vector>

#include "client/loading/memory/webgl_memory.h"
#include "client/shell/system_infos.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {

/// One queue for each depth in the hierarchy, made on demand.
template <class T>
class DepthQueues {
public:
    /// The greatest depth ever queued, or -1.
    int GetMaxDepth() const { return static_cast<int>(queues.size()) - 1; }

    /// How many items wait, at all depths.
    size_t GetCount() const {
        size_t count = 0;
        for (const Queue& queue : queues) {
            count += queue.items.size() - queue.head;
        }
        return count;
    }

    void Push(int depth, T item) {
        if (depth > GetMaxDepth()) {
            queues.resize(depth + 1);
        }
        queues[depth].items.push_back(std::move(item));
    }

    /// Null when nothing waits at that depth.
    const T* Peek(int depth) const {
        if (depth > GetMaxDepth()) {
            return nullptr;
        }
        const Queue& queue = queues[depth];
        return queue.head < queue.items.size() ? &queue.items[queue.head] : nullptr;
    }

    T Pop(int depth) {
        Queue& queue = queues[depth];
        T item = std::move(queue.items[queue.head++]);
        // A queue that empties starts again at the front of its storage, and one that never does sheds what it has
        // handed out once that is the greater part.
        if (queue.head == queue.items.size()) {
            queue.items.clear();
            queue.head = 0;
        } else if (queue.head >= kShedAt && queue.head * 2 >= queue.items.size()) {
            queue.items.erase(queue.items.begin(), queue.items.begin() + static_cast<ptrdiff_t>(queue.head));
            queue.head = 0;
        }
        return item;
    }

private:
    static constexpr size_t kShedAt = 256;

    /// The items before `head` have been handed out.
    struct Queue {
        std::vector<T> items;
        size_t head = 0;
    };

    std::vector<Queue> queues;
};

/// How many things go back to their pool in one frame. A device with little memory needs them back sooner, and a
/// desktop whose frames have stalled, as in a hidden window, would otherwise never catch up.
struct ReturnBudget {
    int ForThisFrame() const {
        if (!SystemInfos::GetIsMobileDevice() && SRPTime::GetIsExceptionDeltaTime()) {
            return stalledDesktop;
        }
        switch (WebGLMemory::memoryCapacity) {
            case WebGLMemory::MemoryCapacity::Low:
                return low;
            case WebGLMemory::MemoryCapacity::Normal:
                return normal;
            default:
                return big;
        }
    }

    int big = 0;
    int normal = 0;
    int low = 0;
    int stalledDesktop = 0;
};

}  // namespace Lightfoot
