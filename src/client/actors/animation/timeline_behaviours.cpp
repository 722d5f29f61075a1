/*
 * Adjusts when an animator acts: one behaviour rewrites the firing times of timeline events, the
 * other holds the animator off for a while. Both look up the Animator on their own object first,
 * in Awake or Start, and do nothing later if there is none.
 */
#include "client/actors/animation/timeline_behaviours.h"

#include <unordered_map>

#include "client/korbelt/animator_events.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot {

static void Fields(FieldArchive& archive, ActorTimelineEvent::EventTime& time) {
    archive.Value("EventName", time.EventName);
    archive.Value("NormalizedTime", time.NormalizedTime);
}

void ActorTimelineEvent::Fields(FieldArchive& archive) {
    archive.Value("eventTimes", eventTimes);
}

void ActorTimelineEvent::Awake() {
    animator = GetGameObject()->GetComponent<Animator>();
}

void ActorTimelineEvent::RefreshEventTimeline() {
    if (!animator || !animator->GetRuntimeAnimatorController()) {
        return;
    }
    // A name given twice keeps its first time.
    std::unordered_map<std::string_view, float> times;
    // The keys are views into eventTimes, so that list must not change while the map is in use.
    for (const EventTime& time : eventTimes) {
        times.try_emplace(time.EventName, time.NormalizedTime);
    }
    for (const Handle<Korbelt::AnimatorTimelineBehaviour>& behaviour :
         animator->GetBehaviours<Korbelt::AnimatorTimelineBehaviour>()) {
        for (Korbelt::AnimatorTimelineBehaviour::TimelineEvent& event : behaviour->timelineEvents) {
            // Events whose name is not listed keep their time.
            if (const auto found = times.find(event.action.eventName); found != times.end()) {
                event.normalizedTime = found->second;
            }
        }
    }
}

void DelayAnimator::Fields(FieldArchive& archive) {
    archive.Value("delayTime", delayTime);
    archive.Value("needDelay", needDelay);
}

void DelayAnimator::Start() {
    ani = GetGameObject()->GetComponent<Animator>();
    if (ani) {
        ani->SetEnabled(false);
    }
}

void DelayAnimator::Update() {
    if (!needDelay || !ani) {
        return;
    }
    // With a delay of 5 and a fixed step of 0.02, about 250 updates pass before the animator
    // starts, at 30 frames a second or at 120.
    startTime += Time::GetFixedDeltaTime();
    if (startTime >= delayTime) {
        // Cleared so that the wait happens once; later updates return at the top.
        needDelay = false;
        ani->SetEnabled(true);
    }
}

}  // namespace Lightfoot
