#pragma once

// The rules of the interface elements that follow scene objects, written once for RGUI's components and the engine's:
// a plate placed over its target, and a plate that shrinks and hides with its target's distance from the main camera.
// Main thread only.

#include <optional>

#include "client/korbelt/ui/follow.h"

namespace Vellum {
class Camera;
class Canvas;
}  // namespace Vellum

namespace Lightfoot {

/// The main camera as the followers see it: the registry's camera and the position recorded at its last turn.
struct MainView {
    Handle<Camera> camera;
    Vector3 position;
    bool isEnable = false;

    /// None while no main camera is registered.
    std::optional<Korbelt::FollowEye> GetEye() const;
};

MainView GetMainView();

/// With fixed visibility and a target, always; else only while a main camera is registered and the target is not
/// behind it.
bool IsFollowTargetVisible(bool isFixVis, const Handle<Transform>& target, const MainView& view);

/// What places one element over its target.
struct FollowTargetPlace {
    Handle<Transform> target;
    /// Optional: a camera of the element's own, through which the target is seen instead of the main camera.
    Handle<Camera> gameCamera;
    Handle<Canvas> canvas;
    bool isFixVis = false;
};

/// Moves the element onto the plane of its rectangle, over the screen point of its target; nothing while the target is
/// hidden, or while neither it nor the camera has moved since the last placement.
void SyncFollowTarget(RectTransform& element, const FollowTargetPlace& place, Korbelt::FollowPlacement& placement);

/// Scales a plate by its target's distance, checking it once in every N updates when N plates are enabled, and puts
/// nearer plates over farther ones through the plate's own canvas. The host keeps the count of its kind.
class FollowDistanceCore {
public:
    /// Without a curve the scale falls in a straight line, to 0.5 at the farther distance.
    explicit FollowDistanceCore(std::optional<AnimationCurve> curve) { scale.curve = std::move(curve); }

    /// Counts the plate in and forgets where it last looked from.
    void Enable(int& totalCount);
    void Disable(int& totalCount);

    /// The staggered distance check, then a step of a running fade.
    void Update(Transform& element, const Handle<Transform>& target, float deltaTime, int totalCount);

    /// Nothing without a target or a main camera.
    void Rescale(Transform& element, const Handle<Transform>& target, bool imminently);

    Korbelt::FollowDistanceScale scale;
    /// The plate's own canvas, whose sorting order follows its scale. Optional.
    Handle<Canvas> canvas;
    int sortingOrderBegin = 0;
    int updateNumber = 0;

private:
    void RaiseOrder(const Transform& element, bool hasChanged);
};

}  // namespace Lightfoot
