#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "base/prelude.h"

namespace Base {

class HandleTarget;

namespace Detail {

struct HandleSlot {
    HandleTarget* target = nullptr;
    uint32_t generation = 0;
    uint32_t holders = 0;
};

/// Slot 0 is never given out, so an empty handle needs no test of its own.
extern HandleSlot* handleSlots;

/// A slot and the generation that it had when the handle was made. Both live in one word, so that handles copy and
/// swap as one: a bit field written alone and read back with its neighbour stalls the processor at each copy.
class HandleId {
public:
    constexpr HandleId() = default;
    constexpr HandleId(uint32_t slot, uint32_t generation) : bits(uint64_t{generation} << 32 | slot) {}

    uint32_t GetSlotIndex() const { return static_cast<uint32_t>(bits) & kSlotMask; }
    uint32_t GetGeneration() const { return static_cast<uint32_t>(bits >> 32); }

    /// Whether the handles made from this id count as holders of their target.
    bool IsCounted() const { return (bits & kCountedBit) != 0; }
    void SetCounted() { bits |= kCountedBit; }

    /// The generation in the high half and the slot in the low one.
    uint64_t GetKey() const { return bits & ~kCountedBit; }

    HandleSlot& GetSlot() const { return handleSlots[GetSlotIndex()]; }
    bool IsCurrent() const { return GetSlot().generation == GetGeneration(); }

private:
    static constexpr uint32_t kSlotMask = 0x7fffffff;
    static constexpr uint64_t kCountedBit = uint64_t{1} << 31;

    uint64_t bits = 0;
};

[[noreturn]] void ThrowDeadHandle(bool wasEverSet);

}  // namespace Detail

/// The base of everything that is reached through a Handle. Its handles die with it. Main thread only.
class HandleTarget {
public:
    HandleTarget(const HandleTarget&) = delete;
    HandleTarget& operator=(const HandleTarget&) = delete;

    /// How many handles name this target. Always 0 unless it asked for CountHolders.
    uint32_t GetHolderCount() const { return handleId.IsCurrent() ? handleId.GetSlot().holders : 0; }

protected:
    HandleTarget();
    ~HandleTarget();

    /// Counts the handles that are made from now on. Assets call this from their constructor.
    void CountHolders() { handleId.SetCounted(); }

    /// Kills the handles before the destructor does, for a target whose storage is freed later.
    void RetireHandles();

    /// The slot that its handles name, which a later target takes over once this one is gone.
    uint32_t GetHandleSlot() const { return handleId.GetSlotIndex(); }

private:
    template <class T>
    friend class Handle;

    Detail::HandleId handleId;
};

/// Names an object without owning it. Once the object is destroyed the handle tests false and throws when it is
/// followed, but stays a distinct map key. T may be incomplete until the handle is followed. Main thread only.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : Handle(target ? static_cast<const HandleTarget*>(target)->handleId : Detail::HandleId()) {}
    Handle(const Handle& other) : Handle(other.id) {}
    Handle(Handle&& other) noexcept : id(std::exchange(other.id, {})) {}

    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    Handle(const Handle<Derived>& other) : Handle(other.id) {}

    ~Handle() {
        if (id.IsCounted() && id.IsCurrent()) {
            --id.GetSlot().holders;
        }
    }

    Handle& operator=(Handle other) noexcept {
        std::swap(id, other.id);
        return *this;
    }

    explicit operator bool() const { return GetTarget() != nullptr; }

    /// Null when the handle is empty or its object is destroyed. Do not keep the pointer across a callback.
    T* Get() const { return static_cast<T*>(GetTarget()); }

    T* operator->() const { return &**this; }

    T& operator*() const {
        T* target = Get();
        if (!target) [[unlikely]] {
            Detail::ThrowDeadHandle(!IsEmpty());
        }
        return *target;
    }

    /// True when it names nothing, as opposed to something that is now destroyed.
    bool IsEmpty() const { return id.GetSlotIndex() == 0; }

    /// Stays the same after the object is destroyed, until a later one takes the slot over; 0 when empty. For tables
    /// that are kept beside the objects, by slot.
    uint32_t GetSlot() const { return id.GetSlotIndex(); }

    /// Equal for handles of the same object, before and after its destruction; 0 when empty.
    uint64_t GetKey() const { return id.GetKey(); }

    /// A handle to the same object that is not one of its holders, and neither are its copies.
    Handle Uncounted() const { return Handle(Detail::HandleId(id.GetSlotIndex(), id.GetGeneration())); }

    /// The same object as a derived class, or an empty handle when it is destroyed or of another class.
    template <class Derived>
    Handle<Derived> As() const {
        return dynamic_cast<Derived*>(Get());
    }

    template <class Other>
    bool operator==(const Handle<Other>& other) const {
        return GetKey() == other.GetKey();
    }

    /// A destroyed object compares equal to nullptr.
    bool operator==(const T* target) const { return Get() == target; }

private:
    template <class Other>
    friend class Handle;

    explicit Handle(Detail::HandleId id) : id(id) {
        if (id.IsCounted() && id.IsCurrent()) {
            ++id.GetSlot().holders;
        }
    }

    HandleTarget* GetTarget() const { return id.IsCurrent() ? id.GetSlot().target : nullptr; }

    Detail::HandleId id;
};

}  // namespace Base

template <class T>
struct std::hash<Base::Handle<T>> {
    size_t operator()(const Base::Handle<T>& handle) const noexcept { return handle.GetKey(); }
};
