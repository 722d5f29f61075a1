#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/handle.h"
#include "engine/math/geometry.h"
#include "engine/scene/layers.h"

namespace Vellum {

class Collider;

/// Where a ray meets a collider.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Handle<Collider> collider;
};

/// Ray casts, and the rules that all colliders and bodies share. Nothing is built or moved until the first query, body
/// or trigger needs it. Main thread only.
///
/// A ray hits each collider once, triggers too. It passes through back faces and out of colliders that it starts in.
class Physics {
public:
    static constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};

    static void Start();
    static void Stop();

    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             int layerMask = Layers::kDefaultRaycastMask);

    /// Writes as many of the nearest hits as fit, nearest first, and returns their number.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance = kInfinity,
                               int layerMask = Layers::kDefaultRaycastMask);

    /// Nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = Layers::kDefaultRaycastMask);

    /// Makes the next query see where the colliders' objects are now. Each physics step does the same.
    static void SyncTransforms();

    /// The layer matrix: whether colliders of two layers pass through each other without trigger contacts.
    static void IgnoreLayerCollision(int layer, int otherLayer, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer, int otherLayer);
};

}  // namespace Vellum
