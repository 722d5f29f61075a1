#pragma once

#include <optional>
#include <vector>

#include "client/rgui/core/nodes/rgui_node.h"

namespace Lightfoot {

struct RectMask2DItem {
    Vector4 padding;
};

void Fields(RGUIArchive& archive, RectMask2DItem& item);

/// Clips the nodes beneath it to its rectangle, less the padding and within the rectangle masks above. Disabling it
/// only stops the updates: the clipping that it has handed down stays.
class RGUIRectMask2D final : public RGUICom {
public:
    void PerformClipping();

    /// The last one worked out, in the space of GetCanvas.
    const Rect& GetClipRect() const { return clipRect; }

    /// Left, bottom, right, top.
    const Vector4& GetPadding() const { return padding; }

    /// The outermost of the unbroken chain of enabled canvases above the node.
    Handle<Canvas> GetCanvas();
    Rect GetCanvasRect();
    Rect GetRootCanvasRect() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) override;
    void ReadInPool(int index) override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnPostWillRenderCanvases() override { PerformClipping(); }
    void OnRender() override;

private:
    static void SetNodeClipRect(RGUINode* first, bool isValid, const Rect& rect);

    void CollectClippers();
    std::optional<Rect> FindCullAndClipWorldRect();

    Vector4 padding;

    /// The active masks on and above the node, nearest first.
    std::vector<Ref<RGUIRectMask2D>> clippers;
    bool needRecalcClipRects = true;
    bool validRect = false;
    Rect clipRect = RGUINode::kUnclipped;
    Handle<Canvas> cacheCanvas;
};

}  // namespace Lightfoot
