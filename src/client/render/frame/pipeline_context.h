#pragma once

#include "client/render/frame/execute.h"
#include "client/render/settings/pipeline_settings.h"
#include "engine/graphics/pipeline/render_context.h"

namespace Lightfoot {

class ClusterSetting;
class CullingSetting;
class LodSetting;
class ModulesSetting;
class PipelineResources;
class QevRenderPipelineAsset;
class SrpFeaturesProfile;
class TerrainSetting;

/// What has been derived from the camera during its present turn.
LIGHTFOOT_FLAGS(CameraCalcedFlag, int, None = 0, FrustumPlanes = 2, FrustumCorners = 4, FrustumBounds = 8,
                GPUVpMatrix = 16, CPUVpMatrix = 32);

/// The frame's settings and the camera whose turn it is, as every step object and feature gets them.
struct PipelineContext {
    explicit PipelineContext(const Handle<QevRenderPipelineAsset>& asset);

    void AssemblySetting();
    void OnCameraRenderBegin();
    void OnPipelineDispose();

    /// Sets the camera and all that says what kind it is.
    void SetCamera(const Handle<Camera>& value);

    /// One material for each shader, which lasts as long as the pipeline. Without a shader, one that copies.
    Handle<Material> TryGetSharedMaterial(const Handle<Shader>& shader);

    /// Has `record(CommandBuffer&)` fill a buffer from the pool, and runs it.
    template <class Record>
    void RunCommands(std::string_view name, Record&& record) {
        const CommandBufferPool::Loan commands = CommandBufferPool::Get(name);
        record(*commands);
        context.ExecuteCommandBuffer(*commands);
    }

    // Taken from the asset as each frame begins. Only the profile may be empty.
    Handle<QevRenderPipelineAsset> setting;
    Handle<PipelineResources> resources;
    Handle<SrpFeaturesProfile> srpFeaturesSettings;
    Handle<TerrainSetting> terrainSetting;
    Handle<ClusterSetting> clusterSetting;
    Handle<CullingSetting> cullingSetting;
    Handle<ModulesSetting> modulesSetting;
    Handle<LodSetting> lodSetting;
    Handle<PipelineOptimizeSetting> optimize;
    PipelineQualitySetting quality;
    PipelinePostProcessingSetting postProcessing;
    PipelineShadowSetting shadowSetting;
    PipelineAnalyzeSetting analyzeSetting;
    DepthMapOption depthMapOption = DepthMapOption::Auto;
    GPUDrivenFlag gpuDrivenFlag{};

    RenderContext context;
    Handle<Camera> camera;

    /// The camera's place in the frame's list; -1 before the first.
    int cameraRenderIndex = -1;
    CameraTag cameraTag = CameraTag::Untagged;
    bool isMainCamera = false;
    bool isEditModeCamera = false;
    bool isUIcamera = false;
    bool isUISceneCamera = false;
    CameraCalcedFlag calcedFlag = CameraCalcedFlag::None;

    // From the step CamerRender on.
    CullingResults cullingResults;
    std::span<const VisibleLight> visibleLights;
    int mainLightIndex = -1;
    int additionalLightCount = 0;

    /// What this camera needs, what the later ones that draw into the same place need, and both together.
    AttributeFlag curCameraAtrributeFlag{};
    AttributeFlag nextCamerasAttributeFlag{};
    AttributeFlag camerasAttributeFlag{};

    /// No camera follows, or the next draws somewhere else: an intermediate image must be delivered now.
    bool endsImage = false;

private:
    std::vector<Handle<Material>> sharedMaterials;
};

}  // namespace Lightfoot
