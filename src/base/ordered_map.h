#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/errors.h"

namespace Base {

/// Lets a table of strings be searched with a string_view, without making a string.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

/// For tables that are only looked up. A table that is ever walked is an OrderedMap or an OrderedSet.
template <class Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;
using StringSet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

namespace Detail {

/// A hash table whose entries are also linked in the order of their insertion. `Entry` is the key itself, or a pair.
template <class Key, class Entry>
class LinkedTable {
protected:
    struct Node {
        template <class... Args>
        explicit Node(std::in_place_t, Args&&... args) : entry(std::forward<Args>(args)...) {}

        // The table hands out const nodes to protect their keys, which are const in the entry already.
        mutable Entry entry;
        mutable const Node* previous = nullptr;
        mutable const Node* next = nullptr;
    };

public:
    /// What a key is looked up by.
    using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

    template <class Seen>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Seen>;
        using difference_type = std::ptrdiff_t;
        using pointer = Seen*;
        using reference = Seen&;

        Iterator() = default;
        explicit Iterator(const Node* node) : node(node) {}

        Seen& operator*() const { return node->entry; }
        Seen* operator->() const { return &node->entry; }
        Iterator& operator++() { return *this = Iterator(node->next); }
        Iterator operator++(int) { return std::exchange(*this, Iterator(node->next)); }
        bool operator==(const Iterator&) const = default;

    private:
        const Node* node = nullptr;
    };

    using value_type = std::remove_const_t<Entry>;
    using iterator = Iterator<Entry>;
    using const_iterator = Iterator<const Entry>;

    LinkedTable() = default;
    LinkedTable(LinkedTable&& other) noexcept { Swap(other); }

    LinkedTable(const LinkedTable& other) {
        for (const Entry& entry : other) {
            Append(entry);
        }
    }

    LinkedTable& operator=(LinkedTable other) noexcept {
        Swap(other);
        return *this;
    }

    /// Equal when both hold equal entries in the same order, as a walk sees them.
    friend bool operator==(const LinkedTable& a, const LinkedTable& b)
        requires std::equality_comparable<Entry>
    {
        return std::ranges::equal(a, b);
    }

    iterator begin() { return iterator(first); }
    iterator end() { return {}; }
    const_iterator begin() const { return const_iterator(first); }
    const_iterator end() const { return {}; }
    size_t size() const { return nodes.size(); }
    bool empty() const { return nodes.empty(); }

    bool Contains(const KeyView& key) const { return FindNode(key) != nullptr; }
    void Reserve(size_t count) { nodes.reserve(count); }

    void Clear() {
        first = nullptr;
        last = nullptr;
        nodes.clear();
    }

    bool Remove(const KeyView& key) {
        const auto found = nodes.find(key);
        if (found == nodes.end()) {
            return false;
        }
        (found->previous ? found->previous->next : first) = found->next;
        (found->next ? found->next->previous : last) = found->previous;
        nodes.erase(found);
        return true;
    }

    /// The predicate must not change the table.
    template <class Predicate>
    void RemoveIf(Predicate&& predicate) {
        for (const Node* node = first; node;) {
            const Node* current = std::exchange(node, node->next);
            if (predicate(current->entry)) {
                Remove(KeyOf(*current));
            }
        }
    }

    /// A snapshot, for a walk whose callbacks may change the table.
    std::vector<Key> GetKeys() const {
        std::vector<Key> keys;
        keys.reserve(size());
        for (const Node* node = first; node; node = node->next) {
            keys.push_back(KeyOf(*node));
        }
        return keys;
    }

protected:
    const Node* FindNode(const KeyView& key) const {
        const auto found = nodes.find(key);
        return found == nodes.end() ? nullptr : &*found;
    }

    /// The key must be new.
    template <class... Args>
    Entry& Append(Args&&... args) {
        const Node& node = *nodes.emplace(std::in_place, std::forward<Args>(args)...).first;
        node.previous = last;
        (last ? last->next : first) = &node;
        last = &node;
        return node.entry;
    }

private:
    static const KeyView& KeyOf(const KeyView& key) { return key; }

