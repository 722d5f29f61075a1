#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "base/prelude.h"

namespace Lightfoot {

using Action = std::function<void()>;

/// Names one listener of one list. A list never uses an id again, so an old one is harmless.
enum class ListenerId : uint64_t { None = 0 };

/// Listeners in the order of their registration. Unlike an Event it is walked live: a listener that is removed during
/// the walk is not called, and one that is added is, unless the last listener adds it.
template <class Listener>
class ListenerList {
public:
    ListenerId Add(Listener listener) {
        const auto id = static_cast<ListenerId>(++addedCount);
        listeners.emplace_hint(listeners.end(), id, std::make_shared<const Listener>(std::move(listener)));
        return id;
    }

    void Remove(ListenerId id) { listeners.erase(id); }
    void Clear() { listeners.clear(); }

    template <class Visit>
    void ForEach(Visit visit) const {
        for (auto entry = listeners.begin(); entry != listeners.end();) {
            const bool wasLast = std::next(entry) == listeners.end();

            // A copy, because the listener may remove itself.
            const auto [id, listener] = *entry;
            visit(*listener);
            entry = wasLast ? listeners.end() : listeners.upper_bound(id);
        }
    }

private:
    std::map<ListenerId, std::shared_ptr<const Listener>> listeners;
    uint64_t addedCount = 0;
};

}  // namespace Lightfoot
