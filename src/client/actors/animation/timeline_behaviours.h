#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator/animator.h"

namespace Lightfoot {

namespace Korbelt {
class AnimatorTimelineBehaviour;
}

/// Moves the moments at which its own animator's timeline events fire, by event name, so that an actor that shares a
/// controller with others can, for instance, land a hit earlier. The times are written at every enabling.
class ActorTimelineEvent final : public Behaviour {
    VELLUM_CLASS(ActorTimelineEvent, Behaviour)
public:
    struct EventTime {
        std::string EventName;
        float NormalizedTime = 0.0f;
    };

    void RefreshEventTimeline();

    std::vector<EventTime> eventTimes;

private:
    void Awake() override;
    void OnEnable() override { RefreshEventTimeline(); }
    void Fields(FieldArchive& archive) override;

    Handle<Animator> animator;
};

/// Keeps its object's animator off for a while after the object first runs. The wait counts one physics step for each
/// frame, so it lasts a number of frames whatever their length.
class DelayAnimator final : public Behaviour {
    VELLUM_CLASS(DelayAnimator, Behaviour)
public:
    float delayTime = 5.0f;
    bool needDelay = true;

private:
    void Start() override;
    void Update() override;
    void Fields(FieldArchive& archive) override;

    float startTime = 0.0f;
    Handle<Animator> ani;
};

}  // namespace Lightfoot
