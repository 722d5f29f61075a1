/*
 * Runs the shared snapshot steps from an engine behaviour: Awake binds the object's own camera and
 * volumes, Update counts the steps, and disabling or destroying ends a blur in progress.
 */
#include "client/actors/cameras/ui_camera_snapshot_f4.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/image.h"

namespace Lightfoot {

void UICameraSnapshotF4::SnapShot(RawImage& rawImage) {
    rawImage.SetTexture(TakeSnapShot());
}

void UICameraSnapshotF4::Awake() {
    const Handle<GameObject> uiCamera = GameObject::Find(kUICameraPath);
    Bind(GetOwner().GetComponent<Camera>(), GetOwner().GetTag(),
         uiCamera ? uiCamera->GetComponent<Volume>() : Handle<Volume>{}, GetOwner().GetComponent<Volume>());
}

void UICameraSnapshotF4::OnDisable() {
    TryRemoveBlurF4();
    DisableUiVolume();
}

void UICameraSnapshotF4::OnDestroy() {
    // The blur must go before the texture it writes to.
    TryRemoveBlurF4();
    DelSnapShotImg();
    DisableUiVolume();
}

void UICameraSnapshotF4::Fields(FieldArchive& archive) {
    archive.Value("gaussianMaxRadius", gaussianMaxRadius);
    archive.Value("iteration", iteration);
    archive.Value("rtSise", rtSise);
    // Stored here, while the RGUI record has no such field and keeps the default.
    archive.Value("isUseOverrideIntermediate", isUseOverrideIntermediate);
}

}  // namespace Lightfoot
