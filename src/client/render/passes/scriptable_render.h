#pragma once

#include "client/render/frame/shader_names.h"
#include "client/render/settings/render_enums.h"
#include "client/render/targets/render_target.h"
#include "engine/assets/settings_asset.h"
#include "engine/graphics/pipeline/drawing_settings.h"

namespace Lightfoot {

/// A feature that is an asset. The pipeline asset starts those that it lists, and starts them all again while one of
/// them is dirty.
class BaseScriptableRender : public SettingsAsset, public IFeature {
    VELLUM_CLASS(BaseScriptableRender, SettingsAsset)
public:
    void Startup();
    void Stop();

    /// To be called after an edit.
    virtual void OnValidate() { isDirty = true; }

    std::string_view GetFeatureTypeName() const override { return GetClass().GetName(); }
    using IFeature::Execute;
    void Execute(PassEvent, PipelineContext&) override {}
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return attributeFlag; }

    CameraTagFlag cameraTagFlag = CameraTagFlag::MainCamera;
    PassEvent passEvent = PassEvent::AfterRenderingOpaques;
    bool isExecuteInEditMode = false;
    AttributeFlag attributeFlag{};
    bool isDirty = true;

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override { isDirty = true; }
    void OnDisable() override { Stop(); }
};

/// Runs one pass of a material over the camera's image.
class ScriptableRenderFeature : public BaseScriptableRender {
    VELLUM_CLASS(ScriptableRenderFeature, BaseScriptableRender)
public:
    /// The result is a texture that shaders can sample by its name, or it replaces the image.
    LIGHTFOOT_MEMBER_ENUM(RenderType, int, GenerateRT, ProcessIRT);

    using BaseScriptableRender::Execute;
    void Execute(PassEvent event, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext& context) override;

    RenderType renderType = RenderType::GenerateRT;
    Handle<Material> material;
    std::string passName{ShaderPassName::Forward};
    std::string cmdName = "ScriptableRenderFeature";
    std::string renderTextureName = "ScriptableRenderFeatureRT";
    RtDimensionSize rtDimensionSize = RtDimensionSize::Full;
    ColorRtForamt colorRtForamt = ColorRtForamt::RGB565;

protected:
    void Fields(FieldArchive& archive) override;

private:
    void TryUpdateData();
    void GenerateRT(PipelineContext& context);
    void ProcessIRT(PipelineContext& context);

    RenderTargetHandle rtHandle;
    int passIndex = 0;
};

/// Draws some of the camera's renderers again, with other materials or into a texture of its own.
class ScriptableRenderObjects : public BaseScriptableRender {
    VELLUM_CLASS(ScriptableRenderObjects, BaseScriptableRender)
public:
    using BaseScriptableRender::Execute;
    void Execute(PassEvent event, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext& context) override;

    int layer = 1;
    RenderingLayerMask renderingLayerMask = RenderingLayerMask::Default;
    bool isDrawkybox = false;
    Handle<Material> overrideOpaqueMaterial;
    std::string overrideOpaquePassName{ShaderPassName::Forward};
    Handle<Material> overrideTransparentMaterial;
    std::string overrideTransparentPassName{ShaderPassName::Forward};
    std::string cmdName = "ScriptableRenderObjects";
    bool isOffPerObjectData = false;
    bool isRenderToRT = false;
    std::string renderTextureName = "ScriptableRenderFeatureRT";
    RtDimensionSize rtDimensionSize = RtDimensionSize::Full;
    ColorRtForamt colorRtForamt = ColorRtForamt::RGB565;

protected:
    void Fields(FieldArchive& archive) override;

    virtual void DrawSkybox(PipelineContext& context);
    virtual void DrawOpaque(PipelineContext& context);
    virtual void DrawTransparent(PipelineContext& context);

private:
    void TryUpdateData();
    void Render(PipelineContext& context);
    void RenderToRT(PipelineContext& context);
    void Draw(PipelineContext& context, RenderQueueRange queues, SortingCriteria criteria,
              const Handle<Material>& overrideMaterial, int overridePass) const;

    std::vector<ShaderTagId> shaderTagIdList;
    RenderTargetHandle rtHandle;
    int opaquePassIndex = 0;
    int transparentPassIndex = 0;
};

/// The base of features that draw the context's culling results again: opaque, sky, transparent.
class RenderObjects : public IFeature {
public:
    std::string_view GetFeatureTypeName() const override { return "RenderObjects"; }
    using IFeature::Execute;
    void Execute(PassEvent, PipelineContext& context) override { Render(context); }

    int cullingMask = 0;

protected:
    virtual void Render(PipelineContext& context);
    virtual void DrawSkybox(PipelineContext& context);
    virtual void DrawOpaque(PipelineContext& context);
    virtual void DrawTransparent(PipelineContext& context);

private:
    void Draw(PipelineContext& context, RenderQueueRange queues, SortingCriteria criteria) const;
};

}  // namespace Lightfoot
