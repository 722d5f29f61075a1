#pragma once

#include <span>

#include "engine/graphics/renderers/drawable.h"

namespace Vellum {

/// The drawables that take part in culling. A place is used again, under a new generation. Main thread only.
///
/// Beside each place it keeps the world bounds, so that culling walks these records in order instead of visiting each
/// drawable's mesh and matrix; the bounds are worked out again only when what they were made from has changed.
class DrawableRegistry {
public:
    struct Slot {
        /// Null in a free place.
        Drawable* drawable = nullptr;
        GameObject* owner = nullptr;
        uint32_t generation = 0;
    };

    static void Add(Drawable& drawable, GameObject& owner);
    static void Remove(Drawable& drawable);
    static std::span<const Slot> GetSlots();

    /// The world bounds of the drawable in that place, kept from an earlier frame while they hold.
    static Bounds GetBounds(uint32_t place);

    /// Makes the next culling ask the drawable for its bounds.
    static void ForgetBounds(const Drawable& drawable);

    static void MarkVisible(Drawable& drawable);
    static bool WasVisible(const Drawable& drawable);
    static void EndFrame();

    /// Lets the next run number its places from the start, so that ties in sorting fall the same way.
    static void Stop();
};

}  // namespace Vellum
