#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "base/prelude.h"

namespace Lightfoot {

template <class T>
class NativeArray;

/// Makes the large arrays of downloads, Lua packs and particle meshes, and counts those alive for the frame-rate
/// overlay. Main thread only.
class NativeMems {
public:
    /// Cleared to zero.
    template <class T>
    static NativeArray<T> CreateNativeArray(size_t length) {
        return NativeArray<T>(std::vector<T>(length));
    }

    /// Frees the array before its destructor would.
    template <class T>
    static void DisposeNativeArray(NativeArray<T>& array) {
        array = {};
    }

    static inline int totalCount = 0;
    static inline int64_t totalSize = 0;
};

/// An array of fixed length that NativeMems counts for as long as it holds elements.
template <class T>
class NativeArray {
public:
    NativeArray() = default;
    explicit NativeArray(std::vector<T> content) : elements(std::move(content)) { Count(1); }
    NativeArray(NativeArray&& other) noexcept { elements.swap(other.elements); }
    ~NativeArray() { Count(-1); }

    NativeArray& operator=(NativeArray other) noexcept {
        elements.swap(other.elements);
        return *this;
    }

    size_t size() const { return elements.size(); }
    bool empty() const { return elements.empty(); }
    std::span<T> AsSpan() { return elements; }
    std::span<const T> AsSpan() const { return elements; }

private:
    void Count(int sign) const {
        if (!elements.empty()) {
            NativeMems::totalCount += sign;
            NativeMems::totalSize += sign * static_cast<int64_t>(elements.size() * sizeof(T));
        }
    }

    std::vector<T> elements;
};

}  // namespace Lightfoot
