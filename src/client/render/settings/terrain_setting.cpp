/*
 * Lists the terrain settings, key by key, for a FieldArchive. TerrainSetting::Fields is the entry
 * and passes on two values, the ground patches and the details. Each struct below them has a free
 * overload that names its own members, so the keys form the same tree as the structs in the
 * header. A member that is added to a struct has to be added to its overload as well, or the
 * archive is not told of it.
 */
#include "client/render/settings/terrain_setting.h"

#include "engine/scene/field_archive.h"

namespace Lightfoot {

void Fields(FieldArchive& archive, PatchMeshLod& lod) {
    archive.Value("level", lod.level);
    archive.Value("cameraDistance", lod.cameraDistance);
    archive.Value("height", lod.height);
}

void Fields(FieldArchive& archive, PatchAnalyze& analyze) {
    archive.Value("off", analyze.off);
    archive.Value("useBakeInfoInEdit", analyze.useBakeInfoInEdit);
}

// The patchMeshLods list holds PatchMeshLod elements, whose keys are in the first overload above.
void Fields(FieldArchive& archive, PatchSetting& setting) {
    archive.Value("shader", setting.shader);
    archive.Value("cullingShader", setting.cullingShader);
    archive.Value("useMeshLod", setting.useMeshLod);
    archive.Value("patchMeshLods", setting.patchMeshLods);
    archive.Value("useShaderLod", setting.useShaderLod);
    archive.Value("useBakeInfoInMobile", setting.useBakeInfoInMobile);
    archive.Value("analyze", setting.analyze);
    archive.Value("useGPUDriven", setting.useGPUDriven);
    archive.Value("usePreZPass", setting.usePreZPass);
}

// The cameraDistance here and in the next two overloads is a MinMaxFloat, whose min and max keys
// are listed in pipeline_settings.cpp.
void Fields(FieldArchive& archive, DetailSetting::MeshLod& lod) {
    archive.Value("useMeshLod", lod.useMeshLod);
    archive.Value("cameraDistance", lod.cameraDistance);
}

void Fields(FieldArchive& archive, DetailSetting::ShaderLod& lod) {
    archive.Value("useShaderLod", lod.useShaderLod);
    archive.Value("cameraDistance", lod.cameraDistance);
}

void Fields(FieldArchive& archive, DetailSetting::DetailLod& lod) {
    archive.Value("useLod", lod.useLod);
    archive.Value("cameraDistance", lod.cameraDistance);
}

// Both GpuSetting and CpuSetting hold a value of this type, so a key changed here changes in both
// places.
void Fields(FieldArchive& archive, DetailSetting::DetailDensityCulling& culling) {
    archive.Value("useDensityCulling", culling.useDensityCulling);
    archive.Value("distance", culling.distance);
    archive.Value("density", culling.density);
    archive.Value("mulDensity", culling.mulDensity);
    archive.Value("tileSize", culling.tileSize);
}

// Shared by the GPU and the CPU settings in the same way as the density culling.
void Fields(FieldArchive& archive, DetailSetting::SizeCulling& culling) {
    archive.Value("useSizeCulling", culling.useSizeCulling);
    archive.Value("cullingNear", culling.cullingNear);
    archive.Value("screenSizeCulling", culling.screenSizeCulling);
}

void Fields(FieldArchive& archive, DetailSetting::GpuSetting& setting) {
    archive.Value("cullingShader", setting.cullingShader);
    archive.Value("maxCount", setting.maxCount);
    archive.Value("densityCulling", setting.densityCulling);
    archive.Value("sizeCulling", setting.sizeCulling);
    archive.Value("detailLod", setting.detailLod);
}

// Mesh and shader detail are two separate settings here, where GpuSetting has the single
// detailLod.
void Fields(FieldArchive& archive, DetailSetting::CpuSetting& setting) {
    archive.Value("densityCulling", setting.densityCulling);
    archive.Value("sizeCulling", setting.sizeCulling);
    archive.Value("meshLod", setting.meshLod);
    archive.Value("shaderLod", setting.shaderLod);
    archive.Value("maxStrideCost", setting.maxStrideCost);
    archive.Value("isSync", setting.isSync);
}

void Fields(FieldArchive& archive, DetailSetting::DetailAnalyze& analyze) {
    archive.Value("off", analyze.off);
}

// The GPU and CPU settings are both listed whatever useGPUDriven says, so switching it does not
// lose the values of the other side.
void Fields(FieldArchive& archive, DetailSetting& setting) {
    archive.Value("gpuSetting", setting.gpuSetting);
    archive.Value("cpuSetting", setting.cpuSetting);
    archive.Value("analyze", setting.analyze);
    archive.Value("useGPUDriven", setting.useGPUDriven);
    archive.Value("gpuDrivenThresholdCount", setting.gpuDrivenThresholdCount);
    archive.Value("instaningThresoldCount", setting.instaningThresoldCount);
    archive.Value("usePreZPass", setting.usePreZPass);
}

// Inside this class the name Fields finds this member and hides the free overloads, so patch and
// detail go through the archive instead of a direct call. The isDirty flag is not listed.
void TerrainSetting::Fields(FieldArchive& archive) {
    archive.Value("patch", patch);
    archive.Value("detail", detail);
}

}  // namespace Lightfoot
