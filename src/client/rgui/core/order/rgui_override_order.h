#pragma once

#include "client/rgui/core/components/rgui_com.h"
#include "client/rgui/core/order/rgui_override_order_group_mgr.h"

namespace Lightfoot {

struct RGUIOverrideOrderItem {
    bool isSupportClip = false;

    /// How many orders it takes. Its canvas gets the last of them.
    int32_t incOrder = 1;
    int32_t orderOffset = 0;

    /// Above 0, the canvas's order wherever it lies.
    int32_t forceOrder = 0;
};

void Fields(RGUIArchive& archive, RGUIOverrideOrderItem& item);

/// Keeps the sorting order of its node's canvas in step with the node's place in its view.
class RGUIOverrideOrder final : public RGUICom, public IRGUIOverrideOrder {
public:
    void GetInspectorInfo(int& incOrder, int& orderOffset, int& forceOrder) const {
        incOrder = settings.incOrder;
        orderOffset = settings.orderOffset;
        forceOrder = settings.forceOrder;
    }

    RGUINode* GetRGUINode() const override { return node; }
    void SetOverrideOrder(int order, int orderInterval, int maxOrder, int& incOrder) override;

    void ReadInPool(int index) override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override { Leave(); }
    void OnUpdate() override;
    void OnRender() override;

private:
    bool IsSortingOrderError() const;
    void Leave();
    void Rejoin();

    RGUIOverrideOrderItem settings{.incOrder = 0};
    float lastCheckTime = 0.0f;
    Handle<Canvas> groupCanvas;
};

}  // namespace Lightfoot
