#pragma once

#include "base/ordered_map.h"
#include "client/render/order/model_renderers.h"
#include "client/render/order/override_order.h"
#include "engine/ui/masks/masks.h"

namespace Lightfoot {

class GameObjectAttach;
class ShadowProjector;

/// The root of a 3D object shown inside an interface of the engine. It moves the renderers below it onto the
/// interface's 3D layers and orders them in its canvas's override-order group, gives them cloned materials where they
/// need the transparent queue, the clipping of the rectangle mask above or grey, holds attachments back until the
/// model shows, and gives layers and render queues back to renderers that leave it. Main thread only.
class UI3DModel final : public Behaviour, public IOverrideOrder, public IClippable {
    VELLUM_CLASS(UI3DModel, Behaviour)
public:
    static constexpr float kAttachCheckSeconds = 0.1f;

    Handle<GameObject> GetTarget() const override;
    void SetOverrideOrder(int order, int orderInterval, int maxOrder, int& incOrder) override;

    void SetClipRect(const Rect& rect, bool valid) override;
    void RecalculateClipping() override {}
    Handle<RectTransform> GetClippableRect() const override;

    void SetIsGrey(bool value);
    void SetIsSupportClip(bool value);

    /// Above 0, the renderers are ordered from it upward; it counts from the group's next refresh.
    void SetUI3DOverrideOrder(int value) { overrideSortingOrder = value; }

    /// Adopts an object attached below the model, or gives back one that leaves it.
    void OnAddGameobject(const Handle<GameObject>& object);
    void OnRemoveGameObject(const Handle<GameObject>& object);

    const Vector4& GetCurClipRect() const { return look.curClipRect; }

    int overrideSortingOrder = 0;
    Vector3 virtualLightDir;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;
    void Update() override;
    void Fields(FieldArchive& archive) override;

private:
    void AdoptRenderers(const GameObject& object);
    void HoldBackAttachments(const GameObject& object);
    void RefreshAllMaterials();
    void DropWhatLeft();
    void ReleaseHeldAttachments();
    void CheckAttachments();
    void RefreshClearZDepth();
    void ResetRootCanvas();
    void SetGroupDirty();
    void Clear();
    void JoinMask();
    void LeaveMask();

    Handle<Transform> rootCanvasTransform;
    Handle<Canvas> groupCanvas;
    ModelRendererOrders renderOrignalOrderDic;
    OrderedMap<Handle<GameObjectAttach>, int> gameObjectAttaches;
    float lastCheckChildTime = 0.0f;
    ModelLook look;
    bool isNeedCalcGoAttachRenderering = true;
    Handle<Canvas> clearZDepthCanvas;
    Handle<RectMask2D> lastMask;
    Handle<Camera> rootCamera;
};

/// A projector shadow for a model inside an interface, lit by the first light below it.
class UI3DShadow final : public Behaviour {
    VELLUM_CLASS(UI3DShadow, Behaviour)
public:
    void SetTarget(const Handle<Transform>& target);

protected:
    void Awake() override;

private:
    Handle<ShadowProjector> shadowProjector;
};

}  // namespace Lightfoot
