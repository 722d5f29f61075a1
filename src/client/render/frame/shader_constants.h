#pragma once

#include "client/render/frame/execute.h"

namespace Lightfoot {

/// Sets the global shader values of time and surroundings for each frame, and those of the view for each camera.
class ShaderConstants : public IExecute {
public:
    void Execute(ProcessStep step, PipelineContext& context) override;

private:
    static void OnMonitorRenderBegin();
    static void OnCameraRender(const PipelineContext& context);
};

}  // namespace Lightfoot
