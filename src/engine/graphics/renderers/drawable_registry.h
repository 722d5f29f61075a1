#pragma once

#include <span>

#include "engine/graphics/renderers/drawable.h"

namespace Vellum {

/// The drawables that take part in culling. A place is used again, under a new generation. Main thread only.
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

    static void MarkVisible(Drawable& drawable);
    static bool WasVisible(const Drawable& drawable);
    static void EndFrame();

    /// Lets the next run number its places from the start, so that ties in sorting fall the same way.
    static void Stop();
};

}  // namespace Vellum
