/*
 * Carries a snapshot from its request to its end. TakeSnapShot makes or reuses the texture and
 * registers the blur with the render features, StepFrame counts the host's steps, and the second
 * one removes the blur and calls the scripts. The enableBlur flag marks the time between
 * registration and removal and makes repeated calls on either side do nothing. Bind must come
 * first, since no blur is registered without it.
 */
#include "client/actors/cameras/ui_camera_snapshot_core.h"

#include "client/render/frame/features.h"
#include "client/render/targets/render_target.h"
#include "client/render/targets/render_textures.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

constexpr int kDepthBufferBits = 16;
/// The blur renders in the frames up to this step after it was registered.
constexpr int kStepsOfBlur = 2;

bool IsSceneCameraTag(std::string_view tag) {
    return tag == "MainCamera" || tag == "UISceneCamera";
}

}  // namespace

void UICameraSnapshotCore::Bind(Handle<Camera> ownCamera, std::string_view tag, Handle<Volume> ui,
                                Handle<Volume> scene) {
    camera = std::move(ownCamera);
    blur = std::make_unique<BlurNewF4>(tag);
    // The radius and iteration are handed over just here, so the host must have its settings
    // before it binds.
    blur->SetValueAll(gaussianMaxRadius, iteration);
    uiVolume = std::move(ui);
    sceneVolume = std::move(scene);
}

// False takes effect at once, even during a blur. True only sets the flag, which is read when the
// next blur is registered.
void UICameraSnapshotCore::SetIsUseOverrideIntermediate(bool value) {
    isUseOverrideIntermediate = value;
    if (!value) {
        RenderTarget::SetOverrideIntermediate({});
        if (blur) {
            blur->SetIsUseOverrideIntermediate(false);
        }
    }
}

Handle<RenderTexture> UICameraSnapshotCore::TakeSnapShot() {
    // The size is fixed when the texture is made: a later change of rtSise or of the camera's
    // pixels counts only after DelSnapShotImg. With neither texture nor camera the result is an
    // empty handle.
    if (!blurTexture && camera) {
        const Vector2Int size =
            RenderTextures::GetRenderTextureSize(rtSise, {camera->GetPixelWidth(), camera->GetPixelHeight()});
        blurTexture = RenderTextures::GetTemporary(size.x, size.y, kDepthBufferBits, false);
    }
    if (uiVolume) {
        uiVolume->SetEnabled(true);
    }
    EnableBlurF4();
    return blurTexture;
}

void UICameraSnapshotCore::EnableBlurF4() {
    // A request during a running blur does not restart its count.
    if (enableBlur || !blur) {
        return;
    }
    if (isUseOverrideIntermediate) {
        RenderTarget::SetOverrideIntermediate(blurTexture);
    }
    blur->SetIsUseOverrideIntermediate(isUseOverrideIntermediate);
    blur->SetOverrideDestRt(blurTexture, rtSise);
    const bool isUiScene = camera && camera->GetGameObject()->CompareTag("UISceneCamera");
    Features::AddFeature(blur.get(), isUiScene ? CameraTagFlag::UISceneCamera : CameraTagFlag::MainCamera,
                         PassEvent::AfterRenderingTransparents, false, {.ignoreQualityCheck = true});
    // A disable may have stopped the count halfway, and a snapshot must blur for its whole two steps.
    nextStopRender = 0;
    enableBlur = true;
}

void UICameraSnapshotCore::TryRemoveBlurF4() {
    if (!enableBlur) {
        return;
    }
    RenderTarget::SetOverrideIntermediate({});
    blur->SetIsUseOverrideIntermediate(false);
    enableBlur = false;
    Features::RemoveFeature(blur.get());
}

void UICameraSnapshotCore::StepFrame() {
    if (!enableBlur || !camera) {
        return;
    }
    // Registration sets the count to 0, the first step makes it 1 and the second 2, which ends the
    // blur. Removal and reset come before the callback, so a snapshot requested inside it begins a
    // new count.
    if (++nextStopRender == kStepsOfBlur) {
        TryRemoveBlurF4();
        nextStopRender = 0;
        if (IsSceneCameraTag(camera->GetGameObject()->GetTag())) {
            TryCloseMainCamera();
        }
    }
}

void UICameraSnapshotCore::TryCloseMainCamera() {
    if (tryCloseMainCamera) {
        // The scripts may set another callback, or none, from inside this one.
        const CloseCallback callback = tryCloseMainCamera;
        callback();
    }
}

void UICameraSnapshotCore::DelSnapShotImg() {
    if (blurTexture) {
        RenderTextures::ReleaseTemporary(blurTexture);
        // Emptying the handle makes the next TakeSnapShot get a new texture and a second call here
        // do nothing.
        blurTexture = {};
    }
}

void UICameraSnapshotCore::SetSceneVolumeEnable(bool value) {
    if (sceneVolume) {
        sceneVolume->SetEnabled(value);
    }
}

void UICameraSnapshotCore::DisableUiVolume() {
    if (uiVolume) {
        uiVolume->SetEnabled(false);
    }
}

}  // namespace Lightfoot
