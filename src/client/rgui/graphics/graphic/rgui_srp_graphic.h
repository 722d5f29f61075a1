#pragma once

#include "client/rgui/graphics/graphic/rgui_graphic.h"

namespace Vellum {
class Canvas;
}

namespace Lightfoot {

/// The proxy that shows another graphic's mesh on an override canvas, and follows its place, scale and alpha.
class RGUISrpGraphic final : public RGUIGraphic {
public:
    void SetRenderMesh(const Handle<Mesh>& value);
    void SetRenderMaterial(const Handle<Material>& value);
    void SetRenderTexture(const Handle<Texture>& value);
    void SetRendererCull(bool isCulled) { UpdateRendererCull(isCulled); }

    /// Multiplied by what the source inherits from its canvas groups.
    void SetRendereAlpha(float alpha);

    Handle<Mesh> GetMesh() const override { return mesh; }
    void GetInspectorInfo(Handle<GameObject>& sourceGrphicObj, Handle<Texture>& texture) const {
        sourceGrphicObj = sourceGraphic ? sourceGraphic->GetGameObject() : nullptr;
        texture = GetMainTexture();
    }
    void SetIsForceRenderingOff(bool, ForceRenderingOffType) override {}
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnPostWillRenderCanvases() override;
    void OnRender() override {}

    /// Empty while idle.
    Ref<RGUIGraphic> sourceGraphic;

private:
    void UpdateTransform(const RGUINode& source);

    Handle<Mesh> mesh;

    /// A new proxy goes to its source even if that has long stood still.
    bool isPlaced = false;
};

/// Owns the override canvases, one for each sorting order, and the idle proxies. Main thread only.
class RGUISrpGraphics {
public:
    /// Made from the template of the engine's override canvases. Empty while the scene has no interface layer.
    static Handle<Canvas> GetOverrideCanvas(int order);

    /// Enabled, and as yet without a source.
    static RGUISrpGraphic& CreateGraphic();
    static void ReleaseGraphic(RGUISrpGraphic& graphic);

    static void OnSetIsInFullScreenView(bool isOn);
    static void OnGameStop();
};

}  // namespace Lightfoot
