#pragma once

#include <vector>

#include "base/ordered_map.h"
#include "engine/scene/guarded_call.h"

namespace Vellum {

/// The enabled components of one class, in the order in which they were enabled. Each adds and removes itself.
template <class T>
class RunningList {
public:
    void Add(T& component) { members.Add(&component); }
    void Remove(T& component) { members.Remove(&component); }

    /// A step may enable, disable or destroy any member; those that it enables wait for the next walk.
    template <class Step>
    void ForEach(Step step) {
        snapshot.assign(members.begin(), members.end());
        for (const Handle<T>& member : snapshot) {
            if (T* component = member.Get(); component && component->IsActiveAndEnabled()) {
                GuardedCall([&] { step(*component); }, component);
            }
        }
    }

private:
    OrderedSet<Handle<T>> members;
    std::vector<Handle<T>> snapshot;
};

}  // namespace Vellum
