/*
 * Turns a tap into a call to the tapped thing's listener or, failing that, to the ground
 * listeners. Each Clickable gathers the colliders on its object and registers with its
 * ClickableObject as it wakes, which gives it the present on or off state. ClickManager listens
 * for taps from Awake to OnDestroy and casts those outside reserve_rect through the camera on its
 * own object.
 */
#include "client/actors/movement/click_manager.h"

#include <array>

#include "client/rgui/controls/input/rgui_clickables.h"
#include "client/shell/webgl_bridge.h"
#include "engine/graphics/view/camera.h"
#include "engine/physics/colliders.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"

namespace Lightfoot {
namespace {

constexpr size_t kMaxHits = 20;

// Shared by all managers, so that a tap allocates nothing.
std::array<RaycastHit, kMaxHits> clickableHits;
std::array<RaycastHit, kMaxHits> sceneHits;

Handle<ClickManager> instance;

// Null when the object hit has no Clickable or its Clickable has no owner. The Clickable must sit
// on the same object as the collider; parents are not searched.
Handle<ClickableObject> FindOwner(const RaycastHit& hit) {
    const Handle<Clickable> part = hit.collider->GetGameObject()->GetComponent<Clickable>();
    return part ? part->GetOwner() : nullptr;
}

}  // namespace

void ClickableObject::SetClickable(bool value) {
    clickable = value;
    for (const Handle<Clickable>& part : clickables) {
        if (part) {
            part->SetClickable(value);
        }
    }
}

void ClickableObject::TriggerClick() const {
    // Calls a copy, so a listener that replaces itself or destroys this object does not destroy
    // the delegate while it runs.
    if (const Delegate<void()> listener = clickListener) {
        listener();
    }
}

ClickableObject::Entry ClickableObject::AddClickable(const Handle<Clickable>& part) {
    part->SetClickable(clickable);
    return clickables.insert(clickables.end(), part);
}

void Clickable::SetClickable(bool value) {
    for (const Handle<Collider>& collider : colliders) {
        if (collider) {
            collider->SetEnabled(value);
        }
    }
}

// The colliders must be gathered before registering: AddClickable switches them at once, and with
// an empty list a part of a switched-off owner would stay tappable.
void Clickable::Awake() {
    colliders = GetGameObject()->GetComponents<Collider>();
    if (owner) {
        node = owner->AddClickable(this);
    }
}

// The stored list iterator stays valid while other parts come and go, and is empty for a part that
// never registered.
void Clickable::OnDestroy() {
    if (owner && node) {
        owner->RemoveClickable(*node);
    }
}

void Clickable::Fields(FieldArchive& archive) {
    archive.Value("owner", owner);
}

Handle<ClickManager> ClickManager::GetInstance() {
    return instance;
}

ClickManager::ClickGroundDelegate ClickManager::ListenClickGround(ClickGroundDelegate listener) {
    clickGroundEvent.Add(listener);
    return listener;
}

void ClickManager::SetResearveArea(const Handle<RectTransform>& area) {
    reserve_rect = Rect::FromMinMax(area->GetOffsetMin(), area->GetOffsetMax());
}

void ClickManager::Awake() {
    instance = this;
    lookCamera = GetGameObject()->GetComponent<Camera>();
    WebGLBridge::On_SimpleTap.Add(this, &ClickManager::HandleOnTap);
}

void ClickManager::OnDestroy() {
    // The event would otherwise keep calling into freed memory.
    WebGLBridge::On_SimpleTap.Remove(this, &ClickManager::HandleOnTap);
    // A later manager keeps its place.
    if (instance == this) {
        instance = nullptr;
    }
}

void ClickManager::Fields(FieldArchive& archive) {
    archive.Value("reserve_rect", reserve_rect);
}

void ClickManager::HandleOnTap(int /*fingerIndex*/, Vector2 position) {
    if (!lookCamera || reserve_rect.Contains(position)) {
        return;
    }
    // Brings colliders up to date with transforms moved since the last physics step, so the ray
    // meets things where they are now.
    Physics::SyncTransforms();
    const auto hasOwner = [](const RaycastHit& hit) { return static_cast<bool>(FindOwner(hit)); };
    const TapPick pick = PickTap(lookCamera->ScreenPointToRay(position), clickableHits, sceneHits, hasOwner);
    if (pick.clickable) {
        // The tap ends on its owner, with a listener or without.
        FindOwner(*pick.clickable)->TriggerClick();
    } else if (pick.ground) {
        clickGroundEvent.Invoke(*pick.ground);
    }
}

}  // namespace Lightfoot
