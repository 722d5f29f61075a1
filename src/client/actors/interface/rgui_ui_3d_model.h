#pragma once

#include "client/render/order/model_renderers.h"
#include "client/rgui/core/components/rgui_com.h"
#include "client/rgui/core/order/rgui_override_order_group_mgr.h"
#include "engine/math/rect.h"

namespace Lightfoot {

class RGUIGameObjecAttach;

/// Draws 3D objects inside an RGUI interface, between its own layers: it moves their renderers onto the interface's 3D
/// layers and orders them in the override-order group of its canvas scaler, keeps the group's "UIClearZDepth" canvas
/// on the group's last order, clips them to the rectangle mask above its node through cloned materials, holds
/// attached objects back until the model shows, and gives layers, render queues and effects back to objects that
/// leave it. It has no record. Main thread only.
class RGUIUI3DModel final : public RGUICom, public IRGUIOverrideOrder {
public:
    static constexpr float kAttachCheckSeconds = 0.1f;
    static constexpr float kCanvasCheckSeconds = 0.7f;

    void GetInspectorInfo(int& sortingOrder, bool& supportClip) const {
        sortingOrder = overrideSortingOrder;
        supportClip = look.isSupportClip;
    }

    /// Only stores it: a clip in force stays until the rectangle changes.
    void SetIsSupportClip(bool value) { look.isSupportClip = value; }

    /// Adopts an object shown in the model, or gives back one that leaves it. Both ignore none.
    void OnAddGameobject(const Handle<GameObject>& object);
    void OnRemoveGameObject(const Handle<GameObject>& object);

    RGUINode* GetRGUINode() const override { return node; }
    Handle<GameObject> GetTarget() const override;
    void SetOverrideOrder(int order, int orderInterval, int maxOrder, int& incOrder) override;

    void Release() override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnUpdate() override;
    void OnRender() override;

    /// In screen pixels: the least and greatest x and y; zero for none.
    const Vector4& GetCurClipRect() const { return look.curClipRect; }
    const Handle<Canvas>& GetClearZDepthCanvas() const { return clearZDepthCanvas; }

private:
    void RefreshRendersInGameObject(const Handle<GameObject>& object);
    void RefreshAttachObjectInGameObject(const Handle<GameObject>& object);
    void RefreshAllMaterials();
    void ResetRootCanvas();
    void SetReOrderRender();
    void LeaveGroup();
    void RefreshClearZDepthOrder();
    void UpdateGoAttachVisiblility();
    void CheckAttacheObject();
    void TryRemoveInvalidRenders();
    void TryRemoveInvalidGameObjectAttach();
    void CheckCanvasOrder();
    bool IsSortingOrderError() const;
    void TryUpdateClipRect();
    void SetClipRect(const Rect& clipRect, bool valid);
    void TryRemoveClip();
    void Clear();

    int overrideSortingOrder = 0;
    Handle<Transform> rootCanvasTransform;
    RGUINode* groupCanvasNode = nullptr;
    Handle<Canvas> groupCanvas;
    ModelRendererOrders renderOrignalOrderDic;
    /// Attachments still loading, each with its node's child count when taken.
    struct HeldAttach {
        Ref<RGUIGameObjecAttach> attach;
        int childCount = 0;
    };
    std::vector<HeldAttach> gameObjectAttaches;
    float lastCheckChildTime = 0.0f;
    /// Never grey.
    ModelLook look;
    bool isNeedCalcGoAttachRenderering = true;
    Handle<Canvas> clearZDepthCanvas;
    float lastCheckTime = 0.0f;
};

}  // namespace Lightfoot
