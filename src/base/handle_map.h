#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/errors.h"
#include "base/handle.h"

namespace Base {

/// A map keyed by handles that finds an entry through the handle's slot instead of hashing it, for tables that
/// thousands of objects join and leave at once. Like a hashed map it keeps the entry of a destroyed object, under its
/// own key, until that key is removed, also when the slot serves another object meanwhile. It is walked in insertion
/// order. Main thread only.
template <class T, class Value>
class HandleMap {
public:
    size_t size() const { return count; }
    bool empty() const { return count == 0; }

    Value* Find(const Handle<T>& key) {
        const uint32_t place = FindPlace(key.GetKey());
        return place == kNowhere ? nullptr : &entries[place].value;
    }

    const Value* Find(const Handle<T>& key) const { return const_cast<HandleMap*>(this)->Find(key); }

    /// A new key comes with a value-initialised value. The key must not be empty.
    Value& operator[](const Handle<T>& key) {
        const uint64_t id = key.GetKey();
        const uint32_t place = FindPlace(id);
        return place == kNowhere ? Append(id, key, Value{}) : entries[place].value;
    }

    /// Leaves the value of a key that is there already. The key must not be empty.
    bool TryAdd(const Handle<T>& key, Value value) {
        const uint64_t id = key.GetKey();
        if (FindPlace(id) != kNowhere) {
            return false;
        }
        Append(id, key, std::move(value));
        return true;
    }

    bool Remove(const Handle<T>& key) {
        const uint64_t id = key.GetKey();
        const uint32_t place = FindPlace(id);
        if (place == kNowhere) {
            return false;
        }
        if (uint32_t& newest = newestPlaces[SlotOf(id)]; newest == place + 1) {
            newest = 0;
        } else {
            olderPlaces.erase(id);
        }
        Entry& entry = entries[place];
        entry.id = 0;
        entry.key = nullptr;
        entry.value = {};
        --count;
        return true;
    }

    void Clear() { *this = {}; }

    /// Calls `visit(key, value)` for each entry. The visit must not add or remove entries.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const Entry& entry : entries) {
            if (entry.id != 0) {
                visit(entry.key, entry.value);
            }
        }
    }

private:
    struct Entry {
        /// 0 where an entry was removed: the empty handle is never a key.
        uint64_t id = 0;
        Handle<T> key;
        Value value = {};
    };

    /// Below this, gaps are not worth closing.
    static constexpr size_t kMinCompactedSize = 64;
    static constexpr uint32_t kNowhere = UINT32_MAX;

    static uint32_t SlotOf(uint64_t id) { return static_cast<uint32_t>(id); }

    /// The place of the key's entry, or kNowhere.
    uint32_t FindPlace(uint64_t id) const {
        if (const uint32_t slot = SlotOf(id); slot < newestPlaces.size()) {
            if (const uint32_t newest = newestPlaces[slot]; newest != 0 && entries[newest - 1].id == id) {
                return newest - 1;
            }
        }
        if (olderPlaces.empty() || id == 0) [[likely]] {
            return kNowhere;
        }
        return FindOlderPlace(id);
    }

    /// Out of line, so that the common lookups need no stack frame.
    [[gnu::noinline]] uint32_t FindOlderPlace(uint64_t id) const {
        const auto found = olderPlaces.find(id);
        return found == olderPlaces.end() ? kNowhere : found->second;
    }

    /// For a key that is not there yet.
    Value& Append(uint64_t id, const Handle<T>& key, Value value) {
        Require(id != 0, "The empty handle cannot be a key");
        // Gaps are closed only when entries come back, so a table that is emptied and filled again closes them once.
        if (entries.size() > kMinCompactedSize && entries.size() - count > count) {
            Compact();
        }
        const auto place = static_cast<uint32_t>(entries.size());
        const uint32_t slot = SlotOf(id);
        if (slot >= newestPlaces.size()) {
            newestPlaces.resize(slot + 1);
        }
        // The entry there belongs to a destroyed object, whose key still finds it.
        if (const uint32_t newest = std::exchange(newestPlaces[slot], place + 1); newest != 0) {
            olderPlaces.emplace(entries[newest - 1].id, newest - 1);
        }
        ++count;
        return entries.emplace_back(id, key, std::move(value)).value;
    }

    void Compact() {
        // The slots of removed entries are cleared already, and those of the others are written again below.
        std::erase_if(entries, [](const Entry& entry) { return entry.id == 0; });
        for (uint32_t place = 0; place < entries.size(); ++place) {
            const uint64_t id = entries[place].id;
            if (const auto older = olderPlaces.find(id); older != olderPlaces.end()) {
                older->second = place;
            } else {
                newestPlaces[SlotOf(id)] = place + 1;
            }
        }
    }

    std::vector<Entry> entries;
    /// By slot: one more than the place of the entry that holds the slot's newest key, or 0.
    std::vector<uint32_t> newestPlaces;
    std::unordered_map<uint64_t, uint32_t> olderPlaces;
    size_t count = 0;
};

}  // namespace Base
