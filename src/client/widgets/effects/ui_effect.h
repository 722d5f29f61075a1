#pragma once

#include "client/render/order/effect_renderers.h"
#include "client/render/order/override_order.h"
#include "engine/ui/masks/masks.h"
#include "engine/ui/widgets/graphic.h"

namespace Vellum {
class CanvasGroup;
class ParticleSystem;
}  // namespace Vellum

namespace Lightfoot {

class ClearMaskGraphic;

/// An invisible graphic at the root of a particle or mesh effect inside an interface of the engine, which carries what
/// the interface does to it over to the effect's renderers: they sort among its canvases in its override-order
/// group, fade with the canvas groups above, are clipped by the rectangle mask above, with `isSupportMask` also by a
/// stencil mask, and with `IsIgnoreTimeScale` go on while the game's time stands still. Main thread only.
class UIEffect final : public Graphic, public IOverrideOrder, public IClippable {
    VELLUM_CLASS(UIEffect, Graphic)
public:
    UIEffect();

    Handle<GameObject> GetTarget() const override;
    /// The nearest, whether active or not.
    Handle<Canvas> GetOrderSharingCanvas() const override;
    void SetOverrideOrder(int order, int orderInterval, int maxOrder, int& incOrder) override;

    void SetClipRect(const Rect& rect, bool valid) override;
    void RecalculateClipping() override {}
    Handle<RectTransform> GetClippableRect() const override { return GetRectTransform(); }

    void SetIsSupportMask(bool value);

    /// In pixels of the screen: the least and greatest x and y.
    const Vector4& GetCurClipRect() const { return curClipRect; }

    bool IsIgnoreTimeScale = false;
    bool needOffZTest = false;
    int orderOffset = 0;
    int overrideSortingOrder = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;
    void Update() override;
    void OnGraphicUpdateComplete() override;
    void OnPopulateMesh(VertexHelper& geometry) override { geometry.Clear(); }
    void Fields(FieldArchive& archive) override;

private:
    void ResetRootCanvas();
    void JoinMask();
    void LeaveMask();
    void RestoreClipAndMask();
    void ResetCanvasGroupList();
    void ApplyAlpha();
    void ApplyZTest();
    void ApplyStencil();
    void OnCullStateChanged(bool culled);
    void AddClearMask();
    void RemoveClearMask();
    void DestroyClearMask();

    Handle<Transform> rootCanvasTransform;
    Handle<Canvas> groupCanvas;
    EffectRenderers renderers;
    std::vector<Handle<ParticleSystem>> particleSystems;
    bool hasParticleSystems = false;
    float deltaTime = 0.0f;
    float timeAtLastFrame = 0.0f;
    bool isCliped = false;
    bool isOffZTest = false;
    std::vector<Handle<CanvasGroup>> canvasGroupList;
    float canvasGroupAlpha = 1.0f;
    bool isSupportMask = false;
    bool isMasked = false;
    Handle<ClearMaskGraphic> clearMaskGraphic;
    Vector4 curClipRect;
    Handle<Camera> rootCamera;
    Handle<RectMask2D> lastMask;
};

/// Drawn under a stencil mask after the effects in it, to set the mask's stencil back where it drew; shows nothing.
class ClearMaskGraphic final : public Graphic, public IMaterialModifier {
    VELLUM_CLASS(ClearMaskGraphic, Graphic)
public:
    Handle<Material> GetModifiedMaterial(const Handle<Material>& baseMaterial) override;

protected:
    void OnDisable() override;

private:
    Handle<Material> m_UnmaskMaterial;
};

/// Greys the interface graphics below it, and leaves effects and their graphics as they are.
class UIGrey final : public Behaviour {
    VELLUM_CLASS(UIGrey, Behaviour)
public:
    bool GetIsGrey() const { return isGrey; }

    /// Turning grey off gives the graphics the default material of their kind.
    void SetIsGrey(bool value, const Handle<Material>& greyMaterial);

private:
    bool isGrey = false;
};

}  // namespace Lightfoot
