/*
 * Fills the context at different rates: settings once a frame, the camera and its kind whenever
 * the camera is set, and the light values cleared as each camera's turn begins. It also owns the
 * materials made on demand for shaders, from the first request until the pipeline is disposed of.
 */
#include "client/render/frame/pipeline_context.h"

#include "client/render/frame/cameras.h"
#include "client/render/settings/qev_render_pipeline_asset.h"
#include "client/render/targets/render_buffer_action.h"
#include "engine/graphics/shading/shader_library.h"

namespace Lightfoot {

PipelineContext::PipelineContext(const Handle<QevRenderPipelineAsset>& asset) : setting(asset) {}

void PipelineContext::AssemblySetting() {
    // Comes first, since the lines below pass on quality and optimize values that it fills in.
    setting->GetSetting(*this);
    Shader::SetGlobalMaximumLOD(ToUnderlying(quality.shaderQuality));
    RenderBufferAction::isEnableOptimize = optimize->useRenderBuffAction;
}

void PipelineContext::OnCameraRenderBegin() {
    visibleLights = {};
    mainLightIndex = -1;
    additionalLightCount = 0;
    calcedFlag = CameraCalcedFlag::None;
}

void PipelineContext::OnPipelineDispose() {
    // The list is emptied before its materials are destroyed, so it never holds destroyed ones.
    for (const Handle<Material>& material : std::exchange(sharedMaterials, {})) {
        Object::DestroyImmediate(material);
    }
    camera = nullptr;
}

void PipelineContext::SetCamera(const Handle<Camera>& value) {
    camera = value;
    cameraTag = Cameras::GetCameraTag(value);
    isMainCamera = cameraTag == CameraTag::MainCamera;
    isEditModeCamera = cameraTag == CameraTag::SceneCamera;
    isUIcamera = cameraTag == CameraTag::UICamera;
    isUISceneCamera = cameraTag == CameraTag::UISceneCamera;
}

Handle<Material> PipelineContext::TryGetSharedMaterial(const Handle<Shader>& shader) {
    const Handle<Shader> used = shader ? shader : ShaderLibrary::GetEmbeddedShader(ShaderLibrary::kBlitShader);
    for (const Handle<Material>& material : sharedMaterials) {
        // An empty handle is passed over, and the shader then gets a new material at the end of
        // the list.
        if (material && material->GetShader() == used) {
            return material;
        }
    }
    return sharedMaterials.emplace_back(Material::Create(used));
}

}  // namespace Lightfoot
