/*
 * Keeps the registered colliders, triggers and bodies, and brings the collision world up to date
 * on demand. Changes wait in a set or a flag until GetWorld hands the colliders concerned to their
 * own Sync. Step moves the bodies, then compares the trigger contacts with those of the step
 * before to find which began and which ended. All of this sits in one State, which Reset replaces
 * as a whole.
 */
#include "engine/physics/physics_scene.h"

#include <map>

#include "base/log.h"
#include "base/ordered_map.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/time.h"

namespace Vellum {
namespace {

/// One side of a trigger contact. The object is kept apart, because it may outlive its collider.
struct Touch {
    Handle<GameObject> object;
    Handle<Collider> other;
};

/// By the instance ids of the collider and the other one, which gives the callbacks a fixed order.
using Touches = std::map<std::pair<int, int>, Touch>;

// The weak pointer leaves ownership with the colliders, so the cache does not keep unused
// triangles alive. The version tells whether the mesh has changed since they were built.
struct SharedTriangles {
    uint32_t meshVersion = 0;
    std::weak_ptr<CollisionMesh> triangles;
};

struct State {
    std::optional<CollisionWorld> world;
    OrderedSet<Collider*> colliders;
    OrderedSet<Collider*> changed;
    OrderedSet<Collider*> triggers;
    OrderedSet<Rigidbody*> bodies;
    // Makes the next GetWorld sync all colliders instead of just the changed ones.
    bool mayHaveMoved = false;
    Touches touches;
    /// By the instance id of the mesh.
    std::unordered_map<int, SharedTriangles> meshes;
};

std::optional<State> state(std::in_place);

// A pair can turn up repeatedly, from several contacts or because both colliders are triggers;
// try_emplace keeps the first entry and drops the rest.
void AddTouch(Touches& touches, Collider& collider, Collider& other) {
    touches.try_emplace({collider.GetInstanceId(), other.GetInstanceId()}, Touch{collider.GetGameObject(), &other});
}

Touches FindTouches() {
    Touches touches;
    for (Collider* trigger : state->triggers) {
        const auto canTouch = [trigger](const Collider& other) { return trigger->CanTouch(other); };
        for (const CollisionContact& contact : PhysicsScene::GetWorld().FindContacts(*trigger, {}, canTouch)) {
            AddTouch(touches, *trigger, *contact.other);
            AddTouch(touches, *contact.other, *trigger);
        }
    }
    return touches;
}

// Calls back for the touches that `except` lacks. Adding or removing colliders in a callback
// leaves both maps alone, so the loop stays valid; a Reset would not.
void Report(const Touches& touches, const Touches& except,
            void (ITriggerListener::*callback)(const Handle<Collider>&)) {
    for (const auto& entry : touches) {
        const Touch& touch = entry.second;
        if (touch.object && !except.contains(entry.first)) {
            touch.object->ForEachInterface<ITriggerListener>([&](Component& component, ITriggerListener& listener) {
                GuardedCall([&] { (listener.*callback)(touch.other); }, &component);
            });
        }
    }
}

void UpdateTriggers() {
    // The new touches are in place before any callback runs. If a trigger touched A before and
    // touches B now, A's exit is reported first, then B's entry.
    const Touches before = std::exchange(state->touches, FindTouches());
    Report(before, state->touches, &ITriggerListener::OnTriggerExit);
    Report(state->touches, before, &ITriggerListener::OnTriggerEnter);
}

}  // namespace

// Also runs for colliders that are already registered, so one that has stopped being a trigger has
// to leave the trigger set here.
void PhysicsScene::AddOrRefresh(Collider& collider) {
    state->colliders.Add(&collider);
    state->changed.Add(&collider);
    if (collider.IsTrigger()) {
        state->triggers.Add(&collider);
    } else {
        state->triggers.Remove(&collider);
    }
}

// The touches keep their entries for this collider. The next step no longer finds them, and so
// reports the exit.
void PhysicsScene::Remove(Collider& collider) {
    state->colliders.Remove(&collider);
    state->changed.Remove(&collider);
    state->triggers.Remove(&collider);
    if (state->world) {
        state->world->Remove(collider);
    }
}

void PhysicsScene::Add(Rigidbody& body) {
    state->bodies.Add(&body);
}

void PhysicsScene::Remove(Rigidbody& body) {
    state->bodies.Remove(&body);
}

void PhysicsScene::MarkAllMoved() {
    state->mayHaveMoved = true;
}

CollisionWorld& PhysicsScene::GetWorld() {
    if (!state->world) {
        state->world.emplace();
        PhysicsSettings::ApplyBuiltIn();
    }
    CollisionWorld& world = *state->world;
    // Reading the flag also clears it, so one mark costs one full sync. Every changed collider is
    // in `colliders` too, as both sets are filled and emptied together; a full sync therefore
    // covers the changed ones, and clearing them afterwards loses nothing.
    const OrderedSet<Collider*>& stale = std::exchange(state->mayHaveMoved, false) ? state->colliders : state->changed;
    if (!stale.empty()) {
        for (Collider* collider : stale) {
            collider->Sync(world);
        }
        state->changed.Clear();
    }
    return world;
}

// GetWorld alone may skip this collider if it moved without being noted, hence the second,
// explicit sync.
void PhysicsScene::Sync(Collider& collider) {
    collider.Sync(GetWorld());
}

std::shared_ptr<CollisionMesh> PhysicsScene::ShareTriangles(const Mesh& mesh) {
    const auto known = state->meshes.find(mesh.GetInstanceId());
    if (known != state->meshes.end() && known->second.meshVersion == mesh.GetVersion()) {
        if (std::shared_ptr<CollisionMesh> triangles = known->second.triangles.lock()) {
            return triangles;
        }
    }
    std::shared_ptr<CollisionMesh> triangles =
        mesh.IsReadable() ? BuildCollisionMesh(mesh.GetVertices(), mesh.GetTriangles()) : nullptr;
    if (!triangles) {
        Log::Warning("The mesh '{0}' has no triangles that a collider can read", mesh.GetName());
    }
    // Drops entries whose triangles nobody holds any more, so the map does not grow with every
    // mesh ever used. A failed build is stored as an expired entry, so the next request tries
    // again.
    std::erase_if(state->meshes, [](const auto& entry) { return entry.second.triangles.expired(); });
    state->meshes[mesh.GetInstanceId()] = {mesh.GetVersion(), triangles};
    return triangles;
}

void PhysicsScene::Step() {
    // Objects may have been moved since the last sync, and the bodies must meet them where they
    // are now. The second mark below is for the moves that the bodies make themselves, so that
    // triggers are tested at the new places.
    MarkAllMoved();
    for (Rigidbody* body : state->bodies) {
        body->Step(Time::kFixedDeltaTime);
    }
    MarkAllMoved();
    UpdateTriggers();
}

void PhysicsScene::Interpolate() {
    // Subtracted as doubles, because two large clock times would lose their small difference as
    // floats. A quarter of a step after the latest one, progress is 0.25.
    const double sinceStep = Time::GetTimeAsDouble() - Time::GetFixedTimeAsDouble();
    const float progress = static_cast<float>(sinceStep) / Time::kFixedDeltaTime;
    for (Rigidbody* body : state->bodies) {
        if (body->interpolate) {
            body->Show(progress);
        }
    }
}

void PhysicsScene::EndInterpolation() {
    // Takes in every body, not just the interpolated ones, so that one whose flag was switched off
    // after it was shown in between still gets back to its place.
    for (Rigidbody* body : state->bodies) {
        body->Show(1.0f);
    }
}

void PhysicsScene::Reset() {
    state.emplace();
}

}  // namespace Vellum
