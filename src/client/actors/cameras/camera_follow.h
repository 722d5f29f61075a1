#pragma once

#include "client/actors/cameras/follow_camera_core.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"

namespace Lightfoot {

/// The follow camera of engine templates, which drives the game camera. The camera is the first one on the rig's
/// object or below it, searched at each use; the focal object, made when the behaviour is, goes with it. An audio
/// listener, when given, is kept on the target. Main thread only.
class CameraFollow final : public Behaviour, public FollowCameraCore {
    VELLUM_CLASS(CameraFollow, Behaviour)
public:
    /// The object's follow camera, added when it has none.
    static Handle<CameraFollow> Bind(GameObject& object);

    /// From the current field of view to `endValue`; each step reaches the camera.
    Tween TweenFieldOfView(float endValue, float duration);
    Handle<AudioListener> GetAudioListener() const { return audioListener; }
    void SetAudioListener(Handle<AudioListener> value) { audioListener = std::move(value); }

private:
    void Awake() override { CreateFocalPoint({}); }
    void Start() override { BeginFollow(); }
    void Update() override { StepFrame(); }
    void LateUpdate() override { StepLate(); }
    void OnDisable() override { EndFollow(); }
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    Transform& GetRig() const override { return *GetTransform(); }
    Handle<Camera> GetFollowCamera() const override;
    Handle<Transform> MakeFocalPoint() override;
    void DestroyFocalObject(Transform& focal) override;
    void OnFollowed() override;

    Handle<AudioListener> audioListener;
};

}  // namespace Lightfoot
