#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/ui/events/raycaster.h"

namespace Vellum {

class StandaloneInputModule;

/// Holds the selection, and each frame lets the input module on its object turn input into events. Of several, the one
/// that was enabled first is the current one. The raycasters and their switches are shared by all.
class EventSystem final : public Behaviour {
    VELLUM_CLASS(EventSystem, Behaviour)
public:
    static Handle<EventSystem> GetCurrent();

    /// A raycaster is held once, and must be removed before it goes.
    static void AddRaycaster(IRaycaster& raycaster);
    static void RemoveRaycaster(IRaycaster& raycaster);

    /// The hits of all raycasters, foremost first. Forcing overrides the swipe stop, but not the debug stop.
    static void RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results,
                           bool isForceRaycast = false);

    /// A forced raycast.
    static bool IsRaycastHitAny(Vector2 screenPoint);

    /// While it is on nothing is hit.
    static void SetIsUseRaycastStopDebug(bool value);
    static bool IsRaycastStopDebug();

    /// While it is on, a finger that has been swiping for more than one update hits nothing.
    static void SetIsUseRaycastStopOptimize(bool value);
    static void UseRaycastStopInSwipe(int fingerId);
    static void UnUseRaycastStopInSwipe(int fingerId);
    static void ClearAllRaycastStopInSwipe();

    /// For the module.
    static void UpdateCurrent();
    static void Stop();

    const Handle<GameObject>& GetCurrentSelectedGameObject() const { return selected; }

    /// Sends deselect, then select. From inside either it logs an error and changes nothing.
    void SetSelectedGameObject(const Handle<GameObject>& value);
    bool IsAlreadySelecting() const { return isSelecting; }

    /// The enabled module on this object.
    Handle<StandaloneInputModule> GetCurrentInputModule() const;
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseLeftId) const;

    /// How far a press moves, in pixels, before it is a drag.
    int pixelDragThreshold = 10;

    /// Whether keys send move, submit and cancel to the selection.
    bool sendNavigationEvents = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

private:
    Handle<GameObject> selected;
    bool isSelecting = false;
};

}  // namespace Vellum
