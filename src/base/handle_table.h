#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/errors.h"
#include "base/handle.h"

namespace Base {

/// A map keyed by handles that is only looked up, never walked: each entry sits at its handle's slot, so that finding,
/// adding and removing one costs a few instructions. Like a hashed map it keeps the entry of a destroyed object, under
/// its own key, until that key is removed, also when the slot serves another object meanwhile. Main thread only.
template <class T, class Value>
class HandleTable {
public:
    size_t size() const { return count; }
    bool empty() const { return count == 0; }

    Value* Find(const Handle<T>& key) {
        const uint64_t id = key.GetKey();
        if (Entry* entry = FindNewest(id)) {
            return &entry->value;
        }
        if (older.empty()) [[likely]] {
            return nullptr;
        }
        return FindOlder(id);
    }

    const Value* Find(const Handle<T>& key) const { return const_cast<HandleTable*>(this)->Find(key); }

    /// A new key comes with a value-initialised value. The key must not be empty.
    Value& operator[](const Handle<T>& key) {
        const uint64_t id = key.GetKey();
        if (Entry* entry = FindNewest(id)) {
            return entry->value;
        }
        // The common new key, whose slot is free and which no older entry can hold.
        const uint32_t slot = SlotOf(id);
        if (id != 0 && older.empty() && slot < newest.size() && !newest[slot].isUsed) [[likely]] {
            return Occupy(newest[slot], id);
        }
        return FindOrAdd(key);
    }

    bool Remove(const Handle<T>& key) {
        const uint64_t id = key.GetKey();
        if (Entry* entry = FindNewest(id)) {
            *entry = {};
        } else if (older.empty() || !EraseOlder(id)) {
            return false;
        }
        --count;
        return true;
    }

    void Clear() { *this = {}; }

private:
    struct Entry {
        uint32_t generation = 0;
        bool isUsed = false;
        Value value = {};
    };

    static uint32_t SlotOf(uint64_t id) { return static_cast<uint32_t>(id); }
    static uint32_t GenerationOf(uint64_t id) { return static_cast<uint32_t>(id >> 32); }

    // The paths that reach the older entries or grow the table are out of line, so that the common ones need no stack
    // frame: a scene switch registers and removes thousands of renderers.

    [[gnu::noinline]] Value* FindOlder(uint64_t id) {
        const auto found = older.find(id);
        return found == older.end() ? nullptr : &found->second;
    }

    [[gnu::noinline]] bool EraseOlder(uint64_t id) { return older.erase(id) != 0; }

    [[gnu::noinline]] Value& FindOrAdd(const Handle<T>& key) {
        if (Value* value = Find(key)) {
            return *value;
        }
        const uint64_t id = key.GetKey();
        Require(id != 0, "The empty handle cannot be a key");
        const uint32_t slot = SlotOf(id);
        if (slot >= newest.size()) {
            newest.resize(slot + 1);
        }
        // The entry there belongs to a destroyed object, whose key still finds it.
        Entry& entry = newest[slot];
        if (entry.isUsed) {
            older.emplace(uint64_t{entry.generation} << 32 | slot, std::move(entry.value));
        }
        return Occupy(entry, id);
    }

    Value& Occupy(Entry& entry, uint64_t id) {
        entry = {GenerationOf(id), true, Value{}};
        ++count;
        return entry.value;
    }

    Entry* FindNewest(uint64_t id) {
        if (const uint32_t slot = SlotOf(id); slot < newest.size()) {
            Entry& entry = newest[slot];
            if (entry.isUsed && entry.generation == GenerationOf(id)) {
                return &entry;
            }
        }
        return nullptr;
    }

    /// By slot: the entry of the key that came last.
    std::vector<Entry> newest;
    std::unordered_map<uint64_t, Value> older;
    size_t count = 0;
};

}  // namespace Base
