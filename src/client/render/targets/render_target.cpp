/*
 * Keeps the stack of targets for a frame and binds its top after each push and pop. A camera
 * begins with one of three pushes; the two that draw into a texture go through PushImage, which
 * marks that texture as undelivered. NextIntermediateColorRT swaps between the two intermediates
 * as passes need a source and a destination. TryFinalBlit hands the marked image to the pending
 * blit, either when the last camera's image is popped or before a camera draws straight to the
 * camera target. Execute clears the frame's state at both ends of a frame and when the pipeline
 * goes.
 */
#include "client/render/targets/render_target.h"

#include "base/state_text.h"
#include "client/render/frame/cameras.h"
#include "client/render/frame/pipeline_context.h"
#include "client/render/settings/pipeline_resources.h"
#include "client/render/targets/render_textures.h"

namespace Lightfoot {
namespace {

constexpr int kIntermediateDepthBits = 24;
constexpr std::array<std::string_view, 2> kIntermediateNames = {"IntermediateColor1", "IntermediateColor2"};

/// What one frame draws into. Its end lets go of all of it.
struct FrameState {
    // These are identifiers, not handles, so being on the stack does not keep a texture alive; the
    // intermediates are held by the array below.
    std::vector<RenderTargetIdentifier> stateStack;
    // SetRenderTarget writes this even when nothing is pushed, so it can differ from the top of
    // the stack until RevertRenderTarget runs.
    RenderTargetIdentifier activeColorRT;
    // Not owned. The blit must live until TryFinalBlit takes it or the frame ends.
    IBlit* pendingBlit = nullptr;

    /// The intermediate or override that has been drawn into since the last final blit.
    Handle<RenderTexture> undeliveredImage;

    std::array<Handle<RenderTexture>, kIntermediateNames.size()> intermediateColorRTs;
    // Minus one until the first intermediate of the frame is made; otherwise the slot of the
    // current one.
    int intermediateRTIndex = -1;

    bool operator==(const FrameState&) const = default;
};

/// The override is set from outside and outlasts the frames and a change of pipeline (another quality level's), so that
/// a snapshot under way goes on drawing into it; only its setter and the engine's dispose let go of it.
struct State {
    FrameState frame;
    Handle<RenderTexture> overrideIntermediate;

