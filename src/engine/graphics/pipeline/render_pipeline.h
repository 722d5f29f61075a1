#pragma once

#include <memory>
#include <span>

#include "engine/assets/settings_asset.h"
#include "engine/graphics/pipeline/render_context.h"

namespace Vellum {

/// Draws the cameras of a frame. Destroying it disposes of it.
class RenderPipeline {
public:
    virtual ~RenderPipeline() = default;

    /// Once a frame, with the enabled cameras from the lowest depth up. A callback may destroy any of them.
    virtual void Render(RenderContext& context, std::span<const Handle<Camera>> cameras) = 0;

protected:
    /// Raises the camera's before-render event. Returns whether the camera is still there.
    static bool BeginCameraRendering(const Handle<Camera>& camera);

    /// Applies the camera's image effect to its target, and raises its after-render event.
    static void EndCameraRendering(RenderContext& context, const Handle<Camera>& camera);
};

/// The settings from which a pipeline is made.
class RenderPipelineAsset : public SettingsAsset {
    VELLUM_CLASS(RenderPipelineAsset, SettingsAsset)
public:
    virtual std::unique_ptr<RenderPipeline> CreatePipeline() = 0;
};

/// Which pipeline draws the frames. Without an asset each camera clears, then draws opaque, sky and transparent.
class GraphicsSettings {
public:
    static Handle<RenderPipelineAsset> GetRenderPipelineAsset();

    /// Another asset, or none, disposes of the present pipeline at once; from inside its Render, when that returns.
    /// The next frame makes the new one.
    static void SetRenderPipelineAsset(const Handle<RenderPipelineAsset>& asset);

    /// The pipeline made from the asset. Null until a frame has made it.
    static RenderPipeline* GetCurrentPipeline();

private:
    friend class Graphics;

    static void Render(RenderContext& context, std::span<const Handle<Camera>> cameras);
};

}  // namespace Vellum
