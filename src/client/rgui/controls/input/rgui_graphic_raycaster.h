#pragma once

#include "base/ordered_map.h"
#include "client/rgui/graphics/graphic/rgui_graphic.h"
#include "engine/ui/events/raycaster.h"

namespace Lightfoot {

/// Finds what lies under a pointer among the raycast targets of the canvas on its node. Graphics register their own
/// nodes.
class RGUIGraphicRaycaster final : public RGUIRaycastRegistry, public IRaycaster {
public:
    void AddRaycastNode(RGUINode* target) override;
    void RemoveRaycastNoede(RGUINode* target) override;

    /// Into the space of the design resolution, whose middle is the origin.
    static Vector2 ViewPointToUIPoint(Vector2 viewPoint);

    /// Whether the canvas groups on and above the node let it be hit.
    static bool CheckCanvasGroupClickable(const RGUINode& target);

    bool IsActiveAndEnabled() const override { return RGUICom::IsActiveAndEnabled(); }
    void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) override;
    Handle<Camera> GetEventCamera() const override;
    int GetSortOrderPriority() const override;

    void Release() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;

private:
    void FindTargetsAt(Vector2 screenPoint, Vector2 viewPoint, const Handle<Camera>& camera);

    OrderedSet<Ref<RGUINode>> raycastNodeSet;

    /// Filled only during a raycast.
    std::vector<RGUINode*> raycastResults;
};

}  // namespace Lightfoot
