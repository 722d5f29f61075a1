#pragma once

#include <list>

#include "base/event.h"
#include "engine/math/rect.h"
#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"

namespace Vellum {
class Camera;
class RectTransform;
}  // namespace Vellum

namespace Lightfoot {

class Clickable;

/// A thing in the world that can be tapped on any of its parts: it owns the listener and whether the parts' colliders
/// take taps. Main thread only.
class ClickableObject final : public Behaviour {
    VELLUM_CLASS(ClickableObject, Behaviour)
public:
    using Entry = std::list<Handle<Clickable>>::iterator;

    void SetClickListener(Delegate<void()> listener) { clickListener = std::move(listener); }
    /// Switches the colliders of every part, also of those that register later.
    void SetClickable(bool value);
    void TriggerClick() const;

    /// Gives the part's colliders the present state. Returns what RemoveClickable takes.
    Entry AddClickable(const Handle<Clickable>& part);
    void RemoveClickable(Entry entry) { clickables.erase(entry); }

private:
    std::list<Handle<Clickable>> clickables;
    bool clickable = true;
    Delegate<void()> clickListener;
};

/// Ties the colliders on its object to the thing that owns them.
class Clickable final : public Behaviour {
    VELLUM_CLASS(Clickable, Behaviour)
public:
    const Handle<ClickableObject>& GetOwner() const { return owner; }
    /// Comes with the template; the part registers with it as it wakes.
    void SetOwner(Handle<ClickableObject> value) { owner = std::move(value); }
    void SetClickable(bool value);

private:
    void Awake() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    Handle<ClickableObject> owner;
    std::vector<Handle<Collider>> colliders;
    std::optional<ClickableObject::Entry> node;
};

/// On a scene camera's object: casts each simple tap from that camera, at the clickable things and, when none is hit,
/// at the ground, whose listeners get the hit. Main thread only.
class ClickManager final : public Behaviour {
    VELLUM_CLASS(ClickManager, Behaviour)
public:
    using ClickGroundDelegate = Delegate<void(const RaycastHit&)>;

    /// The one made last, while it lives.
    static Handle<ClickManager> GetInstance();

    /// Returns what UnlistenClickGround takes.
    ClickGroundDelegate ListenClickGround(ClickGroundDelegate listener);
    void UnlistenClickGround(const ClickGroundDelegate& listener) { clickGroundEvent.Remove(listener); }
    /// Taps inside the element's rectangle, in screen pixels, are left alone.
    void SetResearveArea(const Handle<RectTransform>& area);

    /// A screen rectangle in which taps are ignored; none by default.
    Rect reserve_rect;

private:
    void Awake() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;
    void HandleOnTap(int fingerIndex, Vector2 position);

    Handle<Camera> lookCamera;
    Event<const RaycastHit&> clickGroundEvent;
};

}  // namespace Lightfoot
