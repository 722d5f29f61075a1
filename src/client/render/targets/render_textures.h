#pragma once

#include "client/render/settings/render_enums.h"
#include "engine/graphics/resources/render_texture.h"

namespace Lightfoot {

struct PipelineContext;

/// Where passes and features borrow scratch textures. It describes them from the quality settings, and counts them
/// until a second after their return, for as long as the engine's pool is likely to keep them. Main thread only.
class RenderTextures {
public:
    static void Initialize();
    static void Dispose();
    static void Update();

    static int GetTotalRtCount();
    static int GetTotalRtSize();

    static Handle<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    static Handle<RenderTexture> GetTemporary(int width, int height, int depthBufferBits, bool needAlpha);
    static Handle<RenderTexture> GetTemporary(int width, int height, int depthBufferBits, RenderTextureFormat format);
    static Handle<RenderTexture> GetTemporary(RtDimensionSize size, int depthBufferBits, RenderTextureFormat format);

    /// An empty handle is ignored.
    static void ReleaseTemporary(const Handle<RenderTexture>& texture);

    /// That share of the current camera's full pixel size.
    static Vector2Int GetRenderTextureSize(RtDimensionSize size);
    /// That share of a given pixel size, each side cut to whole pixels after a product in single precision.
    static Vector2Int GetRenderTextureSize(RtDimensionSize size, Vector2Int pixelSize);

    /// The format, or its stand-in when it lacks the alpha that is needed or the device lacks the format.
    static RenderTextureFormat GetRenderTextureFormat(ColorRtForamt format, bool isNeedAlpha);
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);

    /// The precision that the engine gives for what the quality setting asks for the context's camera.
    static int GetDepthBit(const PipelineContext& context);

    static RenderTextureDescriptor GetColorRtDescriptor(const PipelineContext& context, int width, int height,
                                                        bool needAlpha);
    static RenderTextureDescriptor GetColorRtDescriptor(const PipelineContext& context, RtDimensionSize size,
                                                        bool needAlpha);

    /// In the HDR format when the context's camera uses HDR.
    static RenderTextureDescriptor GetHDRColorRtDescriptor(const PipelineContext& context, int width, int height,
                                                           bool needAlpha);
    static RenderTextureDescriptor GetHDRColorDepthRtDescriptor(const PipelineContext& context, int width, int height,
                                                                bool needAlpha, int depthBufferBits);

    /// Without a size, that at which the current camera renders.
    static RenderTextureDescriptor GetDepthRtDescriptor(int depthBufferBits);
    static RenderTextureDescriptor GetDepthRtDescriptor(int width, int height, int depthBufferBits);

    /// One float a texel, which a compute kernel can write.
    static RenderTextureDescriptor GetGPUDepthRtDescriptor(RtDimensionSize size, int depthBufferBits);
    static RenderTextureDescriptor GetGPUDepthRtDescriptor(int width, int height, int depthBufferBits);
};

}  // namespace Lightfoot
