#pragma once

#include "client/actors/cameras/ui_camera_snapshot_core.h"
#include "engine/scene/behaviour.h"

namespace Vellum {
class RawImage;
}

namespace Lightfoot {

/// The blurred snapshot of a scene camera of engine templates, shown in a raw image of the engine's interface. Main
/// thread only.
class UICameraSnapshotF4 final : public Behaviour, public UICameraSnapshotCore {
    VELLUM_CLASS(UICameraSnapshotF4, Behaviour)
public:
    /// The camera draws into the texture, blurred, for two frames; the image shows it from now on.
    void SnapShot(RawImage& rawImage);

private:
    void Awake() override;
    void Update() override { StepFrame(); }
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
