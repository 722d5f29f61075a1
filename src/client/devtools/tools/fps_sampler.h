#pragma once

#include "base/event.h"
#include "client/korbelt/ui/ui_tweens.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// Measures the frame rate over long periods, a minute by default, and tells its listeners the whole number of frames
/// per second of each period. The client keeps one on its root object for the scripts. Main thread only.
class FPSSampler final : public Behaviour {
    VELLUM_CLASS(FPSSampler, Behaviour)
public:
    /// Seconds; a new period takes effect when the running one ends.
    float GetSamplePeriod() const { return sampler.samplePeriod; }
    void SetSamplePeriod(float seconds) { sampler.samplePeriod = seconds; }

    /// The longest that one frame counts for, in seconds; a new threshold applies from the next frame.
    float GetThresholdDeltaTime() const { return sampler.thresholdDeltaTime; }
    void SetThresholdDeltaTime(float seconds) { sampler.thresholdDeltaTime = seconds; }

    /// Raised at the end of each period that has a listener; a period without one ends in silence.
    Event<int> FPSEvent;

private:
    void Awake() override;
    void Update() override;

    Korbelt::FrameRateSampler sampler;
};

}  // namespace Lightfoot
