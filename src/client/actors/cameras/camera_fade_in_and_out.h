#pragma once

#include "client/render/features/feature_behaviour.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/view/camera.h"
#include "engine/tween/tween.h"

namespace Lightfoot {

/// Fades its own camera's picture to black and back, 2 × `time` seconds in all, as a cutscene ends or a script asks.
/// While the fade runs it is a render feature of that camera alone, which copies the camera's picture through `mat`
/// after post-processing; at rest the behaviour and its camera are off. Main thread only.
class CameraFadeInAndOut final : public FeatureBehaviour, private IFeatureTrigger {
    VELLUM_CLASS(CameraFadeInAndOut, FeatureBehaviour)
public:
    /// The first fade that is created and still alive. Scripts may replace it.
    static Handle<CameraFadeInAndOut> GetInstance() { return instance; }
    static void SetInstance(Handle<CameraFadeInAndOut> value) { instance = std::move(value); }

    /// Starts again from 1, without completing a fade that runs.
    void TriggerFade();
    void SetCameraDepth(float depth);

    /// Back to rest: "_Process" 1, the behaviour and its camera off.
    void Reset();
    void KillFadeTween();

    float GetFadeProcess() const { return fadeProcess; }
    const Handle<Material>& GetMaterial() const { return mat; }

    using IFeature::Execute;
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::Intermediate; }

    Handle<Shader> shader;
    /// Seconds of each half.
    float time = 1.0f;

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    bool OnCheckTrigger(PipelineContext& context) override;

    static inline Handle<CameraFadeInAndOut> instance;

    float fadeProcess = 1.0f;
    Handle<Material> mat;
    Tween tweener;
    Handle<Camera> selfCamera;
};

}  // namespace Lightfoot
