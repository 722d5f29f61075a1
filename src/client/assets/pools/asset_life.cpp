/*
 * Turns the uses of an asset into a life level, and that level with the idle time into a verdict
 * on whether its life is over.
 */
#include "client/assets/pools/asset_life.h"

#include "client/loading/memory/webgl_memory.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {

void AssetLife::TryUpLifeLvel(const LifeRules& rules) {
    const float now = SRPTime::GetFrameTime();
    if (now - lastAddExpTime < rules.addExpLimitTime) {
        return;
    }
    lastAddExpTime = now;
    lifeExp += rules.addExpOnUes;
    // Experience is not reset on a rise: by default 50 gives level 1, 100 level 2 and 200 level 3.
    if (lifeLevel + 1 < kLifeLevelCount && lifeExp >= rules.lifeLevelUpExps[lifeLevel]) {
        ++lifeLevel;
    }
}

bool AssetLife::HasRunOut(const ByLifeLevel& lifeTimes, float idleSeconds) const {
    const auto life = static_cast<float>(lifeTimes[lifeLevel]);
    // A life of 100 seconds with 80 idle leaves 0.2, which has run out if curKillLessHpPercent is
    // at least 0.2.
    return (life - idleSeconds) / life <= WebGLMemory::curKillLessHpPercent;
}

}  // namespace Lightfoot
