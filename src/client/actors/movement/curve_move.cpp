#include "client/actors/movement/curve_move.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot {

void CurveMove::Move(Vector3 distance, float time, Delegate<void()> callback) {
    startPos = GetTransform()->GetLocalPosition();
    distanceUnit = distance;
    totalTime = time;
    moveEndCallback = std::move(callback);
    elapseTime = 0.0f;
}

void CurveMove::MoveTo(Vector3 targetLocalPos, float time, Delegate<void()> callback) {
    const Vector3 difference = targetLocalPos - GetTransform()->GetLocalPosition();
    Move({std::abs(difference.x), std::abs(difference.y), std::abs(difference.z)}, time, std::move(callback));
}

void CurveMove::Update() {
    if (totalTime <= 0.0f) {
        return;
    }
    elapseTime += Time::GetDeltaTime();
    // Not clamped: the last frame may read the curves beyond their end.
    const float t = elapseTime / totalTime;
    const Handle<Transform> transform = GetTransform();
    transform->SetLocalPosition(startPos + Vector3{distanceUnit.x * elasticX.Evaluate(t),
                                                   distanceUnit.y * elasticY.Evaluate(t),
                                                   distanceUnit.z * elasticZ.Evaluate(t)});
    if (elapseTime >= totalTime) {
        elapseTime = 0.0f;
        totalTime = 0.0f;
        if (const Delegate<void()> callback = moveEndCallback) {
            callback();
        }
        // The end callback may have destroyed the object.
        if (!transform) {
            return;
        }
    }
    // Also on the last frame, after the end callback, so the move has the last word on the scale.
    const float size = scale.Evaluate(t);
    transform->SetLocalScale({size, size, size});
}

void CurveMove::Fields(FieldArchive& archive) {
    archive.Value("elasticX", elasticX);
    archive.Value("elasticY", elasticY);
    archive.Value("elasticZ", elasticZ);
    archive.Value("scale", scale);
}

}  // namespace Lightfoot
