#pragma once

#include "base/event.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// Moves an object within its parent over a set time along a designed curve per axis, and scales it along a fourth:
/// a marker's elastic pop, a pick-up flying to its slot. The curves come with the template. Main thread only.
class CurveMove final : public Behaviour {
    VELLUM_CLASS(CurveMove, Behaviour)
public:
    /// Covers `distanceUnit` on each axis where its curve reaches 1, from the next frame on.
    void Move(Vector3 distanceUnit, float totalTime, Delegate<void()> moveEndCallback = {});
    /// Covers the distance to the target on each axis as a length: the curves give the direction.
    void MoveTo(Vector3 targetLocalPos, float totalTime, Delegate<void()> moveEndCallback = {});
    bool IsMoveing() const { return totalTime > 0.0f; }
    /// Leaves the object as it is, without the callback.
    void StopMove() { totalTime = 0.0f; }

    AnimationCurve elasticX = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve elasticY = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve elasticZ = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve scale = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

private:
    void Update() override;
    void Fields(FieldArchive& archive) override;

    Vector3 startPos;
    Vector3 distanceUnit;
    float elapseTime = 0.0f;
    float totalTime = 0.0f;
    Delegate<void()> moveEndCallback;
};

}  // namespace Lightfoot
