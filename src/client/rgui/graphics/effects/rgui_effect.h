#pragma once

#include "client/render/order/effect_renderers.h"
#include "client/rgui/core/order/rgui_override_order_group_mgr.h"
#include "client/rgui/graphics/graphic/rgui_graphic.h"

namespace Vellum {
class Canvas;
class CanvasGroup;
}  // namespace Vellum

namespace Lightfoot {

struct RGUIEffectItem {
    bool isIgnoreTimeScale = false;
    bool needOffZTest = false;
    int32_t orderOffset = 0;
    /// From 1 on, it replaces the order that the effect's group hands out.
    int32_t overrideSortingOrder = 0;
    bool maskable = true;
    bool raycastTarget = false;
};

void Fields(RGUIArchive& archive, RGUIEffectItem& item);

/// Makes the engine's renderers below its node part of the interface: it sorts them among the canvases, clips them to
/// the rectangle masks above and fades them with the canvas groups. It draws nothing itself.
class RGUIEffect final : public RGUIGraphic, public IRGUIOverrideOrder {
public:
    const RGUIEffectItem& GetSettings() const { return settings; }
    void GetInspectorInfo(Color& color, Handle<Material>& mat, bool& raycastTarget, bool& maskable,
                          bool& maskStencilable, bool& isIgnoreTimeScale, bool& needOffZTest, int& orderOffset,
                          int& overrideSortingOrder) const {
        color = this->color;
        mat = material;
        raycastTarget = this->raycastTarget;
        maskable = this->maskable;
        maskStencilable = this->maskStencilable;
        isIgnoreTimeScale = settings.isIgnoreTimeScale;
        needOffZTest = settings.needOffZTest;
        orderOffset = settings.orderOffset;
        overrideSortingOrder = settings.overrideSortingOrder;
    }

    RGUINode* GetRGUINode() const override { return node; }

    /// The nearest, whether active or not.
    Handle<Canvas> GetOrderSharingCanvas() const override;

    void SetOverrideOrder(int order, int orderInterval, int maxOrder, int& incOrder) override;

    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnRender() override;
    void OnPostWillRenderCanvases() override;

private:
    void GatherRenderers();
    void ResetSurroundings();
    void ResetRootCanvas();
    void LeaveRootCanvas();
    void ResetCanvasGroupList();

    void TryUpdateClipRect();
    void RemoveClip();

    RGUIEffectItem settings;

    EffectRenderers renderers;
    std::vector<Handle<CanvasGroup>> canvasGroupList;
    float canvasGroupAlpha = 1.0f;

    /// That of the nearest canvas scaler.
    Handle<Canvas> groupCanvas;

    /// What the renderers were last given, in pixels of the screen. Zero while they are not clipped.
    Vector4 materialClipRect;
};

}  // namespace Lightfoot
