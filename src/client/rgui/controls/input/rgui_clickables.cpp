/*
 * Turns taps into clicks on world objects or on the ground. Each clickable part gathers the
 * colliders of its game object and registers with the owner it is linked to, which switches them
 * and holds the click listener. The manager receives taps from the bridge, casts a ray through
 * PickTap, and triggers either the hit part's owner or the ground event.
 */
#include "client/rgui/controls/input/rgui_clickables.h"

#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/shell/webgl_bridge.h"
#include "engine/graphics/view/camera.h"
#include "engine/physics/colliders.h"

namespace Lightfoot {
namespace {

constexpr size_t kMaxHits = 20;

Ref<RGUIClickManager> instance;

/// The hit with the smallest distance among those that pass, the first of equals.
const RaycastHit* FindNearest(std::span<const RaycastHit> hits, const std::function<bool(const RaycastHit&)>& passes) {
    const RaycastHit* nearest = nullptr;
    for (const RaycastHit& hit : hits) {
        // The distance is compared first, so the filter runs only for hits that could win. With
        // distances 5, 3 and 3, where the first 3 fails the filter, the result moves from the 5 to
        // the last hit.
        if ((!nearest || hit.distance < nearest->distance) && passes(hit)) {
            nearest = &hit;
        }
    }
    return nearest;
}

}  // namespace

RGUIClickable* FindClickablePart(const RaycastHit& hit) {
    const RGUINode* node = RGUINodeTree::GetNodeInGo(hit.collider->GetGameObject());
    return node ? ComAs<RGUIClickable>(node->GetCom(ComType::Clickable)) : nullptr;
}

TapPick PickTap(const Ray& ray, std::span<RaycastHit> clickableHits, std::span<RaycastHit> groundHits,
                const std::function<bool(const RaycastHit&)>& hasOwner) {
    // The mask has one bit per layer, so layer 8 would give 256. Only the first clickableCount
    // entries of the buffer were filled by this cast, hence the shortened span below.
    const int clickableCount =
        Physics::RaycastNonAlloc(ray, clickableHits, kInfinity, 1 << WebGLBridge::GameLayers.Clickable);
    // A part without an owner does not hide those behind it.
    if (const RaycastHit* clickable = FindNearest(clickableHits.first(clickableCount), hasOwner)) {
        return {.clickable = clickable};
    }
    const int groundCount = Physics::RaycastNonAlloc(ray, groundHits, kInfinity, 1 << WebGLBridge::GameLayers.Walkable);
    return {.ground = FindNearest(groundHits.first(groundCount), [](const RaycastHit&) { return true; })};
}

void RGUIClickableObject::SetClickable(bool value) {
    clickable = value;
    // Parts remove themselves in OnDestroyInNodeTree, so the entries are used without a test.
    for (const Ref<RGUIClickable>& part : clickables) {
        part->SetClickable(value);
    }
}

void RGUIClickableObject::TriggerClick() const {
    // Calling a copy lets the listener replace itself through SetClickListener while it runs.
    if (const Delegate<void()> listener = clickListener) {
        listener();
    }
}

void RGUIClickableObject::AddClickable(RGUIClickable& part) {
    // A part that joins late takes over the current state, for example disabled colliders after
    // SetClickable(false).
    part.SetClickable(clickable);
    clickables.emplace_back(&part);
}

void RGUIClickableObject::RemoveClickable(RGUIClickable& part) {
    std::erase(clickables, Ref(&part));
}

void Fields(RGUIArchive& archive, ClickableItem& item) {
    archive.Link("owner", item.ownerID, kAsUInt16);
}

void RGUIClickable::SetClickable(bool value) {
    for (const Handle<Collider>& collider : colliders) {
        if (collider) {
            collider->SetEnabled(value);
        }
    }
}

// Must run before OnAwakeInNodeTree, which registers the part with the owner found here.
void RGUIClickable::OnLinkInNodeTree() {
    owner = node->GetLinkCom<RGUIClickableObject>(owenerLinkId, ComType::ClickableObject);
}

void RGUIClickable::OnAwakeInNodeTree() {
    // Collected before AddClickable, which switches these colliders at once; in the other order it
    // would find an empty list.
    colliders = GetGameObject()->GetComponents<Collider>();
    if (owner) {
        owner->AddClickable(*this);
    }
}

void RGUIClickable::OnDestroyInNodeTree() {
    if (owner) {
        owner->RemoveClickable(*this);
    }
}

RGUIClickManager* RGUIClickManager::GetInstance() {
    return instance.Get();
}

RGUIClickManager::ClickGroundDelegate RGUIClickManager::ListenClickGround(ClickGroundDelegate listener) {
    clickGroundEvent.Add(listener);
    return listener;
}

void RGUIClickManager::OnAwakeInNodeTree() {
    instance = this;
    lookCamera = GetGameObject()->GetComponent<Camera>();
    WebGLBridge::On_SimpleTap.Add(this, &RGUIClickManager::HandleOnTap);
}

void RGUIClickManager::OnDestroyInNodeTree() {
    WebGLBridge::On_SimpleTap.Remove(this, &RGUIClickManager::HandleOnTap);
    // If another manager awoke later, the pointer is already its own and must stay.
    if (GetInstance() == this) {
        instance = nullptr;
    }
}

void RGUIClickManager::HandleOnTap(int /*fingerIndex*/, Vector2 position) {
    if (!lookCamera) {
        return;
    }
    // Brings the colliders up to the current transforms, so that the ray meets objects where they
    // now stand.
    Physics::SyncTransforms();
    // The pick points into these arrays, so they have to live until the click or the ground event
    // has been handled.
    std::array<RaycastHit, kMaxHits> clickableHits;
    std::array<RaycastHit, kMaxHits> groundHits;
    const auto hasOwner = [](const RaycastHit& hit) {
        const RGUIClickable* part = FindClickablePart(hit);
        return part && part->GetOwner();
    };
    const TapPick pick = PickTap(lookCamera->ScreenPointToRay(position), clickableHits, groundHits, hasOwner);
    if (pick.clickable) {
        // Neither pointer needs a test: hasOwner has already accepted this very hit.
        FindClickablePart(*pick.clickable)->GetOwner()->TriggerClick();
    } else if (pick.ground) {
        clickGroundEvent.Invoke(*pick.ground);
    }
}

}  // namespace Lightfoot
