#pragma once

#include <memory>
#include <unordered_map>
#include <utility>

#include "client/shell/pools/object_pool.h"

namespace Lightfoot {

template <class T>
class RLinkedList;

/// An entry of an RLinkedList, and the handle by which it is removed. Forget it on removal: any list may reuse it.
template <class T>
struct RLinkedListNode : Pooled {
    T Value{};
    RLinkedListNode* Next = nullptr;
    RLinkedListNode* Previous = nullptr;
    RLinkedList<T>* linkedList = nullptr;
};

/// A doubly linked list of pointers or handles, as in RLinkedList<LoadItem*>, whose nodes are pooled. It does not own
/// what the values name. Main thread only.
template <class T>
class RLinkedList : public Pooled {
public:
    using Node = RLinkedListNode<T>;

    /// For walks that remove nothing but the current value. Any other walk uses the cursor.
    class Iterator {
    public:
        explicit Iterator(const Node* node) : node(node), next(node ? node->Next : nullptr) {}

        T operator*() const { return node->Value; }
        Iterator& operator++() { return *this = Iterator(next); }
        bool operator==(const Iterator& other) const { return node == other.node; }

    private:
        const Node* node;
        const Node* next;
    };

    RLinkedList() = default;
    RLinkedList(RLinkedList&& other) noexcept { *this = std::move(other); }
    ~RLinkedList() { Clear(); }

    /// The nodes move with their values, so they stay good as handles.
    RLinkedList& operator=(RLinkedList&& other) noexcept {
        Clear();
        std::swap(state, other.state);
        for (Node* node = state.firstNode; node; node = node->Next) {
            node->linkedList = this;
        }
        return *this;
    }

    int Count() const { return state.count; }
    Node* First() const { return state.firstNode; }
    T FirstValue() const { return state.firstNode ? state.firstNode->Value : T(); }
    Iterator begin() const { return Iterator(state.firstNode); }
    Iterator end() const { return Iterator(nullptr); }

    /// An empty value logs an error and gives no node.
    Node* AddLast(const T& value) {
        if (value == T()) {
            Log::Error("[RLinkedList] AddLast失败！Value为null");
            return nullptr;
        }
        Node* node = GetNodePool().Get();
        node->Value = value;
        node->linkedList = this;
        node->Previous = std::exchange(state.lastNode, node);
        (node->Previous ? node->Previous->Next : state.firstNode) = node;
        if (state.lookup) {
            state.lookup->emplace(value, node);
        }
        ++state.count;
        return node;
    }

    /// Null is ignored. A node that is not in this list logs an error and changes nothing.
    void Remove(Node* node) {
        if (!node) {
            return;
        }
        if (node->linkedList != this) {
            Log::Error("[RLinkedList] Remove失败！该节点未在链表中 : {0}", node->linkedList ? "RLinkedList" : "");
            return;
        }
        (node->Previous ? node->Previous->Next : state.firstNode) = node->Next;
        (node->Next ? node->Next->Previous : state.lastNode) = node->Previous;
        if (state.loopNextNode == node) {
            state.loopNextNode = node->Next;
        }
        RemoveFromLookup(node);
        GetNodePool().Release(node);
        --state.count;
    }

    void RemoveFirst() { Remove(state.firstNode); }
    void RemoveValue(const T& value) { Remove(FindValue(value)); }
    bool ContainsValue(const T& value) { return FindValue(value) != nullptr; }

    Node* FindValue(const T& value) {
        if (state.count >= kLookupFromCount) {
            const Lookup& lookup = GetLookup();
            const auto found = lookup.find(value);
            return found == lookup.end() ? nullptr : found->second;
        }
        Node* node = state.firstNode;
        while (node && node->Value != value) {
            node = node->Next;
        }
        return node;
    }

    /// Also ends a cursor walk.
    void Clear() {
        for (Node* node = std::exchange(state, {}).firstNode; node;) {
            GetNodePool().Release(std::exchange(node, node->Next));
        }
    }

    /// Starts the cursor walk, during which any node may be removed. False when the list is empty or being walked.
    bool LoopBegin() {
        if (state.isLooping || state.count == 0) {
            return false;
        }
        state.isLooping = true;
        state.loopNextNode = state.firstNode;
        return true;
    }

    /// Null at the end.
    Node* LoopNext() {
        return state.loopNextNode ? std::exchange(state.loopNextNode, state.loopNextNode->Next) : nullptr;
    }

    void LoopEnd() {
        state.isLooping = false;
        state.loopNextNode = nullptr;
    }

private:
    /// Most lists are short, and scanning those is cheaper than keeping a map.
    static constexpr int kLookupFromCount = 8;

    /// A value belongs in a list only once, but a second entry must not make the map disagree with the list.
    using Lookup = std::unordered_multimap<T, Node*>;

    struct State {
        Node* firstNode = nullptr;
        Node* lastNode = nullptr;
        Node* loopNextNode = nullptr;
        std::unique_ptr<Lookup> lookup;
        int count = 0;
        bool isLooping = false;
    };

    static ObjectPool<Node>& GetNodePool() {
        // Never destroyed, because static lists give their nodes back while the process exits.
        static auto* pool = new ObjectPool<Node>([](Node& node) { node = Node(); });
        return *pool;
    }

    const Lookup& GetLookup() {
        if (!state.lookup) {
            state.lookup = std::make_unique<Lookup>();
            for (Node* node = state.firstNode; node; node = node->Next) {
                state.lookup->emplace(node->Value, node);
            }
        }
        return *state.lookup;
    }

    void RemoveFromLookup(Node* node) {
        if (state.lookup) {
            auto entry = state.lookup->equal_range(node->Value).first;
            while (entry->second != node) {
                ++entry;
            }
            state.lookup->erase(entry);
        }
    }

    State state;
};

/// Lends empty linked lists.
template <class T>
class RLinkedListPool {
public:
    static RLinkedList<T>* Get() { return pool.Get(); }
    static void Release(RLinkedList<T>* list) { pool.Release(list); }

private:
    static inline ObjectPool<RLinkedList<T>> pool{&RLinkedList<T>::Clear};
};

}  // namespace Lightfoot
