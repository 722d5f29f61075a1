#pragma once

#include <unordered_map>

#include "client/rgui/graphics/graphic/rgui_graphic.h"
#include "engine/ui/events/raycaster.h"

namespace Lightfoot {

/// Finds what lies under a pointer among the raycast targets of the canvas on its node. Graphics register their own
/// nodes.
class RGUIGraphicRaycaster final : public RGUIRaycastRegistry, public IRaycaster {
public:
    void AddRaycastNode(RGUINode* target) override;
    void RemoveRaycastNoede(RGUINode* target) override;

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
    /// What every raycast reads of a target: packed, so that a miss, which nearly every target is, touches nothing
    /// else. It holds the world box of the rectangle, kept until the placement stamp of its rect transform rises.
    struct Box {
        uint32_t stampSlot = 0;
        /// 0 before the box is first worked out, which no transform's stamp is.
        uint32_t seenStamp = 0;
        bool isUnrotated = false;
        Vector2 origin;
        Vector2 pivotOffset;
        Vector2 length;
    };

    /// Read only for a target whose box has to be worked out again, or is hit, or is turned.
    struct Target {
        Handle<RectTransform> rect;
        Ref<RGUINode> node;
        const RGUINode* key = nullptr;
    };

    void FindTargetsAt(Vector2 screenPoint, const Handle<Camera>& camera);

    // Rare, so kept out of the loop over all targets, which they would otherwise slow down by crowding its registers.
    [[gnu::cold]] void RefreshBoxAt(size_t place);
    [[gnu::cold]] bool TurnedTargetContains(size_t place, Vector2 screenPoint, const Handle<Camera>& camera) const;
    [[gnu::cold]] void AddIfAlive(size_t place);

    /// Side by side: a target and its box have the same place.
    std::vector<Box> boxes;
    std::vector<Target> targets;
    std::unordered_map<const RGUINode*, size_t> placeOfTarget;

    /// Filled only during a raycast.
    std::vector<RGUINode*> raycastResults;
};

}  // namespace Lightfoot
