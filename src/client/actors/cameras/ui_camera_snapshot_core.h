#pragma once

#include <functional>
#include <memory>

#include "client/render/features/blur_new_f4.h"
#include "engine/graphics/resources/render_texture.h"
#include "engine/graphics/view/camera.h"
#include "engine/graphics/view/volume.h"

namespace Lightfoot {

/// Takes a blurred snapshot of a scene camera for an interface to lie over: the camera renders into a texture of its
/// own while the pipeline's blur writes the blurred image there, and on the second frame step the blur is taken away
/// and the scripts are told, so that they can switch the camera off and leave the picture still. The host, an engine
/// behaviour or an RGUI component, binds the camera and the volumes, shows the texture and runs the frame step. Main
/// thread only.
class UICameraSnapshotCore {
public:
    using CloseCallback = std::function<void()>;

    /// Called when the snapshot is complete, for a camera tagged "MainCamera" or "UISceneCamera".
    void SetCloseMainCameraFunc(CloseCallback callback) { tryCloseMainCamera = std::move(callback); }
    /// False also lets go of the pipeline's override of the intermediate texture.
    void SetIsUseOverrideIntermediate(bool value);
    /// Gives the snapshot texture back.
    void DelSnapShotImg();
    void SetSceneVolumeEnable(bool value);

    const Handle<RenderTexture>& GetBlurTexture() const { return blurTexture; }
    bool IsBlurEnabled() const { return enableBlur; }

    float gaussianMaxRadius = 1.5f;
    /// Levels of the blur, at most the blur's own limit.
    int32_t iteration = 1;
    /// Of the camera's pixel size.
    RtDimensionSize rtSise = RtDimensionSize::Percent30;
    /// The camera renders straight into the snapshot texture.
    bool isUseOverrideIntermediate = true;

protected:
    ~UICameraSnapshotCore() = default;

    /// What happens as the host's object is made. The blur takes the object's tag, which is the camera's.
    void Bind(Handle<Camera> ownCamera, std::string_view tag, Handle<Volume> ui, Handle<Volume> scene);
    /// The texture, made at the first call, with the blur registered to fill it.
    Handle<RenderTexture> TakeSnapShot();
    /// Counts the steps since the blur was registered, and ends the snapshot on the second.
    void StepFrame();
    void TryRemoveBlurF4();
    void DisableUiVolume();

    Handle<Camera> camera;
    std::unique_ptr<BlurNewF4> blur;
    Handle<RenderTexture> blurTexture;
    bool enableBlur = false;
    int32_t nextStopRender = 0;
    CloseCallback tryCloseMainCamera;
    Handle<Volume> uiVolume;
    Handle<Volume> sceneVolume;

private:
    void EnableBlurF4();
    void TryCloseMainCamera();
};

/// Where the interface camera's volume lies, which a snapshot switches on.
inline constexpr std::string_view kUICameraPath = "GameRoot/UICamera";

}  // namespace Lightfoot
