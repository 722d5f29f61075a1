/*
 * Fades one camera's picture to black and back. A tween moves fadeProcess from 1 to 0 and up
 * again, Update hands the value to the material, and Execute blits the picture through that
 * material for the one camera OnCheckTrigger accepts. The behaviour and its camera are on only
 * between TriggerFade and Reset, which the tween calls when it completes.
 */
#include "client/actors/cameras/camera_fade_in_and_out.h"

#include "base/log.h"
#include "client/render/frame/pipeline_context.h"
#include "client/render/targets/render_target.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace Lightfoot {
namespace {

const PropertyId kProcessId = "_Process";
constexpr std::string_view kCommandsName = "CameraFadeInAndOut";

/// The trigger picks the one camera, so every kind is asked.
constexpr CameraTagFlag kAnyCamera = CameraTagFlag::Untagged | CameraTagFlag::SceneCamera |
                                     CameraTagFlag::PreviewCamera | CameraTagFlag::MainCamera |
                                     CameraTagFlag::UICamera | CameraTagFlag::UISceneCamera;

/// Down to black and up again: one pass forwards, one backwards.
constexpr int kFadePasses = 2;

}  // namespace

// A second fade logs the error but is still set up and can run; it just does not become the shared
// instance. The camera has to be found before Reset, which switches it off.
void CameraFadeInAndOut::Awake() {
    if (!instance) {
        instance = Handle<CameraFadeInAndOut>(this);
    } else {
        Log::Error("请不要重复实例化单例");
    }
    selfCamera = GetOwner().GetComponent<Camera>();
    Reset();
}

void CameraFadeInAndOut::Start() {
    // Without a shader there is no material, so Execute leaves the picture as it is while the
    // tween still runs its time.
    if (shader) {
        mat = Material::Create(shader);
    }
}

void CameraFadeInAndOut::Update() {
    if (mat) {
        mat->SetFloat(kProcessId, fadeProcess);
    }
}

void CameraFadeInAndOut::OnEnable() {
    // No feature profile knows the fade, so it runs whatever the quality.
    Features::AddFeature(this, kAnyCamera, PassEvent::AfterRenderingPostProcessing, false,
                         {.trigger = this, .ignoreQualityCheck = true});
}

void CameraFadeInAndOut::OnDestroy() {
    // The tween dies with its owner; a destroyed instance tests false, so the next fade takes its place.
    Object::Destroy(mat);
}

void CameraFadeInAndOut::Reset() {
    fadeProcess = 1.0f;
    SetEnabled(false);
    if (selfCamera) {
        selfCamera->SetEnabled(false);
    }
}

void CameraFadeInAndOut::KillFadeTween() {
    tweener.Kill();
    tweener = {};
    Reset();
}

void CameraFadeInAndOut::TriggerFade() {
    // An older tween would go on writing fadeProcess, and its completion would switch this fade
    // off halfway. The kill also resets, so the enabling has to follow it.
    KillFadeTween();
    SetEnabled(true);
    if (selfCamera) {
        selfCamera->SetEnabled(true);
    }
    const Handle<CameraFadeInAndOut> self(this);
    // With a time of 1, the value is 0.5 after half a second, 0 after one, 0.5 again after one and
    // a half, and back at 1 after two, when Reset runs.
    tweener = Tweens::FromTo(1.0f, 0.0f, time, [self](float value) { self->fadeProcess = value; })
                  .SetEase(Ease::Linear)
                  .SetLoops(kFadePasses, LoopType::Yoyo)
                  .SetOwner(Handle<Object>(self))
                  .OnComplete([self] { self->Reset(); });
}

void CameraFadeInAndOut::SetCameraDepth(float depth) {
    if (selfCamera) {
        selfCamera->depth = depth;
    }
}

bool CameraFadeInAndOut::OnCheckTrigger(PipelineContext& context) {
    // The test for an own camera comes first, so that an empty handle is never compared with the
    // context's camera.
    return selfCamera && context.camera == selfCamera;
}

void CameraFadeInAndOut::Execute(PassEvent, PipelineContext& context) {
    if (!mat) {
        return;
    }
    const RenderTargetIdentifier source = RenderTarget::GetActiveColorRT();
    const Handle<RenderTexture> destination =
        RenderTarget::NextIntermediateColorRT(context, RenderBufferAction::ColorOnlyStore());
    context.RunCommands(kCommandsName, [&](CommandBuffer& cmd) { cmd.Blit(source, destination, mat); });
}

void CameraFadeInAndOut::Fields(FieldArchive& archive) {
    archive.Value("shader", shader);
    archive.Value("time", time);
}

}  // namespace Lightfoot
