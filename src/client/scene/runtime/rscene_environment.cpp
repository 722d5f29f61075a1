/*
 * Turns a scene's recorded light and air into engine state by two routes. Ambient light and
 * distance fog are written straight into RenderSettings, while height fog and character light are
 * features that record commands when the pipeline calls them. A feature is added only if the
 * scene's data enables it, and its data pointer is set only then, so Release removes just what was
 * added. The picture that characters reflect is loaded separately and passed to its feature on
 * arrival.
 */
#include "client/scene/runtime/rscene_environment.h"

#include "client/assets/typed/texture_pools.h"
#include "client/render/frame/features.h"
#include "client/render/frame/pipeline_context.h"
#include "engine/graphics/shading/shader.h"

namespace Lightfoot {
namespace {

const PropertyId kHeightFogKeyword = "ENABLE_HEIGHT_FOG";
const PropertyId kCharParams0Id = "_CharParams0";
const PropertyId kRelectionTexId = "_CharRelectionTex";
const PropertyId kAmibentColorId = "_CharAmibentColor";
const PropertyId kReflectColorId = "_CharReflectColor";

}  // namespace

void RSceneEnvironment::Initialize(const RSceneData& data) {
    sceneData = &data;
    UpdateFog();
}

void RSceneEnvironment::UpdateFog() const {
    // An inactive scene must not overwrite what the active one has set, and a released one has no
    // data to read.
    if (!sceneData || !isActive) {
        return;
    }
    const Environment& environment = sceneData->environment;
    RenderSettings& settings = RenderSettings::Get();
    settings.subtractiveShadowColor = sceneData->GetColor(environment.subtractiveShadowColorId);
    // The flat ambient light is the sky's colour, so the record's own value for it has no effect.
    settings.ambientGroundColor = sceneData->GetColor(environment.ambientGroundColorId);
    settings.ambientEquatorColor = sceneData->GetColor(environment.ambientEquatorColorId);
    settings.ambientSkyColor = sceneData->GetColor(environment.ambientSkyColorId);
    settings.ambientMode = environment.ambientMode;
    settings.ambientIntensity = environment.ambientIntensity;
    settings.fogDensity = environment.fogDensity;
    settings.fogColor = sceneData->GetColor(environment.fogColorId);
    settings.fogMode = environment.fogMode;
    settings.fogEndDistance = environment.fogEndDistance;
    settings.fogStartDistance = environment.fogStartDistance;
    settings.fog = environment.isEnableFog;
}

void RSceneHeightFog::Initialize(const RSceneData& data) {
    // The values are global to the shaders and may still be those of another scene, so the first
    // camera must send them again.
    isDirty = true;
    if (data.heightFog.isEnable) {
        sceneData = &data;
        Features::AddFeature(this, data.isUIScene ? CameraTagFlag::UISceneCamera : CameraTagFlag::MainCamera,
                             PassEvent::AfterRenderingOpaques, true, {.ignoreQualityCheck = true});
    }
}

void RSceneHeightFog::Release() {
    isActive = true;
    if (std::exchange(sceneData, nullptr)) {
        // The keyword is global too, and the feature that switches it off after a camera is about
        // to be removed.
        Shader::Globals().SetKeyword(kHeightFogKeyword, false);
        Features::RemoveFeature(this);
    }
}

void RSceneHeightFog::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CameraRenderBegin && step != ProcessStep::CamerRenderEnd) {
        return;
    }
    // The order of the tests matters: the flag is taken down only when the values are really sent.
    // A fog that is marked dirty while inactive stays dirty, and sends them once it is active
    // again.
    if (sceneData && isActive && std::exchange(isDirty, false)) {
        SetProperties(context);
    }
    // The keyword is on from the camera's begin to its end, so it does not carry over to a camera
    // drawn afterwards. An inactive fog still switches it and holds back only its values.
    context.RunCommands("SetHeightfog", [step](CommandBuffer& commands) {
        commands.SetKeyword(kHeightFogKeyword, step == ProcessStep::CameraRenderBegin);
    });
}

void RSceneHeightFog::SetProperties(PipelineContext& context) const {
    const HeightFog& fog = sceneData->heightFog;
    context.RunCommands("SetHeightfog", [&](CommandBuffer& commands) {
        commands.SetGlobalColor("_FogHightColor", sceneData->GetColor(fog.heightColorId));
        // Four numbers are packed into each vector, so their order is an agreement with the shader
        // that reads them.
        commands.SetGlobalVector("_HightFogParam1", {fog.fogDensity, fog.fogRate, fog.heightRate, fog.depthRate});
        commands.SetGlobalVector("_HightFogParam2", {fog.heightStart, fog.heightEnd, fog.depthStart, fog.depthEnd});
    });
}

void RSceneCharacterLightFeature::Initialize(const RSceneData& data) {
    if (const CharacterLightData& light = data.characterLight; light.isEnable) {
        sceneData = &data;
        Features::AddFeature(this, light.cameraTag, light.passEvent, true, {.ignoreQualityCheck = true});
    }
}

void RSceneCharacterLightFeature::Release() {
    reflectionProbe = nullptr;
    if (std::exchange(sceneData, nullptr)) {
        Features::RemoveFeature(this);
    }
}

void RSceneCharacterLightFeature::Execute(PassEvent, PipelineContext& context) {
    // A removal during a frame takes effect only at its end.
    if (!sceneData) {
        return;
    }
    const CharacterLightData& light = sceneData->characterLight;
    context.RunCommands("CharacterLightSet", [&](CommandBuffer& commands) {
        commands.SetGlobalVector(kCharParams0Id, {light.intensity, 0.0f, 0.0f, 0.0f});
        commands.SetGlobalColor(kAmibentColorId, sceneData->GetColor(light.amibentColorID));
        // Until the picture has come, the global texture is left as it is, while the colours and
        // the intensity are sent already.
        if (reflectionProbe) {
            commands.SetGlobalTexture(kRelectionTexId, reflectionProbe);
        }
        commands.SetGlobalColor(kReflectColorId, sceneData->GetColor(light.reflectColorID));
    });
}

void RSceneCharacterLight::Initialize(const RSceneData& data) {
    feature.Initialize(data);
    // Added even if the character light is disabled, since RScene counts on a report from this
    // load either way.
    probe.Add(TexturePools::pools, data.characterLight.probeTexGuidStrID);
}

void RSceneCharacterLight::LoadProbeAsset(LoadCompletion complete) {
    // Stored before the first attempt, which may finish within this call and needs the callback
    // then.
    loadCompleteCallback = std::move(complete);
    isLoading = true;
    UpdateLoadAsset();
}

void RSceneCharacterLight::UpdateLoadAsset() {
    // Load is asked again on each update until it returns true, which with GiveUp also covers
    // failure. HasAllAssets then tells the two apart.
    if (isLoading && probe.Load(LoadPriority::WxSync, AssetBatch::OnFailure::GiveUp)) {
        // The flag is cleared and the picture handed on before the completion runs, because the
        // completion may release the scene and this object with it.
        isLoading = false;
        UpdateCharacterLight();
        Complete(loadCompleteCallback, probe.HasAllAssets());
    }
}

void RSceneCharacterLight::UpdateCharacterLight() {
    for (const AssetBatch::LoadItem& item : probe.GetItems()) {
        feature.ChangeLightProbe(item.asset.As<Texture2D>());
    }
}

void RSceneCharacterLight::Release() {
    isLoading = false;
    // A load that is dropped half-way must not report to whoever asked for it.
    loadCompleteCallback = nullptr;
    feature.Release();
    probe.Release();
}

}  // namespace Lightfoot
