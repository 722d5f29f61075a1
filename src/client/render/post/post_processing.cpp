/*
 * Runs a camera's effects in order: features before post-processing, bloom, the uber pass, then
 * features after it. Bloom writes into uberData and the uber pass reads it, so neither step can be
 * moved.
 */
#include "client/render/post/post_processing.h"

#include "client/render/frame/features.h"
#include "client/render/frame/pipeline_context.h"
#include "engine/graphics/view/volume.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

bool PostProcessing::IsOpen(const PipelineContext& context) {
    if (!context.postProcessing.IsOpenPostProcessing(context)) {
        return false;
    }
    const Handle<Volume> volume = context.camera->GetGameObject()->GetComponent<Volume>();
    return volume && volume->IsActiveAndEnabled();
}

bool PostProcessing::IsBloomOpening(const PipelineContext& context) {
    if (!IsOpen(context)) {
        return false;
    }
    // The mask holds only the camera object's layer; layer 3 gives 8. The update precedes
    // IsOpening, which reads the stack.
    VolumeStack::Update(1 << context.camera->GetGameObject()->GetLayer());
    return bloomPost.IsOpening(context);
}

AttributeFlag PostProcessing::GetAttributeFlag(const PipelineContext& context) {
    return IsBloomOpening(context) ? BloomPost::GetAttributeFlag() : AttributeFlag{};
}

void PostProcessing::Execute(ProcessStep step, PipelineContext& context) {
    // Other steps skip the checks, so bloom can free its texture even when effects are off.
    if (step != ProcessStep::CamerRender) {
        bloomPost.Execute(step, context);
        return;
    }
    Features::Execute(PassEvent::BeforeRenderingPostProcessing, context);
    // Drops the previous contents, or a camera without bloom would show the last one's.
    uberData.Clear();
    if (IsBloomOpening(context)) {
        bloomPost.Execute(step, context);
    }
    uberPost.Execute(step, context);
    Features::Execute(PassEvent::AfterRenderingPostProcessing, context);
}

}  // namespace Lightfoot
