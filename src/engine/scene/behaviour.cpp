/*
 * Turns changes of three conditions, the enabled flag, the object's activity and destruction, into
 * life cycle callbacks. Reconcile compares them with the stage and the running flag and makes the
 * calls that are due, so callers change a flag and then call it. Entering and leaving the update
 * lists goes with running.
 */
#include "engine/scene/behaviour.h"

#include <utility>

#include "base/log.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/update_lists.h"

namespace Vellum {

void Behaviour::SetEnabled(bool value) {
    enabled = value;
    // Without an owner only the flag is kept, as Reconcile reads the owner.
    if (owner) {
        Reconcile();
    }
}

// Each flag changes before its callback is made, so a callback that switches or destroys anything finds a settled
// state, and the calls that were under way have nothing left to do when they go on.
void Behaviour::Reconcile() {
    if (stage == Stage::Asleep && owner->activeInHierarchy && !dying) {
        stage = Stage::Waking;
        GuardedCall([this] { Awake(); }, this);
        // Awake may have destroyed the behaviour, and Destroyed must not be overwritten.
        if (stage == Stage::Waking) {
            stage = Stage::Awake;
        }
    }

    if (!owner->activeInHierarchy) {
        StopAllRoutines();
    }

    // A SetEnabled(false) inside Awake changes nothing in its nested Reconcile; this outer one
    // then finds enabled false and skips OnEnable.
    const bool shouldRun = enabled && owner->activeInHierarchy && !dying && stage != Stage::Waking;
    if (std::exchange(running, shouldRun) == shouldRun) {
        return;
    }
    if (shouldRun) {
        UpdateLists::Enter(*this);
        GuardedCall([this] { OnEnable(); }, this);
    } else {
        UpdateLists::Leave(*this);
        GuardedCall([this] { OnDisable(); }, this);
    }
}

void Behaviour::NotifyDestroyed() {
    // Set first, so that Reconcile makes OnDisable for a running behaviour and does not wake a
    // sleeping one.
    dying = true;
    Reconcile();
    // Reconcile stops routines only on an inactive object; those on an active one end here, before
    // OnDestroy.
    StopAllRoutines();
    // A second call finds Destroyed here, so OnDestroy is not repeated.
    const Stage reached = std::exchange(stage, Stage::Destroyed);
    if (reached != Stage::Asleep && reached != Stage::Destroyed) {
        GuardedCall([this] { OnDestroy(); }, this);
    }
}

void Behaviour::DestroyNow() {
    NotifyDestroyed();
    Component::DestroyNow();
}

void Behaviour::BaseFields(FieldArchive& archive) {
    archive.Value("enabled", enabled);
}

void Behaviour::FixedUpdate() {
    UpdateLists::LeaveForGood(*this, kFixedUpdateList);
}

void Behaviour::Update() {
    UpdateLists::LeaveForGood(*this, kUpdateList);
}

void Behaviour::LateUpdate() {
    UpdateLists::LeaveForGood(*this, kLateUpdateList);
}

void Behaviour::OnGUI() {
    UpdateLists::LeaveForGood(*this, kGUIList);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!owner || !owner->activeInHierarchy || dying) {
        Log::Error("A routine cannot start on \"{0}\", which is inactive", GetName());
        return RoutineId::None;
    }
    return RoutineRunner::Start(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    if (routineCount > 0) {
        RoutineRunner::StopAll(*this);
    }
}

void Behaviour::StopRoutine(RoutineId id) {
    RoutineRunner::Stop(id);
}

bool Behaviour::IsRoutineRunning(RoutineId id) {
    return RoutineRunner::IsRunning(id);
}

}  // namespace Vellum
