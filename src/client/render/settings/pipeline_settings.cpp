/*
 * Answers questions about the pipeline settings for one frame and lists their values for a
 * FieldArchive. The post-processing queries first pick the flag set that belongs to the context's
 * camera, then test it. PipelineShadowSetting::Update puts the cascade splits in order and has to
 * run before they are read; QevRenderPipelineAsset::GetSetting calls it just before copying the
 * shadow settings into the context. The Fields overloads pair a string key with each listed
 * member, and nested structs have overloads of their own.
 */
#include "client/render/settings/pipeline_settings.h"

#include "client/render/frame/pipeline_context.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

// The bounds are in percent of the shadow distance, like the splits. At the default distance of
// 70, a split of 50 lies at 35.
constexpr float kLeastSplit = 0.01f;
constexpr float kGreatestSplit = 50.0f;
// The least step that Update leaves between neighbouring splits when it orders four cascades.
constexpr float kSplitGap = 0.1f;

// Both queries below go through this choice, so they cannot disagree about which camera's flags
// count.
PipelinePostProcessingSetting::PostProcessingFlag GetPostFlags(const PipelinePostProcessingSetting& setting,
                                                               const PipelineContext& context) {
    return context.isUIcamera ? setting.uiPostProcessing : setting.scenePostProcessing;
}

}  // namespace

// True as soon as one effect is allowed. Bloom with ColorLut is 1 + 4 = 5, which differs from the
// empty value.
bool PipelinePostProcessingSetting::IsOpenPostProcessing(const PipelineContext& context) const {
    return GetPostFlags(*this, context) != PostProcessingFlag{};
}

// With flags of 5, ColorLut (4) is open and DepthOfField (2) is not.
bool PipelinePostProcessingSetting::IsOpenPostComponent(const PipelineContext& context, PostProcessingFlag flag) const {
    return HasAll(GetPostFlags(*this, context), flag);
}

// Works from the first split to the last, and each clamp uses its neighbours as they stand at that
// moment. With 12, 10 and 23.35, csSplit1 drops to 9.9, just under csSplit2, and the other two
// stay as they are.
void PipelineShadowSetting::Update() {
    if (shadowCascades == ShadowCascadesOption::FourCascades) {
        csSplit1 = Clamp(csSplit1, kLeastSplit, csSplit2 - kSplitGap);
        csSplit2 = Clamp(csSplit2, csSplit1 + kSplitGap, csSplit3 - kSplitGap);
        csSplit3 = Clamp(csSplit3, csSplit2 + kSplitGap, kGreatestSplit);
        return;
    }
    csSplit1 =
        shadowCascades == ShadowCascadesOption::TwoCascades ? Clamp(csSplit1, kLeastSplit, kGreatestSplit) : 1.0f;
    // Two cascades need one split and a single cascade needs none, so these two are zeroed in both
    // cases.
    csSplit2 = 0.0f;
    csSplit3 = 0.0f;
}

// The enum counts its options from 0, so its number cannot serve as the number of cascades.
int PipelineShadowSetting::GetCascadesCount() const {
    switch (shadowCascades) {
        case ShadowCascadesOption::TwoCascades:
            return 2;
        case ShadowCascadesOption::FourCascades:
            return 4;
        default:
            return 1;
    }
}

// Any value other than Resolution1024 gives 2048, which is also the default.
int PipelineShadowSetting::GetShadowmapResoulution() const {
    return shadowmapResolution == ShadowmapResolution::Resolution1024 ? 1024 : 2048;
}

void Fields(FieldArchive& archive, MinMaxFloat& range) {
    archive.Value("min", range.min);
    archive.Value("max", range.max);
}

