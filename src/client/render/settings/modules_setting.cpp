/*
 * Passes the module settings to a FieldArchive and marks the groups that track changes.
 * ModulesSetting::Fields names each group, and a free overload for each structure names its
 * contents, down to the items in the effect lists. A field without a line here stays out of the
 * archive.
 */
#include "client/render/settings/modules_setting.h"

#include "engine/scene/field_archive.h"

namespace Lightfoot {

// Reaches the two groups that have a flag of their own, effects and actors. The other groups have
// none, so a change to them is not signalled here.
void ModulesSetting::MarkDirty() {
    effect.isDirty = true;
    actorSetting.isDirty = true;
}

void Fields(FieldArchive& archive, ModulesSetting::BoundsCullingSetting& setting) {
    archive.Value("useBoundsCpuCulling", setting.useBoundsCpuCulling);
    archive.Value("budgetPerFrame", setting.budgetPerFrame);
}

void Fields(FieldArchive& archive, ModulesSetting::CullingItem& item) {
    archive.Value("assetMask", item.assetMask);
    archive.Value("cullingNear", item.cullingNear);
    archive.Value("screenSizeCulling", item.screenSizeCulling);
}

// The key `QualityLevel` begins with a capital, as the field does, unlike the keys around it.
void Fields(FieldArchive& archive, ModulesSetting::QualityLodItem& item) {
    archive.Value("assetMask", item.assetMask);
    archive.Value("distance", item.distance);
    archive.Value("QualityLevel", item.QualityLevel);
}

// `isDirty` is left out, so the flag is not carried along with the settings. The two lists are
// passed whether or not their switches are on, which keeps their items while a switch is off.
void Fields(FieldArchive& archive, ModulesSetting::EffectSetting& setting) {
    archive.Value("budgetPerFrame", setting.budgetPerFrame);
    archive.Value("useOrder", setting.useOrder);
    archive.Value("useCulling", setting.useCulling);
    archive.Value("useQualityLod", setting.useQualityLod);
    archive.Value("cullings", setting.cullings);
    archive.Value("qualityLods", setting.qualityLods);
}

// The unusual spellings in these keys match those of the fields. Keep key and field together when
// renaming either, and bear in mind that data already written carries the old key.
void Fields(FieldArchive& archive, ModulesSetting::WebGLEffectSetting& setting) {
    archive.Value("qualityLodBias", setting.qualityLodBias);
    archive.Value("maxLoopParticleCount", setting.maxLoopParticleCount);
    archive.Value("maxParticleCount", setting.maxParticleCount);
    archive.Value("useParticleAvageSizeCulling", setting.useParticleAvageSizeCulling);
    archive.Value("avageSizeCountLimit", setting.avageSizeCountLimit);
    archive.Value("avageSizeCalceSizeLimit", setting.avageSizeCalceSizeLimit);
    archive.Value("avageSizePercent", setting.avageSizePercent);
    archive.Value("useDynaimcSimulationSpeed", setting.useDynaimcSimulationSpeed);
}

// Has a `budgetPerFrame` like several other groups. Each is nested under its own group's key, so
// the budgets do not share a value.
void Fields(FieldArchive& archive, ModulesSetting::SceneObjBoundsCullingSetting& setting) {
    archive.Value("useBoundsCulling", setting.useBoundsCulling);
    archive.Value("budgetPerFrame", setting.budgetPerFrame);
}

// Leaves out `isDirty`, as the effect group does.
void Fields(FieldArchive& archive, ModulesSetting::ActorSetting& setting) {
    archive.Value("useActorLod", setting.useActorLod);
    archive.Value("screenSizeFactor", setting.screenSizeFactor);
    archive.Value("minDistance", setting.minDistance);
    archive.Value("flag", setting.flag);
    archive.Value("budgetPerFrame", setting.budgetPerFrame);
}

void Fields(FieldArchive& archive, ModulesSetting::DynamicResoluctionSetting& setting) {
    archive.Value("useDynaimcResoluction", setting.useDynaimcResoluction);
    archive.Value("useAutoScaleInCameraMove", setting.useAutoScaleInCameraMove);
    archive.Value("autoScaleMin", setting.autoScaleMin);
    archive.Value("autoScaleSpeed", setting.autoScaleSpeed);
    archive.Value("autoResumeSpeed", setting.autoResumeSpeed);
}

// The group keys follow the member names, which differ in style: `boundsCPUCulling` here, but
// `useBoundsCpuCulling` inside that group.
void ModulesSetting::Fields(FieldArchive& archive) {
    archive.Value("desc", desc);
    archive.Value("assetMaskNames", assetMaskNames);
    archive.Value("boundsCPUCulling", boundsCPUCulling);
    archive.Value("effect", effect);
    archive.Value("webGLEffect", webGLEffect);
    archive.Value("sceneObjBoundsCullingSetting", sceneObjBoundsCullingSetting);
    archive.Value("actorSetting", actorSetting);
    archive.Value("dynamicResoluction", dynamicResoluction);
}

}  // namespace Lightfoot
