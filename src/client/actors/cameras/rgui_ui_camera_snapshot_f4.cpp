/*
 * Shows the blurred snapshot in an RGUI raw image and steps it in the pass before canvases render.
 * Awakening binds the camera and volumes, a snapshot hands over the texture and joins the pass,
 * and enableUpdate remembers the registration so that adding and removing stay paired.
 */
#include "client/actors/cameras/rgui_ui_camera_snapshot_f4.h"

#include "client/render/targets/render_textures.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/records/rgui_archive.h"
#include "client/rgui/graphics/images/rgui_raw_image.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, UICameraSnapshotF4Item& item) {
    archive.Value("gaussianMaxRadius", item.gaussianMaxRadius);
    archive.Value("iteration", item.iteration);
    archive.Value("rtSise", item.rtSise);
}

void RGUIUICameraSnapshotF4::SnapShot(RGUIRawImage& rawImage) {
    rawImage.SetTexture(TakeSnapShot());
    // A snapshot may be taken while the component is disabled and out of the pass; without this
    // the steps would not be counted and the blur would stay registered.
    EnableUpdate();
}

void RGUIUICameraSnapshotF4::GetInspectorInfo(float& radius, int& iterations, RtDimensionSize& size) const {
    radius = gaussianMaxRadius;
    iterations = iteration;
    size = rtSise;
}

void RGUIUICameraSnapshotF4::Release() {
    RenderTextures::ReleaseTemporary(blurTexture);
    DisableUpdate();
}

void RGUIUICameraSnapshotF4::ReadInPool(int index) {
    const auto& item = GetItem<UICameraSnapshotF4Item>(index);
    gaussianMaxRadius = item.gaussianMaxRadius;
    iteration = item.iteration;
    rtSise = item.rtSise;
}

void RGUIUICameraSnapshotF4::OnAwakeInNodeTree() {
    const Handle<GameObject> object = GetGameObject();
    const Handle<GameObject> uiCamera = GameObject::Find(kUICameraPath);
    Bind(object->GetComponent<Camera>(), object->GetTag(),
         uiCamera ? uiCamera->GetComponent<Volume>() : Handle<Volume>{}, object->GetComponent<Volume>());
}

void RGUIUICameraSnapshotF4::OnDisableInNodeTree() {
    DisableUpdate();
    TryRemoveBlurF4();
    DisableUiVolume();
}

// The blur is removed before the texture it writes to is given back.
void RGUIUICameraSnapshotF4::OnDestroyInNodeTree() {
    DisableUpdate();
    TryRemoveBlurF4();
    DelSnapShotImg();
    DisableUiVolume();
}

void RGUIUICameraSnapshotF4::OnPreWillRenderCanvases() {
    // Stepping comes first because the second step clears enableBlur, which lets an inactive
    // component leave the pass in this same call.
    StepFrame();
    if (!IsActiveAndEnabled() && !enableBlur && enableUpdate) {
        DisableUpdate();
    }
}

void RGUIUICameraSnapshotF4::EnableUpdate() {
    if (!enableUpdate) {
        RGUIRunners::AddPreRenderCanvasesUpdate(this);
        enableUpdate = true;
    }
}

void RGUIUICameraSnapshotF4::DisableUpdate() {
    if (enableUpdate) {
        RGUIRunners::RemovePreRenderCanvasesUpdate(this);
        enableUpdate = false;
    }
}

}  // namespace Lightfoot
