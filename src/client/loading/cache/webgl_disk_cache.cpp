/*
 * Picks a cache mode from the role level, the memory class and the login step, and passes it to
 * the host through setDiskCacheMode. Level changes notify the host only when the mode changes,
 * while entering the game scene always does.
 */
#include "client/loading/cache/webgl_disk_cache.h"

#include <array>

#include "client/loading/memory/webgl_memory.h"
#include "client/shell/webgl_game_engine_event.h"

namespace Lightfoot {
namespace {

using CacheMode = WebGLDiskCache::CacheMode;

struct LevelBand {
    int belowLevel;
    CacheMode mode;
};

// The first band above the level wins, so the limits must ascend. Level 30 falls in the first
// band, 31 in the second, and 101 in none, which means AllSave.
constexpr std::array<LevelBand, 5> kLevelBands = {{
    {31, CacheMode::AllDonotSave},
    {51, CacheMode::DonotSave_AllUI_Actor_Effect},
    {71, CacheMode::DonotSave_UIIcon_Actor_Effect},
    {91, CacheMode::DonotSave_Actor_Effect},
    {101, CacheMode::DonotSave_Effect},
}};

struct State {
    CacheMode curCacheMode = CacheMode::AllSave;
    float cacheInterval = 0;
    bool useInterval = false;

    // What the scripts have set.
    float interval = 1;
    int maxCacheCount = 20;
    int maxCountPerFrame = 3;
};

State state;

void TellHost(float interval) {
    // Without an installed operation the message is dropped.
    if (WebGLDiskCache::setDiskCacheMode) {
        WebGLDiskCache::setDiskCacheMode(ToUnderlying(state.curCacheMode), interval, state.maxCacheCount,
                                         state.maxCountPerFrame);
    }
}

CacheMode CaclCacheMode() {
    // Besides returning the mode, this sets the interval, which stays 0 except past the last band
    // with useInterval on.
    state.cacheInterval = 0;
    if (WebGLMemory::memoryCapacity == WebGLMemory::MemoryCapacity::Low ||
        WebGLGameEngineEvent::loginStepAction < WebGLGameEngineEvent::LoginStepAction::LoginStep_EnterGameScene) {
        return CacheMode::AllSave;
    }
    for (const LevelBand& band : kLevelBands) {
        if (WebGLGameEngineEvent::roleLevel < band.belowLevel) {
            return band.mode;
        }
    }
    state.cacheInterval = state.useInterval ? state.interval : 0;
    return CacheMode::AllSave;
}

void UpdateCacheMode() {
    const CacheMode mode = CaclCacheMode();
    if (std::exchange(state.curCacheMode, mode) != mode) {
        TellHost(state.cacheInterval);
    }
}

}  // namespace

void WebGLDiskCache::Initialize(bool useInterval) {
    state.curCacheMode = CacheMode::AllSave;
    state.useInterval = useInterval;
}

void WebGLDiskCache::SetInterval(float interval, int cacheCount, int maxCountPerFrame) {
    state.interval = interval;
    state.maxCacheCount = cacheCount;
    state.maxCountPerFrame = maxCountPerFrame;
    // Other values are only stored. They go out with the next message to the host.
    if (interval == 0) {
        TellHost(0);
    }
}

void WebGLDiskCache::OnRoleLevelChange() {
    UpdateCacheMode();
}

void WebGLDiskCache::OnEnterGameScene() {
    UpdateCacheMode();
    // Needed when the mode stays the same: at level 120 it is AllSave before and after, and the
    // interval would otherwise not be sent.
    TellHost(state.cacheInterval);
}

}  // namespace Lightfoot
