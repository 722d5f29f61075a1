/*
 * Holds the terrain settings as plain nested structs with their defaults, under one settings
 * asset. The patch part covers the ground and the detail part covers what grows on it, with
 * separate values for GPU and CPU drawing. QevRenderPipelineAsset makes a default instance when it
 * has none, and hands it to each frame through the context.
 */
#pragma once

#include "client/render/settings/pipeline_settings.h"

namespace Lightfoot {

struct PatchMeshLod {
    int level = 0;
    float cameraDistance = 0.0f;
    float height = 0.0f;
};

struct PatchAnalyze {
    bool off = false;
    bool useBakeInfoInEdit = false;
};

/// How the ground's patches are drawn.
struct PatchSetting {
    Handle<Shader> shader;
    Handle<Shader> cullingShader;
    bool useMeshLod = false;
    // Empty by default, so turning on useMeshLod does not by itself supply any levels.
    std::vector<PatchMeshLod> patchMeshLods;
    bool useShaderLod = false;
    bool useBakeInfoInMobile = false;
    PatchAnalyze analyze;
    bool useGPUDriven = true;
    bool usePreZPass = false;
};

/// How grass and the like are thinned out with distance.
struct DetailSetting {
    // The common default of the three detail structs below. Each copies it into its own
    // cameraDistance, so editing one leaves the others alone.
    static constexpr MinMaxFloat kLodDistance{200.0f, 300.0f};

    struct MeshLod {
        bool useMeshLod = false;
        MinMaxFloat cameraDistance = kLodDistance;
    };

    struct ShaderLod {
        bool useShaderLod = false;
        MinMaxFloat cameraDistance = kLodDistance;
    };

    struct DetailLod {
        bool useLod = false;
        MinMaxFloat cameraDistance = kLodDistance;
    };

    struct DetailDensityCulling {
        bool useDensityCulling = false;
        MinMaxFloat distance{32.0f, 256.0f};
        MinMaxFloat density{0.2f, 1.0f};
        float mulDensity = 1.0f;
        int tileSize = 4;
    };

    struct SizeCulling {
        bool useSizeCulling = false;
        float cullingNear = 100.0f;
        float screenSizeCulling = 0.01f;
    };

    // Has its own density and size culling, apart from those in CpuSetting, so a change meant for
    // both has to be made twice.
    struct GpuSetting {
        Handle<Shader> cullingShader;
        int maxCount = 65535;
        DetailDensityCulling densityCulling;
        SizeCulling sizeCulling;
        DetailLod detailLod;
    };

    struct CpuSetting {
        DetailDensityCulling densityCulling;
        SizeCulling sizeCulling;
        MeshLod meshLod;
        ShaderLod shaderLod;
        int maxStrideCost = 0;
        bool isSync = false;
    };

    struct DetailAnalyze {
        bool off = false;
    };

    GpuSetting gpuSetting;
    CpuSetting cpuSetting;
    DetailAnalyze analyze;
    bool useGPUDriven = true;
    int gpuDrivenThresholdCount = 0;
    int instaningThresoldCount = 32;
    bool usePreZPass = false;
};

/// The settings of terrain and of what grows on it.
class TerrainSetting : public SettingsAsset {
    VELLUM_CLASS(TerrainSetting, SettingsAsset)
public:
    // Raises the flag and leaves the values alone. QevRenderPipelineAsset calls it from its own
    // MarkDirty, and so also when a pipeline is created.
    void MarkDirty() { isDirty = true; }

    PatchSetting patch;
    DetailSetting detail;
    bool isDirty = false;

protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
