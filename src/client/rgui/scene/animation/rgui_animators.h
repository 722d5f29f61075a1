#pragma once

#include "client/korbelt/animator_events.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

/// One listener of an RGUI node's animator event, taken from a pool. A disposed handle goes back to the pool, which
/// ends every reference to it, since the pool hands it out again. Main thread only.
class RGUISignalHandle final : public Pooled, public Korbelt::SignalHandle {
public:
    using Callback = Korbelt::AnimatorEventTable::Listener;

    static RGUISignalHandle* GetHandle();

    /// The subscription gives the list and the node in it; none leaves the handle outside any list.
    void Init(const Korbelt::SignalHandle* subscription, Callback callback, bool autoDispose);
    void Invoke(const std::string& param, const AnimatorStateInfo& stateInfo) const;
    void TryAutoDispose();

    /// Leaves the list and returns to the pool; nothing for a handle that is in no list.
    void Dispose();
    void Clear();

private:
    Callback callback;
    bool autoDispose = false;
};

/// Holds the listeners of the animator on its node. They are dropped when the node is released, and their handles
/// stay with whoever holds them.
class RGUIAnimatorEventDispatcher final : public RGUICom, public Korbelt::AnimatorEventTable {
public:
    /// A listener with autoDispose leaves after its first call.
    RGUISignalHandle* ListenEvent(const std::string& eventName, Listener callback, bool autoDispose = false);
};

/// While RGUI runs, sends every animator event to the dispatcher of the animator's node, or nowhere.
class RGUIAnimators {
public:
    static void Initialize();
    static void OnGameStop();

    /// The dispatcher that the animator's events go to, which is added if it is missing: the node's while RGUI is on,
    /// and then null for an object without a node, and otherwise the object's own.
    static Korbelt::AnimatorEventTable* GetOrAddDispatcher(const Animator& animator);

    /// That of the animator's node while RGUI is on, which is added if it is missing; otherwise null.
    static RGUIAnimatorEventDispatcher* GetOrAddNodeDispatcher(const Animator& animator);
};

}  // namespace Lightfoot
