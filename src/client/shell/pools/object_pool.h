#pragma once

#include <functional>
#include <vector>

#include "base/arena.h"
#include "base/log.h"

namespace Lightfoot {

/// Recycles records that derive from Pooled, the last released first. Keep a pool in a static: it owns its records,
/// also those that are in use. Main thread only.
template <class T>
class ObjectPool {
public:
    /// The action is the only reset that a record gets.
    explicit ObjectPool(std::function<void(T&)> actionOnRelease = {}) : actionOnRelease(std::move(actionOnRelease)) {}

    T* Get() { return arena.Acquire(); }

    /// Ends every Ref to the record. Releasing it again logs an error and changes nothing.
    void Release(T* record) {
        if (record->Pooled::IsReleased()) {
            Log::Error("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (actionOnRelease) {
            actionOnRelease(*record);
        }
        arena.Release(record);
    }

    /// Makes the idle records as new, which frees what they hold. Their own storage stays, as old Refs look at it.
    void Clear() {
        std::vector<T*> idle(arena.GetReleasedCount());
        for (T*& record : idle) {
            record = arena.Acquire();
        }
        for (T* record : idle) {
            arena.ResetAndRelease(record);
        }
    }

    size_t GetLiveCount() const { return arena.GetLiveCount(); }
    size_t GetIdleCount() const { return arena.GetReleasedCount(); }

private:
    Arena<T> arena;
    std::function<void(T&)> actionOnRelease;
};

/// Lends empty lists that keep their capacity, for scratch work in per-frame paths.
template <class T>
class ListPool {
public:
    struct List : Pooled, std::vector<T> {};

    static List* Get() { return pool.Get(); }
    static void Release(List* list) { pool.Release(list); }

private:
    static inline ObjectPool<List> pool{[](List& list) { list.clear(); }};
};

}  // namespace Lightfoot
