/*
 * Passes ray queries on to the physics scene's collision world, hooks the scene's steps into the
 * frame loop, and keeps the layer matrix as one 32-bit mask per layer. The matrix is written in
 * both directions, so a lookup reads just one of the two masks. Stop drops the scene and the
 * matrix together.
 */
#include "engine/physics/physics.h"

#include "engine/physics/colliders.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/frame_loop.h"

namespace Vellum {
namespace {

/// For each layer, the mask of those that it ignores.
std::array<uint32_t, Layers::kCount> ignoredLayers;

void RequireLayers(int layer, int otherLayer) {
    Require(Layers::IsValid(layer) && Layers::IsValid(otherLayer), "Layer numbers must be between 0 and 31");
}

// Changes one direction; the caller mirrors it. For otherLayer 3 the bit is 8, so ignoring turns a
// mask of 1 into 9, and undoing that gives 1 again.
void SetIgnored(int layer, int otherLayer, bool ignore) {
    const uint32_t bit = 1u << otherLayer;
    ignoredLayers[layer] = ignore ? ignoredLayers[layer] | bit : ignoredLayers[layer] & ~bit;
}

}  // namespace

void Physics::Start() {
    ClassRegistry::Register<Collider, BoxCollider, CapsuleCollider, MeshCollider, PolygonCollider2D, Rigidbody,
                            PhysicsMaterial, PhysicsSettings>();
    FrameLoop::Add(FramePhase::Begin, PhysicsScene::EndInterpolation);
    FrameLoop::Add(FramePhase::Physics, PhysicsScene::Step);
    FrameLoop::Add(FramePhase::Input, PhysicsScene::Interpolate);
}

void Physics::Stop() {
    PhysicsScene::Reset();
    // The next world to open applies the settings anew, so pairs from this run must not linger in
    // the matrix.
    ignoredLayers = {};
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return RaycastNonAlloc(ray, {&hit, 1}, maxDistance, layerMask) > 0 ? std::optional(hit) : std::nullopt;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask) {
    return PhysicsScene::GetWorld().Raycast(ray, hits, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    // A ray hits each collider at most once, so one slot per shape has room for every hit. The
    // resize then cuts off the slots that stayed empty.
    std::vector<RaycastHit> hits(PhysicsScene::GetWorld().GetShapeCount());
    hits.resize(RaycastNonAlloc(ray, hits, maxDistance, layerMask));
    return hits;
}

void Physics::SyncTransforms() {
    PhysicsScene::MarkAllMoved();
}

void Physics::IgnoreLayerCollision(int layer, int otherLayer, bool ignore) {
    RequireLayers(layer, otherLayer);
    SetIgnored(layer, otherLayer, ignore);
    SetIgnored(otherLayer, layer, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer, int otherLayer) {
    RequireLayers(layer, otherLayer);
    return Layers::IsInMask(otherLayer, static_cast<int>(ignoredLayers[layer]));
}

}  // namespace Vellum
