#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Vellum {

/// A number for each handle slot that rises whenever the object in the slot changes in a way that watchers of many
/// objects need to know of: a transform when its own local pose is set or it is given another parent (not when it
/// only moves with its parent), a canvas renderer when anything it shows is set, a mesh with each new version of its
/// data or a change of its readability. It rises too when an object of these classes takes a slot, and when any object
/// leaves one. So a
/// reader that took the number when it last read such an object, and finds it the same, knows that the object is
/// still there and unchanged without visiting it. Never zero, so 0 stands for "never read". Main thread only.
class ChangeStamps {
public:
    /// Inline, since moving a transform raises one and is hot enough to feel a call.
    static void Raise(uint32_t slot) {
        if (slot >= count) [[unlikely]] {
            Grow(slot);
        }
        // Skips zero when it wraps.
        stamps[slot] = std::max(stamps[slot] + 1, 1u);
    }

    /// By slot. A slot beyond the table has never been raised. Good until the next raise.
    static std::span<const uint32_t> GetAll() { return {stamps, count}; }

private:
    static void Grow(uint32_t slot);

    // The table's storage and size.
    static inline uint32_t* stamps = nullptr;
    static inline size_t count = 0;
};

}  // namespace Vellum
