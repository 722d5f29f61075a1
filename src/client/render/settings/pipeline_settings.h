#pragma once

#include "client/render/settings/render_enums.h"
#include "engine/assets/settings_asset.h"
#include "engine/graphics/pipeline/drawing_settings.h"

namespace Lightfoot {

struct PipelineContext;

struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;
};

/// Formats, resolutions and detail of one quality level.
struct PipelineQualitySetting {
    LIGHTFOOT_MEMBER_ENUM(MasterTextureLimit, int, FullRes, HalfRes, QuarterRes);

    SRPQualityLevel qualityLevel = SRPQualityLevel::Perfect;
    bool isHDR = false;
    ColorRtForamt hdrColorFormat = ColorRtForamt::DefaultHDR;
    ColorRtForamt colorFormat = ColorRtForamt::Default;
    ShaderQuality shaderQuality = ShaderQuality::Default;
    MasterTextureLimit masterTextureLimit = MasterTextureLimit::FullRes;
    bool forceMainCameraIntermediate = false;
    RtDimensionSize mainCameraResolution = RtDimensionSize::Full;
    RtDimensionSize mainCameraTransparentResolution = RtDimensionSize::Full;
    RtDimensionSize uiCameraResolution = RtDimensionSize::Full;
    DepthBit mainCameraDepthBit = DepthBit::DepthStencil32;
    DepthBit uiCameraDepthBit = DepthBit::DepthStencil32;
};

/// Which effects each kind of camera may have, and what bloom may cost.
struct PipelinePostProcessingSetting {
    LIGHTFOOT_MEMBER_FLAGS(PostProcessingFlag, int, Bloom = 1, DepthOfField = 2, ColorLut = 4, Distortion = 8,
                           AmbientOcclusion = 16);

    /// For the context's camera.
    bool IsOpenPostProcessing(const PipelineContext& context) const;
    bool IsOpenPostComponent(const PipelineContext& context, PostProcessingFlag flag) const;

    PostProcessingFlag scenePostProcessing{};
    PostProcessingFlag uiPostProcessing{};
    RtDimensionSize bloomPrefilterSize = RtDimensionSize::Full;
    ColorRtForamt bloomPyramidFormat = ColorRtForamt::RGB111110Float;
    int bloomPyramidSize = 8;
    int bloomFrameRate = 30;
};

LIGHTFOOT_ENUM(ShadowCascadesOption, int, NoCascades, TwoCascades, FourCascades);
LIGHTFOOT_ENUM(ShadowmapResolution, int, Resolution2048, Resolution1024);

/// The shadows of the main light.
struct PipelineShadowSetting {
    /// Brings the splits into order for the number of cascades.
    void Update();

    int GetCascadesCount() const;
    int GetShadowmapResoulution() const;

    bool isSupportShadow = false;
    bool isSupportSoftShadow = false;

    /// The rendering layers that cast shadows.
    RenderingLayerMask renderingLayerMask = RenderingLayerMask::ShadowCaster;

    /// In texels of the shadow map.
    float shadowDepthBias = 1.0f;
    float shadowNormalBias = 1.0f;

    float shadowDistance = 70.0f;
    ShadowmapResolution shadowmapResolution = ShadowmapResolution::Resolution2048;
    ShadowCascadesOption shadowCascades = ShadowCascadesOption::FourCascades;

    /// Where the first three cascades end, in percent of the shadow distance.
    float csSplit1 = 3.35f;
    float csSplit2 = 10.0f;
    float csSplit3 = 23.35f;

    /// Darkens the finished opaque image in place of shading each surface.
    bool useScreenShadow = false;
    Handle<Shader> screenShadowShader;
    float screenShadowIntensity = 0.5f;
};

/// Values for the developer tools.
struct PipelineAnalyzeSetting {
    struct LuaMemorySetting {
        int runCount = 100;
        MinMaxFloat precisionRange{1000.0f, 100000.0f};
        MinMaxFloat memoryRange{8.0f, 512.0f};
    };

    int profillingLevel = 0;
    LuaMemorySetting luaMemorySetting;
};

/// Switches that make frames cheaper without changing the picture, as long as the shaders play along.
class PipelineOptimizeSetting : public SettingsAsset {
    VELLUM_CLASS(PipelineOptimizeSetting, SettingsAsset)
public:
    /// Depth is drawn first, so that each pixel is shaded once.
    struct PreZSetting {
        bool usePreZ = false;
        bool onlyAlphaTest = true;
    };

    struct SortSettting {
        bool useSortOptimize = false;
        SortingCriteria opaqueSortingCriteria = SortingCriteria::RenderQueue | SortingCriteria::OptimizeStateChanges;
        SortingCriteria transparentSortingCriteria = SortingCriteria::CommonTransparent;
    };

    std::string desc =
        "该优化文件配置得当将带来不少的性能提升，其他不影响品质效果，但却可能是各种奇奇怪怪的渲染Bug之源，"
        "使用该文件优化的人应该相当理解其优化原理和可能导致的渲染问题。因此出现渲染问题可以尝试关掉优化";
    bool useRenderBuffAction = false;

    /// Renderers of the DefaultMidLod layer are drawn with their cheaper "_Mid" passes.
    bool useForwardMidLod = false;
    PreZSetting preZSetting;
    SortSettting sortSettting;

protected:
    void Fields(FieldArchive& archive) override;
};

void Fields(FieldArchive& archive, MinMaxFloat& range);
void Fields(FieldArchive& archive, PipelineQualitySetting& setting);
void Fields(FieldArchive& archive, PipelinePostProcessingSetting& setting);
void Fields(FieldArchive& archive, PipelineShadowSetting& setting);
void Fields(FieldArchive& archive, PipelineAnalyzeSetting& setting);

}  // namespace Lightfoot
