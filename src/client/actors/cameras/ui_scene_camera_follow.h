#pragma once

#include "client/actors/cameras/ui_scene_camera_core.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// The interface scene camera of engine templates. The look camera is the one on the same object; taps are heard
/// from creation to destruction, while disabled too. Main thread only.
class UISceneCameraFollow final : public Behaviour, public UISceneCameraCore {
    VELLUM_CLASS(UISceneCameraFollow, Behaviour)
private:
    void Awake() override;
    void Start() override { BeginScene(); }
    void Update() override { StepFrame(); }
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    Transform& GetRig() const override { return *GetTransform(); }
    Handle<Camera> GetLookCamera() const override { return lookCamera; }
    bool HasClickOwner(const RaycastHit& hit) const override;
    void TriggerClickOwner(const RaycastHit& hit) override;

    Handle<Camera> lookCamera;
};

}  // namespace Lightfoot
