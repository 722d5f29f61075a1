#pragma once

#include <functional>
#include <string_view>

#include "base/prelude.h"

namespace Lightfoot {

class GameRoot;

/// The fixed orders in which the root starts the client's services, gives them their time in a frame and stops them
/// for a restart. Each order is one table in services.cpp, with the root's own steps in their places, so that all
/// three can be read side by side. A later service often relies on an earlier one: do not reorder. Main thread only.
class Services {
public:
    /// The root's first frame, from its log step to the start of loading.
    static void Start(GameRoot& root);

    /// One frame. A step is skipped once an earlier one has begun a restart, since stopped services get no more time.
    static void Update(GameRoot& root);

    /// The first half of a restart: the scripts and every service stop, the render engine goes, and so do the bundles.
    static void Stop(GameRoot& root);

    /// The second half, at the next tick: the Lua state dies, then its root, then RGUI.
    static void FinishStop(GameRoot& root);

    /// Hears the name of each step of a start or a stop as it begins, so that a test can hold the order that runs
    /// against the one that it must be. An empty function stops listening.
    static void SetStepListener(std::function<void(std::string_view step)> listener);

private:
    struct Step;

    // Members, so that the root's own steps in them may reach its private parts.
    static const Step kStartOrder[];
    static const Step kFrameOrder[];
    static const Step kStopOrder[];
    static const Step kFinishStopOrder[];
};

}  // namespace Lightfoot
