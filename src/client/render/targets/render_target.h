#pragma once

#include "client/render/frame/execute.h"
#include "client/render/targets/render_buffer_action.h"
#include "engine/graphics/pipeline/command_buffer.h"

namespace Lightfoot {

/// Names a temporary target by its shader property. One without a name is the camera's target.
struct RenderTargetHandle {
    void Init(std::string_view shaderProperty) { id = shaderProperty; }
    RenderTargetIdentifier Identifier() const;

    PropertyId id;

    friend bool operator==(const RenderTargetHandle&, const RenderTargetHandle&) = default;
};

/// The stack of targets that a frame draws into; the top one is bound. A camera draws into its own target, or into
/// one of two intermediate textures between which passes go back and forth, and which a final blit then delivers.
/// Everything but the override is let go as the frame ends. Main thread only.
class RenderTarget {
public:
    using DepthAction = std::optional<RenderBufferAction>;

    // The three ways to begin a camera. Each clears as the camera asks.
    static void PushCamera(PipelineContext& context);
    static void PushIntermediate(PipelineContext& context);
    static void PushOverrideIntermediate(PipelineContext& context);

    static void PushColorRt(PipelineContext& context, const RenderTargetIdentifier& colorRT,
                            const RenderBufferAction& colorAction, const DepthAction& depthAction = {});

    /// Binds the target below. Popping the intermediate of the last camera does the final blit.
    static void Pop(PipelineContext& context);

    /// Binds the top target again, after a blit has bound another.
    static void RevertRenderTarget(PipelineContext& context,
                                   const RenderBufferAction& colorAction = RenderBufferAction::ColorLoadStore(),
                                   const RenderBufferAction& depthAction = RenderBufferAction::DepthLoadStore());

    /// Puts the other intermediate in the place of the present one, and returns it. It gets the depth; the caller
    /// fills in the colour.
    static Handle<RenderTexture> NextIntermediateColorRT(PipelineContext& context,
                                                         const RenderBufferAction& colorAction);

    /// Empty when none is in use.
    static Handle<RenderTexture> GetIntermediateColorRT();

    /// What the stack bound last.
    static RenderTargetIdentifier GetActiveColorRT();

    /// A texture that replaces the intermediate for cameras that ask for OverrideIntermediate.
    static Handle<RenderTexture> GetOverrideIntermediate();
    static void SetOverrideIntermediate(const Handle<RenderTexture>& texture);

    /// Forgets the override with the rest, because the engine's dispose releases every texture that it could name.
    static void OnEngineDispose();

    static void SetFinalBlit(IBlit* finalBlit);

    /// Has the final blit deliver the intermediate image, if there is one that has not been delivered.
    static void TryFinalBlit(PipelineContext& context);

    static ClearFlag GetClearFlag(const PipelineContext& context);

    /// Binds without pushing.
    static void SetRenderTarget(PipelineContext& context, const RenderTargetIdentifier& colorRT,
                                const RenderBufferAction& colorAction, DepthAction depthAction = {});

    /// Records the binding and the clear on the caller's buffer, and returns the target.
    static RenderTargetIdentifier WrapperTarget(CommandBuffer& cmd, const RenderTargetIdentifier& colorRT,
                                                const RenderBufferAction& colorAction);

    static void Execute(ProcessStep step, PipelineContext& context);
};

}  // namespace Lightfoot
