#pragma once

#include "engine/graphics/pipeline/render_target.h"
#include "engine/graphics/resources/render_texture.h"
#include "engine/math/rect.h"

namespace Vellum {

/// What the names of targets stand for at this moment, and which target is being drawn into. Main thread only.
class FrameTargets {
public:
    /// The texture that stands for the window. It follows the window's size, and starts out black.
    static Handle<RenderTexture> GetScreen();
    static bool HasScreen();

    /// An empty texture is the screen, and no rectangle is all of it.
    static void SetCameraTarget(const Handle<RenderTexture>& texture, const std::optional<Rect>& pixels);

    /// Empty when it names nothing, or what it names is gone.
    static Handle<Texture> Resolve(const RenderTargetIdentifier& target);
    static Handle<RenderTexture> ResolveRenderTexture(const RenderTargetIdentifier& target);

    /// While the target is not a render texture that exists, nothing is drawn.
    static void SetActive(const RenderTargetIdentifier& target);
    /// Binds the active target, at first the camera's, on the device. False when there is nothing to draw into.
    static bool BindActive();

    static void SetViewport(const Rect& pixels);
    static void SetScissor(const std::optional<Rect>& pixels);
    static void Clear(ClearFlag flags, const Color& color, float depth = 1.0f);
    static void CopyDepth(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination);
    /// Copies the colours of the camera's rectangle, pixel for pixel, to the lower left corner of the destination.
    static void CopyCameraColors(const RenderTargetIdentifier& destination);

    static void GetTemporary(PropertyId id, const RenderTextureDescriptor& descriptor, FilterMode filter);
    static void ReleaseTemporary(PropertyId id);

    /// Releases the temporaries, and makes the whole screen the camera target again.
    static void Reset();
};

}  // namespace Vellum
