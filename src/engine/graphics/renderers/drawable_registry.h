#pragma once

#include <array>
#include <span>

#include "engine/graphics/renderers/drawable.h"

namespace Vellum {

/// The drawables that take part in culling. A place is used again, under a new generation. Main thread only.
///
/// Beside each place it keeps the world bounds, so that culling walks these records in order instead of visiting each
/// drawable's mesh and matrix; the bounds are worked out again only when what they were made from has changed. In the
/// same way it keeps what gathering needs of a drawable that allows it (Drawable::GetItemSource), so that a drawing
/// call builds its items from these records alone.
class DrawableRegistry {
public:
    struct Slot {
        /// Null in a free place.
        Drawable* drawable = nullptr;
        GameObject* owner = nullptr;
        uint32_t generation = 0;
    };

    /// A drawable's items and the settings that drawing reads, as they were when it last listed them.
    struct KeptItems {
        static constexpr int kMaxMaterials = 2;

        /// The transform's placement stamp after its matrix was read; zero while nothing is kept.
        uint32_t stamp = 0;
        uint32_t transformSlot = 0;
        bool forceRenderingOff = false;
        ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
        int16_t sortingOrder = 0;
        int sortingLayerID = 0;
        uint32_t renderingLayerMask = 0;
        float sortingFudge = 0.0f;
        int materialCount = 0;
        const Matrix4x4* localToWorld = nullptr;
        const MaterialPropertyBlock* properties = nullptr;
        /// Not holders: drawing must not keep unused assets loaded, and takes one that has died for a change.
        Handle<Mesh> mesh;
        std::array<Handle<Material>, kMaxMaterials> materials;
    };

    static void Add(Drawable& drawable, GameObject& owner);
    static void Remove(Drawable& drawable);
    static std::span<const Slot> GetSlots();

    /// The world bounds of the drawable in that place, kept from an earlier frame while they hold.
    static Bounds GetBounds(uint32_t place);

    /// Makes the next culling ask the drawable for its bounds, and the next drawing call for its items.
    static void ForgetBounds(const Drawable& drawable);

    /// The kept items of the drawable in that place, or null when they no longer hold. The placement stamps are those
    /// of Transform::GetPlacementStamps.
    static const KeptItems* FindKeptItems(uint32_t place, std::span<const uint32_t> placementStamps);

    /// Asks the drawable in that place what its items are made from, and keeps that if it may; null when it does not.
    /// Keeps nothing unless its bounds are kept.
    static const KeptItems* KeepItems(uint32_t place);

    /// Makes the next drawing call ask the drawable for its items.
    static void ForgetItems(const Drawable& drawable);

    static void MarkVisible(Drawable& drawable);
    static bool WasVisible(const Drawable& drawable);
    static void EndFrame();

    /// Lets the next run number its places from the start, so that ties in sorting fall the same way.
    static void Stop();
};

}  // namespace Vellum
