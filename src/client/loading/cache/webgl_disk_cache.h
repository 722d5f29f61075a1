#pragma once

#include <functional>

#include "base/enum_names.h"

namespace Lightfoot {

/// Tells hosts that keep a disk cache of their own what is worth saving. A new player soon outgrows what he has seen,
/// so less is saved at low role levels. Main thread only.
class WebGLDiskCache {
public:
    LIGHTFOOT_MEMBER_ENUM(CacheMode, int, AllSave, AllDonotSave, DonotSave_AllUI_Actor_Effect,
                          DonotSave_UIIcon_Actor_Effect, DonotSave_Actor_Effect, DonotSave_Effect);

    static void Initialize(bool useInterval);

    /// An interval of 0 goes to the host at once.
    static void SetInterval(float interval, int cacheCount, int maxCountPerFrame);
    static void OnRoleLevelChange();
    static void OnEnterGameScene();

    /// Names waiting for the host's cache. This host keeps no queue of its own, so there are none.
    static int GetWaitCount() { return 0; }

    /// The host's operation, which the root installs.
    static inline std::function<void(int mode, float interval, int cacheCount, int maxCountPerFrame)> setDiskCacheMode;
};

}  // namespace Lightfoot
