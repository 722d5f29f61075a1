/*
 * Draws a mirrored view of the interface camera into a texture, and hands out a small set of
 * texture names to the surfaces that show one. The drawing half derives matrices from a transform,
 * opens a MirroredView on the chosen target and runs the selected draw steps inside it. The
 * component half checks its material, takes a token from a pool shared by all such components, and
 * waits until the interface camera exists. The token returns to the pool when the component is
 * disabled.
 */
#include "client/render/reflections/ui_reflection.h"

#include <deque>

#include "base/log.h"
#include "client/render/frame/cameras.h"
#include "client/render/frame/render_pipeline_util.h"
#include "client/render/reflections/reflection_utility.h"
#include "client/render/targets/render_textures.h"
#include "client/shell/objects/object_extensions.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/physics/colliders.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

const PropertyId kReflectionTextureId = "_UIRefelctionTexture";

constexpr int kLastToken = 2;

std::deque<int> tokenPool;
int maxToken = 0;

// Reuses returned tokens, oldest first, before it counts up to a new one. If 0 and 1 are out and 0
// comes back, the next calls give 0 and then 2; with all three out the result is empty.
std::optional<int> TakeToken() {
    if (!tokenPool.empty()) {
        const int token = tokenPool.front();
        tokenPool.pop_front();
        return token;
    }
    if (maxToken <= kLastToken) {
        return maxToken++;
    }
    Log::Warning("[WaterReflection] 请不要在一个场景里使用超过{0}个反射水！", kLastToken);
    return std::nullopt;
}

}  // namespace

void UICloneReflection::Execute(PassEvent, PipelineContext& context) {
    if (!transform || context.camera != Cameras::GetUiCamera()) {
        return;
    }
    const ReflectionUtility::Matrices matrices = ReflectionUtility::GetMatrixs(
        *context.camera, normalDir.value_or(transform->GetUp()), transform->GetPosition(), clipPlaneOffset);
    // GetDestination runs before the constructor, so the request for a temporary target is made
    // before the view binds it.
    const MirroredView view(context, matrices, isPerformance, GetDestination(context), Color::kClear);
    Render(context);
}

RenderTargetIdentifier UICloneReflection::GetDestination(PipelineContext& context) const {
    if (overrideDestRt != RenderTargetIdentifier()) {
        return overrideDestRt;
    }
    RenderTextureDescriptor descriptor = RenderTextures::GetColorRtDescriptor(context, rtDimensionSize, false);
    descriptor.depthBufferBits = MirroredView::kDepthBits;
    context.RunCommands("Reflection", [&](CommandBuffer& cmd) { cmd.GetTemporaryRT(rtHandle.id, descriptor); });
    return rtHandle.id;
}

void UICloneReflection::Render(PipelineContext& context) {
    if (HasAny(drawTag, ReflectionDrawTag::Opaque)) {
        DrawOpaque(context);
    }
    if (HasAny(drawTag, ReflectionDrawTag::Skybox)) {
        DrawSkybox(context);
    }
    if (HasAny(drawTag, ReflectionDrawTag::Transparent)) {
        DrawTransparent(context);
    }
}

void UICloneReflection::DrawOpaque(PipelineContext& context) {
    DrawStep(context, RenderQueueRange::kOpaque, SortingCriteria::RenderQueue | SortingCriteria::OptimizeStateChanges);
}

void UICloneReflection::DrawTransparent(PipelineContext& context) {
    DrawStep(context, RenderQueueRange::kTransparent, SortingCriteria::CommonTransparent);
}

void UICloneReflection::DrawStep(PipelineContext& context, RenderQueueRange queues, SortingCriteria criteria) const {
    DrawingSettings drawing = RenderPipelineUtil::CreateDrawingSettings(context, ShaderTagIds::kColorPasses, criteria);
    if (isPerformance) {
        drawing.perObjectData = PerObjectData::None;
    }
    // Reads the culling results that the MirroredView has put in the context.
    context.context.DrawRenderers(context.cullingResults, drawing, {queues, cullingMask, ToUnderlying(renderMask)});
}

// Token 1 gives "_UIRefelctionTexture_1".
std::string UIReflection::GetRenderTextureName() const {
    return token ? Format("_UIRefelctionTexture_{0}", *token) : std::string();
}

void UIReflection::Fields(FieldArchive& archive) {
    archive.Value("m_ReflectLayers", reflectLayers);
    archive.Value("clipOffset", clipOffset);
    archive.Value("triggerCollider", triggerCollider);
}

void UIReflection::Awake() {
    if (!triggerCollider) {
        triggerCollider = GetGameObject()->GetComponent<Collider>();
    }
}

void UIReflection::Start() {
    // An OnEnable that comes before Start does nothing, so Start runs it by hand; later ones act
    // at once.
    isStarted = true;
    OnEnable();
}

void UIReflection::OnEnable() {
    if (isStarted) {
        CheckValid();
        wait = StartRoutine(WaitForUiCamera());
    }
}

void UIReflection::OnDisable() {
    FeatureBehaviour::OnDisable();
    // Stopped as part of disabling, or the routine could later mark a disabled component as ready.
    StopRoutine(wait);
    isEnable = false;
    if (token) {
        tokenPool.push_back(*std::exchange(token, std::nullopt));
    }
}

void UIReflection::OnDestroy() {
    Destroy(waterMaterial);
}

void UIReflection::CheckValid() {
    const std::string path = TransformExtensions::GetHierarchyName(*GetTransform());
    const Handle<Renderer> renderer = GetGameObject()->GetComponent<Renderer>();
    if (!renderer) {
        Log::Error("[WaterReflection] 附着物体不包含Renderer！于物体{0}！", path);
        return;
    }
    waterMaterial = renderer->GetMaterial();
    if (!waterMaterial) {
        Log::Error("[WaterReflection] 请提供材质球！于物体{0}！", path);
    } else if (!waterMaterial->HasProperty(kReflectionTextureId)) {
        Log::Warning("[WaterReflection] 请在水的shader提供_WaterRefelctionTexture贴图属性！于物体{0}", path);
    } else {
        // Stays empty when the names have run out, which leaves IsValid false.
        token = TakeToken();
    }
}

Routine UIReflection::WaitForUiCamera() {
    // With the camera already there the loop is skipped, so readiness does not wait a frame.
    while (!Cameras::GetUiCamera()) {
        co_await Wait::Frames(1);
    }
    isEnable = true;
}

}  // namespace Lightfoot