    static const Key& KeyOf(const Node& node) {
        if constexpr (std::is_same_v<Entry, Key>) {
            return node.entry;
        } else {
            return node.entry.first;
        }
    }

    struct Hash {
        using is_transparent = void;
        size_t operator()(const auto& item) const { return std::hash<KeyView>()(KeyOf(item)); }
    };

    struct Equal {
        using is_transparent = void;
        bool operator()(const auto& a, const auto& b) const { return KeyOf(a) == KeyOf(b); }
    };

    void Swap(LinkedTable& other) {
        nodes.swap(other.nodes);
        std::swap(first, other.first);
        std::swap(last, other.last);
    }

    std::unordered_set<Node, Hash, Equal> nodes;
    const Node* first = nullptr;
    const Node* last = nullptr;
};

}  // namespace Detail

/// A hash map that is walked in insertion order. An entry stays at its address until it is removed.
template <class Key, class Value>
class OrderedMap : public Detail::LinkedTable<Key, std::pair<const Key, Value>> {
public:
    using KeyView = typename Detail::LinkedTable<Key, std::pair<const Key, Value>>::KeyView;

    OrderedMap() = default;

    OrderedMap(std::initializer_list<std::pair<Key, Value>> entries) {
        for (const auto& [key, value] : entries) {
            Add(key, value);
        }
    }

    /// Null when the key is absent.
    Value* Find(const KeyView& key) { return FindValue(key); }
    const Value* Find(const KeyView& key) const { return FindValue(key); }

    /// Throws when the key is absent.
    Value& At(const KeyView& key) { return RequireValue(key); }
    const Value& At(const KeyView& key) const { return RequireValue(key); }

    Value GetOr(const KeyView& key, Value fallback = {}) const {
        const Value* value = FindValue(key);
        return value ? *value : fallback;
    }

    /// Adds a default value when the key is absent.
    Value& operator[](const KeyView& key) {
        if (Value* value = FindValue(key)) {
            return *value;
        }
        return this->Append(std::piecewise_construct, std::forward_as_tuple(key), std::tuple()).second;
    }

    /// Throws when the key is present.
    Value& Add(const KeyView& key, Value value) {
        Require(!this->Contains(key), "The key is already in the map");
        return this->Append(key, std::move(value)).second;
    }

    bool TryAdd(const KeyView& key, Value value) {
        if (this->Contains(key)) {
            return false;
        }
        this->Append(key, std::move(value));
        return true;
    }

    /// Removes the entry and returns its value.
    std::optional<Value> Take(const KeyView& key) {
        Value* value = FindValue(key);
        if (!value) {
            return std::nullopt;
        }
        std::optional<Value> taken = std::move(*value);
        this->Remove(key);
        return taken;
    }

    /// A snapshot, for a walk whose callbacks may change the map.
    std::vector<Value> GetValues() const {
        std::vector<Value> values;
        values.reserve(this->size());
        for (const auto& entry : *this) {
            values.push_back(entry.second);
        }
        return values;
    }

private:
    Value* FindValue(const KeyView& key) const {
        const auto* node = this->FindNode(key);
        return node ? &node->entry.second : nullptr;
    }

    Value& RequireValue(const KeyView& key) const {
        Value* value = FindValue(key);
        Require(value != nullptr, "The key is not in the map");
        return *value;
    }
};

/// A hash set that is walked in insertion order.
template <class Key>
class OrderedSet : public Detail::LinkedTable<Key, Key> {
public:
    using KeyView = typename Detail::LinkedTable<Key, Key>::KeyView;
    using iterator = typename Detail::LinkedTable<Key, Key>::const_iterator;

    // These hide the table's own pair, through which a key could be changed.
    iterator begin() const { return Detail::LinkedTable<Key, Key>::begin(); }
    iterator end() const { return {}; }

    /// False when the key was there already; it then keeps its place.
    bool Add(const KeyView& key) {
        if (this->Contains(key)) {
            return false;
        }
        this->Append(key);
        return true;
    }
};

}  // namespace Base
