/*
 * Publishes the lights of the current camera as shader globals. MonitorRenderBegin clears the
 * light state; then, for each camera, Execute stores the visible lights and the main light's index
 * in the context, rewrites the light index map of the culling results and uploads the main and
 * additional lights. The map and the arrays are filled by separate loops that must number the
 * lights alike, because a mapped index is a slot in the arrays.
 */
#include "client/render/passes/forward_light.h"

#include "client/render/frame/render_pipeline_util.h"
#include "client/render/frame/shader_names.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/transform.h"

namespace Lightfoot {
namespace {

struct LightConstantBuffer {
    static inline const PropertyId MainLightDirection = "_MainLightDirection";
    static inline const PropertyId MainLightDirectionForCamera = "_MainLightDirectionForCamera";
    static inline const PropertyId MainLightColor = "_MainLightColor";
    static inline const PropertyId MainLightInstensity = "_MainLightInstensity";
    static inline const PropertyId AdditionalLightsColor = "_AdditionalLightsColor";
    static inline const PropertyId AdditionalLightsPosition = "_AdditionalLightsPosition";
    static inline const PropertyId AdditionalLightsAttenuation = "_AdditionalLightsAttenuation";
    static inline const PropertyId AdditionalLightsCount = "_AdditionalLightsCount";
};

// Keyword and count change together, so the keyword is off whenever the count is zero.
void SetAdditionalLightCount(CommandBuffer& cmd, int count) {
    cmd.SetKeyword(ShaderKeywordStrings::AdditionalLightsPixel, count > 0);
    cmd.SetGlobalVector(LightConstantBuffer::AdditionalLightsCount, {static_cast<float>(count), 0.0f, 0.0f, 0.0f});
}

}  // namespace

// A light shines along its local forward axis, so the negated axis points back to it. One that
// shines straight down, along (0, -1, 0), gives (0, 1, 0, 0).
Vector4 GetDirectionToLight(const VisibleLight& light) {
    return ToVector4(-light.localToWorldMatrix.MultiplyVector(Vector3::kForward).Normalized(), 0.0f);
}

void ForwardLight::Execute(ProcessStep step, PipelineContext& context) {
    if (step == ProcessStep::MonitorRenderBegin) {
        context.RunCommands("ClearLightState", ClearLightState);
    } else if (step == ProcessStep::CamerRender) {
        // The context has to be filled in this order before the setup below, which reads both the
        // lights and the main index from it.
        context.visibleLights = context.cullingResults.GetVisibleLights();
        context.mainLightIndex = RenderPipelineUtil::GetMainLightIndex(context);
        ReSetupLightIndices(context);
        context.RunCommands("Setup Light Constants", [&](CommandBuffer& cmd) {
            SetupMainLightConstants(context, cmd);
            SetupAdditionalLightConstants(context, cmd);
        });
    }
}

// MixedLightingSubtractive has to go off here, since SetupMixedLighting only ever turns it on. The
// light arrays keep their contents, which a count of zero makes irrelevant.
void ForwardLight::ClearLightState(CommandBuffer& cmd) {
    SetAdditionalLightCount(cmd, 0);
    cmd.DisableShaderKeyword(ShaderKeywordStrings::MixedLightingSubtractive);
    cmd.SetGlobalVector(LightConstantBuffer::MainLightDirection, {});
    cmd.SetGlobalVector(LightConstantBuffer::MainLightColor, {});
}

void ForwardLight::ReSetupLightIndices(PipelineContext& context) {
    const std::span<int> indexMap = context.cullingResults.GetLightIndexMap();
    int kept = 0;
    for (int index = 0; index < CountOf(indexMap); ++index) {
        // With four lights and main index 1, the map becomes 0, -1, 1, 2. With a main index of -1
        // no light is skipped. Once 32 lights are kept, the rest get -1 and drop out of the
        // per-object lists.
        const bool isAdditional = index != context.mainLightIndex && kept < kMaxAdditionalLightCount;
        indexMap[index] = isAdditional ? kept++ : -1;
    }
}

void ForwardLight::SetupMainLightConstants(const PipelineContext& context, CommandBuffer& cmd) {
    // Without a main light the globals stay as they are: the zeros from ClearLightState, or what
    // an earlier camera set.
    if (context.mainLightIndex < 0) {
        return;
    }
    const VisibleLight& main = context.visibleLights[context.mainLightIndex];
    const Vector3 forward = context.camera->GetTransform()->GetForward();
    cmd.SetGlobalVector(LightConstantBuffer::MainLightDirection, GetDirectionToLight(main));
    // Holds the camera's own forward vector with y negated; nothing of the light goes into it.
    cmd.SetGlobalVector(LightConstantBuffer::MainLightDirectionForCamera, {forward.x, -forward.y, forward.z, 0.0f});
    cmd.SetGlobalVector(LightConstantBuffer::MainLightColor, ToVector4(main.finalColor));
    cmd.SetGlobalFloat(LightConstantBuffer::MainLightInstensity, main.light->intensity);
    SetupMixedLighting(*main.light, cmd);
}

void ForwardLight::SetupMixedLighting(const Light& light, CommandBuffer& cmd) {
    if (light.lightmapBakeType == LightmapBakeType::Mixed &&
        light.mixedLightingMode == MixedLightingMode::Subtractive && light.shadows != LightShadows::None) {
        cmd.EnableShaderKeyword(ShaderKeywordStrings::MixedLightingSubtractive);
    }
}

void ForwardLight::SetupAdditionalLightConstants(PipelineContext& context, CommandBuffer& cmd) {
    int count = 0;
    // Counts slots apart from lights, in the same order and with the same limit as
    // ReSetupLightIndices. With four lights and main index 1, slots 0, 1 and 2 take lights 0, 2
    // and 3.
    for (int index = 0; index < CountOf(context.visibleLights) && count < kMaxAdditionalLightCount; ++index) {
        if (index == context.mainLightIndex) {
            continue;
        }
        const VisibleLight& light = context.visibleLights[index];
        additionalLightColors[count] = ToVector4(light.finalColor);
        if (light.lightType == LightType::Directional) {
            additionalLightPositions[count] = GetDirectionToLight(light);
        } else {
            // The w of 1 marks a position, where a directional light has a direction with w 0.
            additionalLightPositions[count] = ToVector4(light.localToWorldMatrix.GetPosition(), 1.0f);
            additionalLightAttenuations[count].x = light.range;
        }
        ++count;
    }
    context.additionalLightCount = count;
    SetAdditionalLightCount(cmd, count);
    // The arrays go up at their full size, and slots from count on may hold an earlier camera's
    // lights, so shaders must stop at the count.
    if (count > 0) {
        cmd.SetGlobalVectorArray(LightConstantBuffer::AdditionalLightsColor, additionalLightColors);
        cmd.SetGlobalVectorArray(LightConstantBuffer::AdditionalLightsPosition, additionalLightPositions);
        cmd.SetGlobalVectorArray(LightConstantBuffer::AdditionalLightsAttenuation, additionalLightAttenuations);
    }
}

// The positions go unread, so even an empty span fills the block.
void LightProbeUtility::SampleLightProbe(std::span<const Vector3>, MaterialPropertyBlock& properties) {
    RenderSettings::Get().GetAmbientProbe().CopyTo(properties);
}

}  // namespace Lightfoot
