#pragma once

#include "engine/scene/behaviour.h"

namespace Vellum {

/// The behaviours that wait for Start and those that take each per-frame callback, in the order in which they came.
/// Joining and leaving take constant time and are safe while a list is being called.
class UpdateLists {
public:
    static void Enter(Behaviour& behaviour);
    static void Leave(Behaviour& behaviour);

    /// For a behaviour that has turned out not to have the list's callback.
    static void LeaveForGood(Behaviour& behaviour, Behaviour::List list);

    /// Each first starts the behaviours that wait for it. One that joins during the calls is left for the next time.
    static void RunFixedUpdates() { Run(Behaviour::kFixedUpdateList, &Behaviour::FixedUpdate); }
    static void RunUpdates() { Run(Behaviour::kUpdateList, &Behaviour::Update); }
    static void RunLateUpdates() { Run(Behaviour::kLateUpdateList, &Behaviour::LateUpdate); }
    /// Starts nobody: it runs inside the drawing. `afterEach` follows every call, also one that threw.
    static void RunGUI(void (*afterEach)());
    static bool HasGUI();

    /// Closes the gaps that leavers have left. Not while a list is being called.
    static void Compact();

private:
    struct Members;

    /// Not inside a function, so that reaching them costs no test of a guard: a scene switch makes thousands join and
    /// leave.
    static Members lists[Behaviour::kListCount];

    static Members& MembersOf(Behaviour::List list);
    static void Add(Behaviour& behaviour, Behaviour::List list);
    static void Remove(Behaviour& behaviour, Behaviour::List list);
    static void Compact(Behaviour::List list);
    static void RunStarts();
    static void Run(Behaviour::List list, void (Behaviour::*callback)());
};

}  // namespace Vellum
