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
    /// The rectangle is kept here so that a miss, which nearly every target is, does not touch the node.
    struct Target {
        Handle<RectTransform> rect;
        Ref<RGUINode> node;
        const RGUINode* key = nullptr;
        /// The world box of the rectangle, kept until its pose, pivot or size changes.
        struct Box {
            uint32_t poseVersion = 0;
            bool isUnrotated = false;
            Vector2 pivot;
            Vector2 size;
            Vector2 origin;
            Vector2 pivotOffset;
            Vector2 length;
        } box;
    };

    void FindTargetsAt(Vector2 screenPoint, const Handle<Camera>& camera);

    std::vector<Target> targets;
    std::unordered_map<const RGUINode*, size_t> placeOfTarget;

    /// Filled only during a raycast.
    std::vector<RGUINode*> raycastResults;
};

}  // namespace Lightfoot
