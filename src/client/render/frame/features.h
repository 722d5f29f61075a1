#pragma once

#include "client/render/frame/execute.h"

namespace Lightfoot {

/// A trigger, when there is one, decides for each camera whether the feature runs.
struct FeatureAddOptions {
    IFeatureTrigger* trigger = nullptr;
    bool ignoreQualityCheck = false;
};

/// The render features, in the order of their registration, and the sky that replaces the engine's. What is added or
/// removed while features are running takes effect as the frame ends, additions first. Main thread only.
class Features {
public:
    /// The first Initialize after a Dispose drops all registrations. The sky stays.
    static void Initialize();
    static void Dispose();

    /// A feature may be registered once for each pass event. Unless it ignores the quality check, it runs only when
    /// the pipeline's feature profile has an active component for its type.
    static void AddFeature(IFeature* feature, CameraTagFlag cameraTagFlag, PassEvent passEvent,
                           bool isExecuteInEditMode, FeatureAddOptions options = {});

    /// From all of its pass events.
    static void RemoveFeature(const IFeature* feature);

    static void SetOverrideSkybox(ISkybox* skybox);
    static ISkybox* GetOVerrideSkybox();

    /// Draws the override sky for any camera, or else the engine's for one that clears to the sky box.
    static void DrawSkybox(PipelineContext& context);

    static void Execute(ProcessStep step, PipelineContext& context);
    static void Execute(PassEvent passEvent, PipelineContext& context);

    /// Of all the features that would run for the context's camera.
    static AttributeFlag GetAttributeFlag(PipelineContext& context);

    /// Whether a feature would run at the pass event for the context's camera.
    static bool HasFeatureAt(PassEvent passEvent, PipelineContext& context);

private:
    friend class IFeature;

    /// Takes effect at once, since the feature is being destroyed.
    static void Forget(const IFeature* feature);
};

}  // namespace Lightfoot
