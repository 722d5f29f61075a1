#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "base/errors.h"

namespace Base {

/// The base of a record whose storage is recycled. Its generation tells one occupant from the next.
class Pooled {
public:
    Pooled() = default;

    // The generation belongs to the storage, so it is never copied with the contents.
    Pooled(const Pooled&) {}
    Pooled& operator=(const Pooled&) { return *this; }

    uint32_t GetGeneration() const { return generation; }
    bool IsReleased() const { return isReleased; }

    /// Ends every Ref to this record. Its arena does so on release; call it to end them earlier.
    void InvalidateRefs() { ++generation; }

private:
    template <class T>
    friend class Arena;

    uint32_t generation = 0;
    bool isReleased = false;
};

/// A pointer to a pooled record, for whatever may outlive it: a script, a tween, a completion, a queue entry.
/// It tests false once the record has been released, also when the storage is in use again.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* record) : record(record), generation(record ? record->GetGeneration() : 0) {}

    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    Ref(const Ref<Derived>& other) : record(other.record), generation(other.generation) {}

    explicit operator bool() const { return Get() != nullptr; }

    T* Get() const { return record && record->GetGeneration() == generation ? static_cast<T*>(record) : nullptr; }

    T* operator->() const { return &**this; }

    T& operator*() const {
        T* current = Get();
        Require(current != nullptr, "The record has been released");
        return *current;
    }

    bool operator==(const Ref&) const = default;

private:
    template <class Other>
    friend class Ref;
    friend struct std::hash<Ref>;

    Pooled* record = nullptr;
    uint32_t generation = 0;
};

namespace Detail {

/// Under the address sanitizer, forbids or allows access to all of a record but its Pooled base.
void Poison(void* record, size_t size, const Pooled& header);
void Unpoison(void* record, size_t size);

}  // namespace Detail

/// Storage for pooled records: addresses are stable, the record released last is the next one handed out, and nothing
/// is freed before the arena itself. Arenas are statics, so that pointers stay good across a restart.
template <class T>
class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    ~Arena() {
        for (T* record : released) {
            Detail::Unpoison(record, sizeof(T));
        }
    }

    /// A new record, or a released one as its release left it.
    T* Acquire() {
        if (released.empty()) {
            return &records.emplace_back();
        }
        T* record = released.back();
        released.pop_back();
        Detail::Unpoison(record, sizeof(T));
        record->Pooled::isReleased = false;
        return record;
    }

    /// The record keeps its contents and may still be read. Releasing it twice throws.
    void Release(T* record) {
        Require(!record->Pooled::isReleased, "The record was released twice");
        record->Pooled::isReleased = true;
        record->Pooled::InvalidateRefs();
        released.push_back(record);
    }

    /// For records that nothing may read once released: resets the contents, and has the sanitizer watch them.
    void ResetAndRelease(T* record) {
        *record = T();
        Release(record);
        Detail::Poison(record, sizeof(T), *record);
    }

    /// Constructs the record anew where it lies, so it need not be assignable, and may be read while released.
    void RebuildAndRelease(T* record) {
        Release(record);
        const uint32_t generation = record->Pooled::generation;
        std::destroy_at(record);
        std::construct_at(record);
        record->Pooled::generation = generation;
        record->Pooled::isReleased = true;
    }

    size_t GetLiveCount() const { return records.size() - released.size(); }
    size_t GetReleasedCount() const { return released.size(); }

private:
    std::deque<T> records;
    std::vector<T*> released;
};

}  // namespace Base

template <class T>
struct std::hash<Base::Ref<T>> {
    size_t operator()(const Base::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.record) + ref.generation;
    }
};
