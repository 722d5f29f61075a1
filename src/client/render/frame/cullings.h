#pragma once

#include "client/render/frame/execute.h"

namespace Lightfoot {

/// What the culling settings ask of a camera: a depth map of the main camera, when a pyramid is to be made of it.
class Cullings {
public:
    static AttributeFlag GetAttributeFlag(const PipelineContext& context);

private:
    static bool IsNeedGenerateHiz(const PipelineContext& context);
};

}  // namespace Lightfoot
