/*
 * Passes the fields of the culling, cluster and level-of-detail settings to a FieldArchive, and
 * keeps the two sets of cluster sizes in step. Each asset's own Fields names its nested
 * structures, and a free overload for each structure names what is inside it. A field that is not
 * listed here does not pass through the archive, so a new one needs a line in the matching
 * function. The `isDirty` flags are left out in this way and remain run-time state.
 */
#include "client/render/settings/culling_settings.h"

#include "engine/scene/field_archive.h"

namespace Lightfoot {

void Fields(FieldArchive& archive, HizSetting& setting) {
    archive.Value("useHiz", setting.useHiz);
    archive.Value("isGPUDriven", setting.isGPUDriven);
    archive.Value("genHizMipmapCS", setting.genHizMipmapCS);
    archive.Value("genHizMipmap", setting.genHizMipmap);
    archive.Value("hizResolution", setting.hizResolution);
    archive.Value("maxMipmapCount", setting.maxMipmapCount);
}

// Serves the namespace's SizeSetting, which CullingSetting uses. ClusterSetting has a nested type
// of the same name with other fields, and the parameter type alone tells the two overloads apart.
void Fields(FieldArchive& archive, SizeSetting& setting) {
    archive.Value("useSize", setting.useSize);
    archive.Value("cullingNear", setting.cullingNear);
    archive.Value("screenSizeCulling", setting.screenSizeCulling);
}

void CullingSetting::Fields(FieldArchive& archive) {
    archive.Value("hiz", hiz);
    archive.Value("sizeCulling", sizeCulling);
    archive.Value("useFrustum", useFrustum);
}

// To be called after the sizes are edited. The flag is raised in any case, but the early depth
// sizes change only while both size switches are on; `useEarlyZ` itself is not consulted.
void ClusterSetting::MarkDirty() {
    isDirty = true;
    if (cullingSize.useSizeCulling && earlyZ.useSizeCulling) {
        const SizeSetting& culled = cullingSize.sizeSetting;
        SizeSetting& early = earlyZ.sizeSetting;
        // The distances are copied first because sizes can be compared only when they apply at the
        // same distances.
        early.nearDistance = culled.nearDistance;
        early.farDistance = culled.farDistance;
        // Raises the early size to at least the culling size. With a culling size of 25, an early
        // size of 10 becomes 25 and one of 40 stays. Lowering the culling size later does not
        // bring a raised value down again.
        early.nearSize = std::max(early.nearSize, culled.nearSize);
        early.farSize = std::max(early.farSize, culled.farSize);
    }
}

void Fields(FieldArchive& archive, ClusterSetting::SizeSetting& setting) {
    archive.Value("nearDistance", setting.nearDistance);
    archive.Value("nearSize", setting.nearSize);
    archive.Value("farDistance", setting.farDistance);
    archive.Value("farSize", setting.farSize);
}

void Fields(FieldArchive& archive, ClusterSetting::CullingSizeSetting& setting) {
    archive.Value("useSizeCulling", setting.useSizeCulling);
    archive.Value("sizeSetting", setting.sizeSetting);
}

void Fields(FieldArchive& archive, ClusterSetting::EarlyZSetting& setting) {
    archive.Value("useEarlyZ", setting.useEarlyZ);
    archive.Value("includeAlphaTest", setting.includeAlphaTest);
    archive.Value("useSizeCulling", setting.useSizeCulling);
    archive.Value("sizeSetting", setting.sizeSetting);
}

// The two shaders and the two switches stand beside the nested groups, so `useCluster` and
// `useTriangleCulling` are stored apart from the size switches inside `cullingSize` and `earlyZ`.
void ClusterSetting::Fields(FieldArchive& archive) {
    archive.Value("useCluster", useCluster);
    archive.Value("cullingShader", cullingShader);
    archive.Value("useTriangleCulling", useTriangleCulling);
    archive.Value("triangleCullingShader", triangleCullingShader);
    archive.Value("cullingSize", cullingSize);
    archive.Value("earlyZ", earlyZ);
}

void Fields(FieldArchive& archive, LodSetting::LoadSetting& setting) {
    archive.Value("loadMeshPerFrame", setting.loadMeshPerFrame);
    archive.Value("asyncLoadThreadCount", setting.asyncLoadThreadCount);
    archive.Value("cacheTime", setting.cacheTime);
}

void Fields(FieldArchive& archive, LodSetting::CpuCullingSetting& setting) {
    archive.Value("screenSizeMulFactor", setting.screenSizeMulFactor);
    archive.Value("cullMulFactor", setting.cullMulFactor);
    archive.Value("levelOffset", setting.levelOffset);
    archive.Value("jobDelayFrame", setting.jobDelayFrame);
    archive.Value("updateSceneObjPerFrame", setting.updateSceneObjPerFrame);
    archive.Value("minDistance", setting.minDistance);
}

// Shares the names `screenSizeMulFactor`, `cullMulFactor` and `minDistance` with the CPU group.
// They are separate values, so tuning one group leaves the other as it was.
void Fields(FieldArchive& archive, LodSetting::GpuCullingSetting& setting) {
    archive.Value("cullingShader", setting.cullingShader);
    archive.Value("screenSizeMulFactor", setting.screenSizeMulFactor);
    archive.Value("cullMulFactor", setting.cullMulFactor);
    archive.Value("shaderMidLodDistance", setting.shaderMidLodDistance);
    archive.Value("shaderMidLodScreenSizeMulFactor", setting.shaderMidLodScreenSizeMulFactor);
    archive.Value("shadowCasterScreenSizeMulFactor", setting.shadowCasterScreenSizeMulFactor);
    archive.Value("budgetPerFrame", setting.budgetPerFrame);
    archive.Value("minDistance", setting.minDistance);
}

void Fields(FieldArchive& archive, LodSetting::LodAnalyze& analyze) {
    archive.Value("off", analyze.off);
}

void LodSetting::Fields(FieldArchive& archive) {
    archive.Value("loadSetting", loadSetting);
    archive.Value("cpuCullingSetting", cpuCullingSetting);
    archive.Value("gpuCullingSetting", gpuCullingSetting);
    archive.Value("analyze", analyze);
    archive.Value("useGPUDriven", useGPUDriven);
}

}  // namespace Lightfoot
