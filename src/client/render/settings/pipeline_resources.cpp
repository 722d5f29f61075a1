/*
 * Passes the pipeline's materials, shaders and rendering layer names to a FieldArchive, in groups
 * by use. PipelineResources::Fields names the groups, and one overload for each group names its
 * entries. An entry added to a group needs a line in that group's overload, or it stays out of the
 * archive.
 */
#include "client/render/settings/pipeline_resources.h"

#include "engine/scene/field_archive.h"

namespace Lightfoot {

void Fields(FieldArchive& archive, PipelineResources::DefaultMaterials& materials) {
    archive.Value("pbrLit", materials.pbrLit);
    archive.Value("phongLit", materials.phongLit);
    archive.Value("particle", materials.particle);
    archive.Value("terrainPbrLit", materials.terrainPbrLit);
    archive.Value("uiDefault", materials.uiDefault);
}

void Fields(FieldArchive& archive, PipelineResources::FeatureMaterials& materials) {
    archive.Value("blur", materials.blur);
    archive.Value("lensFlare", materials.lensFlare);
    archive.Value("ssao", materials.ssao);
}

void Fields(FieldArchive& archive, PipelineResources::PostShaders& shaders) {
    archive.Value("bloom", shaders.bloom);
    archive.Value("depthOfField", shaders.depthOfField);
    archive.Value("colorLut", shaders.colorLut);
    archive.Value("uber", shaders.uber);
    archive.Value("ambientOcclusion", shaders.ambientOcclusion);
}

// `pbrLit` and `phongLit` are also keys among the default materials. The group's own key keeps the
// two pairs apart.
void Fields(FieldArchive& archive, PipelineResources::BuiltinShaders& shaders) {
    archive.Value("pbrLit", shaders.pbrLit);
    archive.Value("phongLit", shaders.phongLit);
    archive.Value("blit", shaders.blit);
    archive.Value("blendBlit", shaders.blendBlit);
    archive.Value("finalBlit", shaders.finalBlit);
    archive.Value("copyDepth", shaders.copyDepth);
    archive.Value("copyDepthCS", shaders.copyDepthCS);
}

void Fields(FieldArchive& archive, PipelineResources::TerrainShaders& shaders) {
    archive.Value("grass", shaders.grass);
}

// A new group needs both a line here and an overload of its own. `renderingLayerMaskNames` belongs
// to no group and is passed directly.
void PipelineResources::Fields(FieldArchive& archive) {
    archive.Value("defaultMaterials", defaultMaterials);
    archive.Value("featureMaterials", featureMaterials);
    archive.Value("postShaders", postShaders);
    archive.Value("builtinShaders", builtinShaders);
    archive.Value("terrainShaders", terrainShaders);
    archive.Value("renderingLayerMaskNames", renderingLayerMaskNames);
}

}  // namespace Lightfoot