    bool operator==(const State&) const = default;
};

State state;
const Base::ServiceStates::Entry stateEntry("RenderTarget", state);

// A reference into state, so assigning to it resets the frame's part and leaves the override
// alone.
FrameState& frame = state.frame;

Vector2Int SizeOf(const Texture& texture) {
    return {texture.GetWidth(), texture.GetHeight()};
}

// At least one pixel each way, so that a camera with no area still gets a texture that can be
// created.
Vector2Int GetRenderSize() {
    return {std::max(Cameras::GetCameraWidth(), 1), std::max(Cameras::GetCamerHeight(), 1)};
}

// Load_Store is only the starting point: a clear flag that includes colour turns it into
// NoLoad_Store, while a later camera that clears depth alone keeps the load and draws over the
// earlier picture.
RenderBufferAction GetCameraAction(const PipelineContext& context) {
    return {RenderBufferType::Color, RenderBufferActionType::Load_Store, RenderTarget::GetClearFlag(context),
            context.camera->backgroundColor};
}

/// Makes the other intermediate the current one, at that size, and returns it.
Handle<RenderTexture> TryCreateNextIntermediateColorRT(const PipelineContext& context, Vector2Int size) {
    // From -1 the index goes to 0, then 1, then 0 again. The slot left behind is not touched, so
    // the previous image can still be read as the source of a copy.
    frame.intermediateRTIndex = (frame.intermediateRTIndex + 1) % CountOf(frame.intermediateColorRTs);
    Handle<RenderTexture>& texture = frame.intermediateColorRTs[frame.intermediateRTIndex];
    // A texture of the right size is used again with whatever it held before, so the caller must
    // clear it or fill it. One of another size goes back to the pool first.
    if (texture && SizeOf(*texture) != size) {
        RenderTextures::ReleaseTemporary(std::exchange(texture, nullptr));
    }
    if (!texture) {
        texture = RenderTextures::GetTemporary(
            RenderTextures::GetHDRColorDepthRtDescriptor(context, size.x, size.y, false, kIntermediateDepthBits));
        texture->SetName(kIntermediateNames[frame.intermediateRTIndex]);
    }
    return texture;
}

/// For a camera of another size, which may draw over what the earlier cameras left.
void ResizeIntermediate(PipelineContext& context, const Handle<RenderTexture>& previous) {
    const Handle<RenderTexture> resized = TryCreateNextIntermediateColorRT(context, GetRenderSize());
    const ClearFlag clearFlag = RenderTarget::GetClearFlag(context);
    // With no earlier image, or with a colour clear to come, there is nothing worth carrying over.
    if (!previous || HasAny(clearFlag, ClearFlag::Color)) {
        return;
    }
    context.RunCommands("BlitInDiffIntermediateColorRT", [&](CommandBuffer& cmd) {
        cmd.Blit(previous, resized, context.TryGetSharedMaterial(context.resources->builtinShaders.blit));
        // Depth is copied only when the camera keeps it; a depth clear would wipe the copy at
        // once.
        if (!HasAny(clearFlag, ClearFlag::Depth)) {
            cmd.CopyDepth(previous, resized);
        }
    });
}

void PushImage(PipelineContext& context, const Handle<RenderTexture>& image, const RenderBufferAction& action) {
    frame.undeliveredImage = image;
    RenderTarget::PushColorRt(context, image, action);
}

// Releases the intermediates but not the override, which belongs to its setter. A second call
// finds empty slots, so running at the end of one frame and again at the start of the next
// releases nothing twice.
void EndFrame() {
    for (const Handle<RenderTexture>& texture : frame.intermediateColorRTs) {
        RenderTextures::ReleaseTemporary(texture);
    }
    frame = {};
}

}  // namespace

RenderTargetIdentifier RenderTargetHandle::Identifier() const {
    return id.IsEmpty() ? RenderTargetIdentifier(BuiltinRenderTextureType::CameraTarget) : id;
}

void RenderTarget::PushCamera(PipelineContext& context) {
    // An image from earlier cameras must reach the back buffer before this camera draws there, or
    // the blit would cover what it draws.
    TryFinalBlit(context);
    PushColorRt(context, BuiltinRenderTextureType::CameraTarget, GetCameraAction(context));
}

void RenderTarget::PushIntermediate(PipelineContext& context) {
    if (const Handle<RenderTexture> current = GetIntermediateColorRT();
        !current || SizeOf(*current) != GetRenderSize()) {
        ResizeIntermediate(context, current);
    }
    // The current intermediate is fetched again here because ResizeIntermediate may have moved on
    // to the other slot.
    PushImage(context, GetIntermediateColorRT(), GetCameraAction(context));
}

void RenderTarget::PushOverrideIntermediate(PipelineContext& context) {
    PushImage(context, state.overrideIntermediate, GetCameraAction(context));
}

void RenderTarget::PushColorRt(PipelineContext& context, const RenderTargetIdentifier& colorRT,
                               const RenderBufferAction& colorAction, const DepthAction& depthAction) {
    frame.stateStack.push_back(colorRT);
    SetRenderTarget(context, colorRT, colorAction, depthAction);
}

void RenderTarget::Pop(PipelineContext& context) {
    if (frame.stateStack.empty()) {
        return;
    }
    // A lone target may also be a feature's own, pushed before the camera's.
    if (context.endsImage && frame.stateStack.size() == 1 && frame.stateStack.back() == frame.undeliveredImage) {
        // The blit comes before the pop, while the image is still on the stack. The bind that
        // follows then restores the target below, if there is one.
        TryFinalBlit(context);
    }
    frame.stateStack.pop_back();
    RevertRenderTarget(context);
}

void RenderTarget::RevertRenderTarget(PipelineContext& context, const RenderBufferAction& colorAction,
                                      const RenderBufferAction& depthAction) {
    if (!frame.stateStack.empty()) {
        SetRenderTarget(context, frame.stateStack.back(), colorAction, depthAction);
    }
}

Handle<RenderTexture> RenderTarget::NextIntermediateColorRT(PipelineContext& context,
                                                            const RenderBufferAction& colorAction) {
    const RenderTargetIdentifier previous = frame.activeColorRT;
    // Takes the old image off so that the push below replaces it. The depth of the stack stays the
    // same and the camera's one Pop still matches. Any other active target stays where it is, and
    // the new image goes on top.
    if (!frame.stateStack.empty() && previous == frame.undeliveredImage) {
        frame.stateStack.pop_back();
    }
    const Handle<RenderTexture> current = GetIntermediateColorRT();
    // Without a current intermediate, as when the camera draws into the override, the size comes
    // from the camera.
    const Handle<RenderTexture> next =
        TryCreateNextIntermediateColorRT(context, current ? SizeOf(*current) : GetRenderSize());
    // What the camera draws later must still be hidden by what it has drawn.
    context.RunCommands("CarryDepth", [&](CommandBuffer& cmd) { cmd.CopyDepth(previous, next); });
    PushImage(context, next, colorAction);
    return next;
}

Handle<RenderTexture> RenderTarget::GetIntermediateColorRT() {
    return frame.intermediateRTIndex >= 0 ? frame.intermediateColorRTs[frame.intermediateRTIndex] : nullptr;
}

RenderTargetIdentifier RenderTarget::GetActiveColorRT() {
    return frame.activeColorRT;
}

Handle<RenderTexture> RenderTarget::GetOverrideIntermediate() {
    return state.overrideIntermediate;
}

void RenderTarget::SetOverrideIntermediate(const Handle<RenderTexture>& texture) {
    state.overrideIntermediate = texture;
}

void RenderTarget::SetFinalBlit(IBlit* finalBlit) {
    frame.pendingBlit = finalBlit;
}

void RenderTarget::TryFinalBlit(PipelineContext& context) {
    // The pending blit is used up even when there is no image for it. An image without a blit,
    // however, stays marked for a later call. Both fields are already empty when the blit runs, so
    // a call back into this method does nothing.
    if (IBlit* blit = std::exchange(frame.pendingBlit, nullptr); blit && frame.undeliveredImage) {
        blit->BlitToBackBuffer(context, std::exchange(frame.undeliveredImage, nullptr));
    }
}

ClearFlag RenderTarget::GetClearFlag(const PipelineContext& context) {
    switch (context.camera->clearFlags) {
        case CameraClearFlags::Nothing:
            return ClearFlag::None;
        case CameraClearFlags::Depth:
            // The first camera has no picture beneath it to keep, so it clears colour too. From
            // index 1 on, only depth goes and the earlier cameras' colour remains.
            return context.cameraRenderIndex <= 0 ? ClearFlag::All : ClearFlag::Depth;
        default:
            return ClearFlag::All;
    }
}

void RenderTarget::SetRenderTarget(PipelineContext& context, const RenderTargetIdentifier& colorRT,
                                   const RenderBufferAction& colorAction, DepthAction depthAction) {
    if (depthAction) {
        // Changes the by-value copy, not the caller's action, and must come before GetCmdName,
        // which puts the action type into the name.
        depthAction->OptimizeAction(context);
    }
    context.RunCommands(RenderBufferAction::GetCmdName(colorAction, depthAction),
                        [&](CommandBuffer& cmd) { WrapperTarget(cmd, colorRT, colorAction); });
    frame.activeColorRT = colorRT;
}

RenderTargetIdentifier RenderTarget::WrapperTarget(CommandBuffer& cmd, const RenderTargetIdentifier& colorRT,
                                                   const RenderBufferAction& colorAction) {
    cmd.SetRenderTarget(colorRT);
    cmd.ClearRenderTarget(colorAction.GetClearFlag(), colorAction.GetClearColor());
    return colorRT;
}

void RenderTarget::Execute(ProcessStep step, PipelineContext&) {
    // A frame that an exception cut short has had no end.
    if (step == ProcessStep::MonitorRenderEnd || step == ProcessStep::MonitorRenderBegin ||
        step == ProcessStep::PipelineDispose) {
        EndFrame();
    }
}

void RenderTarget::OnEngineDispose() {
    // Unlike EndFrame, this returns no texture to the pool; it only drops the handles, the
    // override included.
    state = {};
}

}  // namespace Lightfoot
