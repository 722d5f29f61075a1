#pragma once

#include <functional>
#include <string_view>

#include "client/shell/objects/asset_id.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace Vellum {
class Animator;
struct Gesture;
}  // namespace Vellum

namespace Lightfoot {

class CameraFollow;
class MoveableObject;
class ShadowProjector;

/// Lets a tester try out a scene, an actor and the camera without the game: places a test actor, hangs the follow
/// camera and a projector shadow on it, walks it with W, A, S and D or by tapping the ground, and turns and zooms the
/// camera with swipes and pinches. In a running game it removes itself. Main thread only.
class SceneDriver final : public Behaviour {
    VELLUM_CLASS(SceneDriver, Behaviour)
public:
    /// Gives a template by bundle and asset name, or nothing.
    using TemplateLoader = std::function<Handle<GameObject>(std::string_view bundleName, std::string_view assetName)>;

    /// The editor loader by default, which has no templates, so that a driver stops at its first with an error. An
    /// empty loader goes back to it. Drivers made later use it.
    static void SetTemplateLoader(TemplateLoader loader);

    /// The test actor, once the start has made it.
    Handle<GameObject> Player() const { return player; }

private:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// False when a template is missing, after logging it.
    bool Instantiate(std::string_view bundleName, std::string_view assetName, Handle<GameObject>& made);
    void SetUpActor();
    void FollowWithCamera();
    void HangShadow();
    void StepToward(float fx, float fy);
    void WalkTo(Vector3 target);
    void SetStatus(int status);

    void OnSimpleTap(const Gesture& gesture);
    void OnSwipe(const Gesture& gesture);
    void OnPinch(const Gesture& gesture);

    AssetID actorAsset;
    Handle<CameraFollow> cameraFollow;
    Handle<GameObject> player;
    Handle<Animator> animator;
    Handle<MoveableObject> moveable;
    float moveSpeed = 5.0f;
    // Flight is not driven here; while any is set, keys or taps are ignored.
    bool isFly = false;
    bool isFlyUp = false;
    bool isFlyDown = false;
    Handle<ShadowProjector> shadowProjector;
    bool isSubscribed = false;
};

}  // namespace Lightfoot
