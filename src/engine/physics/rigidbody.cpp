#include "engine/physics/rigidbody.h"

#include "base/log.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_scene.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Vellum {
namespace {

/// The gap that a body keeps to what it slides along. Without it the body would catch on the seams between triangles.
constexpr float kSkin = 0.005f;
/// Enough for a corner of two walls and the floor.
constexpr int kMaxSurfacesPerStep = 4;

/// Carries one body's colliders through one step. It sweeps them along their whole way, so no fall is fast enough to
/// pass through the ground.
class Slide {
public:
    explicit Slide(const Transform& body)
        : world(PhysicsScene::GetWorld()), parts(body.GetOwner().GetComponentsInChildren<Collider>()), root(body) {
        std::erase_if(parts, [](const Handle<Collider>& part) { return !part->IsEnabled() || part->IsTrigger(); });
        for (const Handle<Collider>& part : parts) {
            PhysicsScene::Sync(*part);
        }
    }

    /// Returns how far the body gets, and leaves in `velocity` what the surfaces have made of it.
    Vector3 Run(Vector3& velocity, float seconds) {
        LeaveOverlaps();
        for (int surface = 0; surface < kMaxSurfacesPerStep && seconds > 0.0f; ++surface) {
            const Vector3 motion = velocity * seconds;
            const Vector3 direction = motion.Normalized();
            // Looking a little farther finds the ground again that the body is resting on.
            const std::optional<Obstacle> obstacle = FindObstacle(motion + direction * kSkin);
            if (!obstacle) {
                return offset + motion;
            }
            const CollisionContact& contact = obstacle->contact;
            offset += direction * contact.distance + contact.normal * kSkin;
            seconds *= 1.0f - contact.distance / motion.Magnitude();
            velocity = obstacle->surface.Deflect(velocity, contact.normal);
        }
        return offset;
    }

private:
    struct Obstacle {
        CollisionContact contact;
        SurfaceProperties surface;
    };

    CollisionWorld::Filter BlocksOf(const Collider& part) const {
        return [this, &part](const Collider& other) {
            return !other.IsTrigger() && part.CanTouch(other) && !other.GetTransform()->IsChildOf(root);
        };
    }

    /// A walking actor has no body, so it may well stand in the ground or a wall when it is given one.
    void LeaveOverlaps() {
        for (const Handle<Collider>& part : parts) {
            for (int surface = 0; surface < kMaxSurfacesPerStep; ++surface) {
                const std::vector<CollisionContact> contacts = world.FindContacts(*part, offset, BlocksOf(*part));
                if (contacts.empty()) {
                    break;
                }
                const CollisionContact deepest = std::ranges::min(contacts, {}, &CollisionContact::distance);
                offset += deepest.normal * (kSkin - deepest.distance);
            }
        }
    }

    std::optional<Obstacle> FindObstacle(Vector3 motion) const {
        std::optional<Obstacle> nearest;
        for (const Handle<Collider>& part : parts) {
            const std::optional<CollisionContact> contact = world.Sweep(*part, offset, motion, BlocksOf(*part));
            if (contact && (!nearest || contact->distance < nearest->contact.distance)) {
                nearest = {*contact, part->GetSurface().CombinedWith(contact->other->GetSurface())};
            }
        }
        return nearest;
    }

    CollisionWorld& world;
    std::vector<Handle<Collider>> parts;
    const Transform& root;
    Vector3 offset;
};

}  // namespace

void Rigidbody::SetVelocity(Vector3 value) {
    if (CheckFinite(value, "velocity")) {
        velocity = value;
    }
}

void Rigidbody::AddForce(Vector3 value) {
    if (CheckFinite(value, "force")) {
        force += value;
    }
}

void Rigidbody::Fields(FieldArchive& archive) {
    archive.Value("drag", drag);
    archive.Value("useGravity", useGravity);
    archive.Value("interpolate", interpolate);
}

void Rigidbody::OnEnable() {
    position = GetTransform()->GetPosition();
    previousPosition = position;
    shownPosition = position;
    PhysicsScene::Add(*this);
}

void Rigidbody::OnDisable() {
    Show(1.0f);
    PhysicsScene::Remove(*this);
}

void Rigidbody::Step(float deltaTime) {
    Show(1.0f);
    velocity += (useGravity ? force + Physics::kGravity : force) * deltaTime;
    force = Vector3::kZero;
    if (drag > 0.0f) {
        velocity *= std::max(1.0f - drag * deltaTime, 0.0f);
    }
    previousPosition = position;
    position += Slide(*GetTransform()).Run(velocity, deltaTime);
    Show(1.0f);
}

void Rigidbody::Show(float progress) {
    FollowTeleport();
    Transform& transform = *GetTransform();
    const Vector3 place = progress < 1.0f ? Vector3::Lerp(previousPosition, position, progress) : position;
    if (!place.Equals(shownPosition)) {
        transform.SetPosition(place);
        shownPosition = transform.GetPosition();
    }
}

void Rigidbody::FollowTeleport() {
    if (const Vector3 actual = GetTransform()->GetPosition(); !actual.Equals(shownPosition)) {
        position = actual;
        previousPosition = actual;
        shownPosition = actual;
    }
}

bool Rigidbody::CheckFinite(Vector3 value, const char* quantity) const {
    if (!value.IsFinite()) {
        Log::Error("The body '{0}' was given a {1} that is not finite", GetName(), quantity);
    }
    return value.IsFinite();
}

}  // namespace Vellum
