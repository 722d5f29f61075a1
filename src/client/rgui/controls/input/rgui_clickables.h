#pragma once

#include "base/event.h"
#include "client/rgui/core/components/rgui_com.h"
#include "engine/physics/physics.h"

// Taps on the objects of the world, which are found by physics and not by the interface's event system.

namespace Lightfoot {

class RGUIClickable;

/// What a tap's ray picks, for the engine's tap picker and RGUI's alike.
struct TapPick {
    /// The nearest hit on the clickable layer whose part has an owner; the tap ends there.
    const RaycastHit* clickable = nullptr;
    /// Without one, the nearest hit on the walkable layer.
    const RaycastHit* ground = nullptr;
};

/// Casts the ray, unlimited, at the clickable layer and, when no part with an owner is hit, at the walkable layer. The
/// hits go into the caller's buffers, which the answer points into. Of equally near hits the first counts.
TapPick PickTap(const Ray& ray, std::span<RaycastHit> clickableHits, std::span<RaycastHit> groundHits,
                const std::function<bool(const RaycastHit&)>& hasOwner);

/// The clickable part on the node of the hit object, or null when the object has no node or the node no such part.
RGUIClickable* FindClickablePart(const RaycastHit& hit);

/// An object that can be tapped, on any of the parts that name it as their owner.
class RGUIClickableObject final : public RGUICom {
public:
    void SetClickListener(Delegate<void()> action) { clickListener = std::move(action); }

    /// Switches the colliders of all parts, also of those that come later.
    void SetClickable(bool value);
    void TriggerClick() const;

    void AddClickable(RGUIClickable& part);
    void RemoveClickable(RGUIClickable& part);

private:
    std::vector<Ref<RGUIClickable>> clickables;
    bool clickable = true;
    Delegate<void()> clickListener;
};

struct ClickableItem {
    uint16_t ownerID = UINT16_MAX;
};

void Fields(RGUIArchive& archive, ClickableItem& item);

/// Links the colliders on its node to a clickable object.
class RGUIClickable final : public RGUICom {
public:
    RGUIClickableObject* GetOwner() const { return owner.Get(); }
    /// Null without an owner.
    void GetInspectorInfo(Handle<Transform>& ownerTrans) const {
        const RGUIClickableObject* found = owner.Get();
        ownerTrans = found ? found->GetTransform() : nullptr;
    }
    void SetClickable(bool value);

    void ReadInPool(int index) override { owenerLinkId = GetItem<ClickableItem>(index).ownerID; }
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override;
    void OnDestroyInNodeTree() override;

private:
    int owenerLinkId = -1;
    Ref<RGUIClickableObject> owner;
    std::vector<Handle<Collider>> colliders;
};

/// Casts each simple tap from the camera on its node: at the clickable objects, and if none is hit, at the ground.
class RGUIClickManager final : public RGUICom {
public:
    using ClickGroundDelegate = Delegate<void(const RaycastHit&)>;

    /// The one that awoke last, while it lives.
    static RGUIClickManager* GetInstance();

    /// Returns what UnlistenClickGround takes.
    ClickGroundDelegate ListenClickGround(ClickGroundDelegate listener);
    void UnlistenClickGround(const ClickGroundDelegate& listener) { clickGroundEvent.Remove(listener); }

    void OnAwakeInNodeTree() override;
    void OnDestroyInNodeTree() override;

private:
    void HandleOnTap(int fingerIndex, Vector2 position);

    Handle<Camera> lookCamera;
    Event<const RaycastHit&> clickGroundEvent;
};

}  // namespace Lightfoot
