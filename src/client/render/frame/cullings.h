#pragma once

#include "client/render/frame/execute.h"
#include "engine/graphics/resources/render_texture.h"

namespace Lightfoot {

/// The depth pyramid of the main camera. This pipeline does not build one: it asks for the depth map that a pyramid is
/// made of, and gives back the textures of a pyramid when the pipeline goes.
class HizGenerator {
public:
    /// The smallest level of the pyramid.
    static constexpr Vector2Int minSize{32, 16};

    static AttributeFlag GetAttributeFlag(const PipelineContext& context);
    static bool IsNeedGenerateHiz(const PipelineContext& context);

    /// Gives each texture that exists back to the temporary pool, and forgets it.
    void ReleaseHizMipmap();

    Handle<RenderTexture> hizMipmap;
    Handle<RenderTexture> hizMipmapPingPong;
};

/// The culling step of the frame: what the culling settings ask of a camera, and the pyramid's release at disposal.
class Cullings {
public:
    static AttributeFlag GetAttributeFlag(const PipelineContext& context);
    static void Execute(ProcessStep step, PipelineContext& context);

    static HizGenerator& GetHizGenerator();
};

}  // namespace Lightfoot
