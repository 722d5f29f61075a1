#pragma once

#include <deque>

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

    void Push(int depth, T item) {
        if (depth > GetMaxDepth()) {
            queues.resize(depth + 1);
        }
        queues[depth].push_back(std::move(item));
    }

    /// Null when nothing waits at that depth.
    const T* Peek(int depth) const {
        return depth > GetMaxDepth() || queues[depth].empty() ? nullptr : &queues[depth].front();
    }

    T Pop(int depth) {
        T item = std::move(queues[depth].front());
        queues[depth].pop_front();
        return item;
    }

private:
    std::deque<std::deque<T>> queues;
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
