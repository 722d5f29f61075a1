#pragma once

#include "base/enum_names.h"

// The ways in which an object takes part in the pipeline's frame. Each leaves its registry as it is destroyed.

namespace Vellum {
struct RenderTargetIdentifier;
}

namespace Lightfoot {

struct PipelineContext;

/// The monitor steps come once a frame, and the camera steps between them once for each camera.
LIGHTFOOT_ENUM(ProcessStep, int, MonitorRenderBegin, CameraRenderBegin, CamerRender, CamerRenderEnd, MonitorRenderEnd,
               PipelineDispose);

/// The points within a camera's drawing at which features run.
LIGHTFOOT_ENUM(PassEvent, int, BeforeEarlyDrawPass, AfterRenderingOpaques, BeforeRenderingTransparents,
               AfterRenderingTransparents, BeforeRenderingPostProcessing, AfterRenderingPostProcessing);

/// What passes and features need of a camera. None is a bit like any other: the empty set is `AttributeFlag{}`.
LIGHTFOOT_FLAGS(AttributeFlag, int, Intermediate = 1, DepthMap = 2, SingleInPassEvent = 4,
                IncludeTransparentDepthMap = 8, ExpensivePreDepthMap = 16, HDR = 32, OverrideIntermediate = 64,
                None = 128);

LIGHTFOOT_ENUM(CameraTag, int, Untagged, SceneCamera, PreviewCamera, MainCamera, UICamera, UISceneCamera, Max);

/// Bit N stands for the CameraTag N.
LIGHTFOOT_FLAGS(CameraTagFlag, int, Untagged = 1, SceneCamera = 2, PreviewCamera = 4, MainCamera = 8, UICamera = 16,
                UISceneCamera = 32);

/// Gets the steps of every frame; see Executers.
class IExecute {
public:
    virtual ~IExecute();
    virtual void Execute(ProcessStep step, PipelineContext& context) = 0;
};

/// Draws, or sets shader values, at a pass event of some cameras; see Features.
class IFeature : public IExecute {
public:
    ~IFeature() override;

    /// The name under which feature profiles store its switch: that of its class. It must outlast the feature.
    virtual std::string_view GetFeatureTypeName() const = 0;

    void Execute(ProcessStep, PipelineContext&) override {}
    virtual void Execute(PassEvent passEvent, PipelineContext& context) = 0;
    virtual AttributeFlag GetAttributeFlag(PipelineContext&) { return {}; }
};

/// Decides for each camera whether a feature runs. It must outlast the feature's registration.
class IFeatureTrigger {
public:
    virtual ~IFeatureTrigger() = default;
    virtual bool OnCheckTrigger(PipelineContext& context) = 0;
};

/// A sky that replaces the engine's sky box.
class ISkybox {
public:
    virtual ~ISkybox();
    virtual bool Draw(PipelineContext& context) = 0;
};

/// Copies a camera's finished image to the camera's own target.
class IBlit {
public:
    virtual ~IBlit() = default;
    virtual void BlitToBackBuffer(PipelineContext& context, const RenderTargetIdentifier& colorRT) = 0;
};

}  // namespace Lightfoot
