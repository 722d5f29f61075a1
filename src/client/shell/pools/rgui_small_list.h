#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "base/errors.h"

namespace Lightfoot {

/// An array list whose reads never fail: outside its storage they give the default value.
template <class T>
class RGUISmallList {
public:
    int Count() const { return count; }

    /// Reads the storage, so after Clear it still finds the old elements.
    T Item(int index) const { return index >= 0 && std::cmp_less(index, data.size()) ? data[index] : T(); }
    T First() const { return count > 0 ? data.front() : T(); }
    T Last() const { return Item(count - 1); }

    auto begin() const { return data.begin(); }
    auto end() const { return data.begin() + count; }

    void Add(T item) { Insert(std::move(item), count); }
    void AddStart(T item) { Insert(std::move(item), 0); }

    void Insert(T item, int index) {
        Require(index >= 0 && index <= count, "RGUISmallList index out of range");
        if (std::cmp_equal(count, data.size())) {
            data.resize(std::max(kFirstCapacity, data.size() * 2));
        }
        std::move_backward(data.begin() + index, data.begin() + count, data.begin() + count + 1);
        data[index] = std::move(item);
        ++count;
    }

    /// An empty list gives the default value.
    T RemoveAt(int index) {
        if (count == 0) {
            return T();
        }
        Require(index >= 0 && index < count, "RGUISmallList index out of range");
        std::rotate(data.begin() + index, data.begin() + index + 1, data.begin() + count);
        --count;
        return std::exchange(data[count], T());
    }

    /// Removes and returns the first equal element; gives the default value when there is none.
    T Remove(const T& item) {
        const bool isEmptyReference = !std::is_arithmetic_v<T> && item == T();
        const auto found = std::find(begin(), end(), item);
        return isEmptyReference || found == end() ? T() : RemoveAt(static_cast<int>(found - begin()));
    }

    void Clear() { count = 0; }

private:
    static constexpr size_t kFirstCapacity = 64;

    std::vector<T> data;
    int count = 0;
};

}  // namespace Lightfoot