void Fields(FieldArchive& archive, PipelineQualitySetting& setting) {
    archive.Value("qualityLevel", setting.qualityLevel);
    archive.Value("isHDR", setting.isHDR);
    archive.Value("hdrColorFormat", setting.hdrColorFormat);
    archive.Value("colorFormat", setting.colorFormat);
    archive.Value("shaderQuality", setting.shaderQuality);
    archive.Value("masterTextureLimit", setting.masterTextureLimit);
    archive.Value("forceMainCameraIntermediate", setting.forceMainCameraIntermediate);
    archive.Value("mainCameraResolution", setting.mainCameraResolution);
    archive.Value("mainCameraTransparentResolution", setting.mainCameraTransparentResolution);
    archive.Value("uiCameraResolution", setting.uiCameraResolution);
    archive.Value("mainCameraDepthBit", setting.mainCameraDepthBit);
    archive.Value("uiCameraDepthBit", setting.uiCameraDepthBit);
}

void Fields(FieldArchive& archive, PipelinePostProcessingSetting& setting) {
    archive.Value("scenePostProcessing", setting.scenePostProcessing);
    archive.Value("uiPostProcessing", setting.uiPostProcessing);
    archive.Value("bloomPrefilterSize", setting.bloomPrefilterSize);
    archive.Value("bloomPyramidFormat", setting.bloomPyramidFormat);
    archive.Value("bloomPyramidSize", setting.bloomPyramidSize);
    archive.Value("bloomFrameRate", setting.bloomFrameRate);
}

// The keys are spelled out apart from the members, so renaming a member leaves its key as it was.
void Fields(FieldArchive& archive, PipelineShadowSetting& setting) {
    archive.Value("isSupportShadow", setting.isSupportShadow);
    archive.Value("isSupportSoftShadow", setting.isSupportSoftShadow);
    archive.Value("renderingLayerMask", setting.renderingLayerMask);
    archive.Value("shadowDepthBias", setting.shadowDepthBias);
    archive.Value("shadowNormalBias", setting.shadowNormalBias);
    archive.Value("shadowDistance", setting.shadowDistance);
    archive.Value("shadowmapResolution", setting.shadowmapResolution);
    archive.Value("shadowCascades", setting.shadowCascades);
    archive.Value("csSplit1", setting.csSplit1);
    archive.Value("csSplit2", setting.csSplit2);
    archive.Value("csSplit3", setting.csSplit3);
    archive.Value("useScreenShadow", setting.useScreenShadow);
    archive.Value("screenShadowShader", setting.screenShadowShader);
    archive.Value("screenShadowIntensity", setting.screenShadowIntensity);
}

void Fields(FieldArchive& archive, PipelineAnalyzeSetting::LuaMemorySetting& setting) {
    archive.Value("runCount", setting.runCount);
    archive.Value("precisionRange", setting.precisionRange);
    archive.Value("memoryRange", setting.memoryRange);
}

void Fields(FieldArchive& archive, PipelineAnalyzeSetting& setting) {
    archive.Value("profillingLevel", setting.profillingLevel);
    archive.Value("luaMemorySetting", setting.luaMemorySetting);
}

void Fields(FieldArchive& archive, PipelineOptimizeSetting::PreZSetting& setting) {
    archive.Value("usePreZ", setting.usePreZ);
    archive.Value("onlyAlphaTest", setting.onlyAlphaTest);
}

void Fields(FieldArchive& archive, PipelineOptimizeSetting::SortSettting& setting) {
    archive.Value("useSortOptimize", setting.useSortOptimize);
    archive.Value("opaqueSortingCriteria", setting.opaqueSortingCriteria);
    archive.Value("transparentSortingCriteria", setting.transparentSortingCriteria);
}

// A member override, unlike the free overloads above, because this type is a settings asset that
// the pipeline asset holds by handle.
void PipelineOptimizeSetting::Fields(FieldArchive& archive) {
    archive.Value("desc", desc);
    archive.Value("useRenderBuffAction", useRenderBuffAction);
    archive.Value("useForwardMidLod", useForwardMidLod);
    archive.Value("preZSetting", preZSetting);
    archive.Value("sortSettting", sortSettting);
}

}  // namespace Lightfoot
