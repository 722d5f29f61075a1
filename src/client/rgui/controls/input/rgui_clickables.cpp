#include "client/rgui/controls/input/rgui_clickables.h"

#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/shell/webgl_bridge.h"
#include "engine/graphics/view/camera.h"
#include "engine/physics/colliders.h"

namespace Lightfoot {
namespace {

constexpr size_t kMaxHits = 20;

Ref<RGUIClickManager> instance;

/// A part without an owner does not hide those behind it.
RGUIClickableObject* FindNearestClickable(const Ray& ray) {
    std::array<RaycastHit, kMaxHits> hits;
    const int count = Physics::RaycastNonAlloc(ray, hits, kInfinity, 1 << WebGLBridge::GameLayers.Clickable);
    for (const RaycastHit& hit : std::span(hits).first(count)) {
        const RGUINode* node = RGUINodeTree::GetNodeInGo(hit.collider->GetGameObject());
        const auto* part = node ? ComAs<RGUIClickable>(node->GetCom(ComType::Clickable)) : nullptr;
        if (part && part->GetOwner()) {
            return part->GetOwner();
        }
    }
    return nullptr;
}

}  // namespace

void RGUIClickableObject::SetClickable(bool value) {
    clickable = value;
    for (const Ref<RGUIClickable>& part : clickables) {
        part->SetClickable(value);
    }
}

void RGUIClickableObject::TriggerClick() const {
    if (const Delegate<void()> listener = clickListener) {
        listener();
    }
}

void RGUIClickableObject::AddClickable(RGUIClickable& part) {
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

void RGUIClickable::OnLinkInNodeTree() {
    owner = node->GetLinkCom<RGUIClickableObject>(owenerLinkId, ComType::ClickableObject);
}

void RGUIClickable::OnAwakeInNodeTree() {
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
    if (GetInstance() == this) {
        instance = nullptr;
    }
}

void RGUIClickManager::HandleOnTap(int /*fingerIndex*/, Vector2 position) {
    if (!lookCamera) {
        return;
    }
    Physics::SyncTransforms();
    const Ray ray = lookCamera->ScreenPointToRay(position);
    if (const RGUIClickableObject* object = FindNearestClickable(ray)) {
        object->TriggerClick();
    } else if (const auto ground = Physics::Raycast(ray, kInfinity, 1 << WebGLBridge::GameLayers.Walkable)) {
        clickGroundEvent.Invoke(*ground);
    }
}

}  // namespace Lightfoot
