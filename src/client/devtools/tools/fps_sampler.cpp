/*
 * Restarts the sampler on awakening, then feeds it unscaled frame times and passes on each
 * non-negative rate it returns.
 */
#include "client/devtools/tools/fps_sampler.h"

#include "engine/scene/time.h"

namespace Lightfoot {

void FPSSampler::Awake() {
    sampler.Restart();
}

void FPSSampler::Update() {
    const int rate = sampler.Sample(Time::GetUnscaledDeltaTime());
    if (rate >= 0 && !FPSEvent.IsEmpty()) {
        FPSEvent.Invoke(rate);
    }
}

}  // namespace Lightfoot
