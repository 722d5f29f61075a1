/*
 * Runs one frame as a fixed sequence of phases, to which other parts of the engine add steps,
 * interleaved with the updates of behaviours, the resuming of routines and the destruction of
 * objects. It also sends application messages to the active behaviours. The steps and the flag
 * that marks a running frame are shared by the whole process.
 */
#include "engine/scene/frame_loop.h"

#include <array>
#include <utility>

#include "base/errors.h"
#include "base/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/object_store.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/scene/update_lists.h"

namespace Vellum {
namespace {

// Relies on End being the last phase: one declared after it would index past the array.
constexpr size_t kPhaseCount = ToUnderlying(FramePhase::End) + 1;

std::array<Event<>, kPhaseCount> phases;
bool inFrame = false;

void Run(FramePhase phase) {
    GuardedInvoke(phases[ToUnderlying(phase)]);
}

}  // namespace

void FrameLoop::Add(FramePhase phase, std::function<void()> step) {
    phases[ToUnderlying(phase)].Add(std::move(step));
}

void FrameLoop::RunFrame() {
    Require(!inFrame, "A frame cannot be run from inside a frame");
    inFrame = true;

    Time::BeginFrame();
    Run(FramePhase::Begin);
    SceneManager::CompleteRequests();

    // May run no times or several in one frame, so a step added to the Physics phase cannot count
    // on one call per frame.
    while (Time::NextFixedStep()) {
        UpdateLists::RunFixedUpdates();
        Run(FramePhase::Physics);
    }

    Run(FramePhase::Input);
    UpdateLists::RunUpdates();
    Run(FramePhase::Tweens);
    RoutineRunner::ResumeAfterUpdates();
    Run(FramePhase::Animation);
    UpdateLists::RunLateUpdates();
    Run(FramePhase::AfterLateUpdate);

    Run(FramePhase::BeforeCanvases);
    Run(FramePhase::Canvases);
    Run(FramePhase::Render);
    RoutineRunner::ResumeAtEndOfFrame();

    ObjectStore::DestroyPending();
    Run(FramePhase::End);
    // Comes after the End phase, so its steps still run before the objects retired by the
    // destruction above are freed.
    ObjectStore::FreeRetired();
    UpdateLists::Compact();
    inFrame = false;
}

void FrameLoop::SendFocus(bool hasFocus) {
    Broadcast([hasFocus](Behaviour& behaviour) { behaviour.OnApplicationFocus(hasFocus); });
}

void FrameLoop::SendPause(bool paused) {
    Broadcast([paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void FrameLoop::SendQuit() {
    Broadcast([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
}

void FrameLoop::Broadcast(const std::function<void(Behaviour&)>& call) {
    for (const Handle<Object>& object : Object::FindAll(Behaviour::StaticClass())) {
        auto* behaviour = static_cast<Behaviour*>(object.Get());
        // Looked up just before each call, because an earlier receiver may have destroyed or
        // deactivated this one since the list was made.
        if (behaviour && behaviour->GetGameObject()->IsActiveInHierarchy()) {
            GuardedCall([&] { call(*behaviour); }, behaviour);
        }
    }
}

bool FrameLoop::IsInFrame() {
    return inFrame;
}

void FrameLoop::Reset() {
    // Drops the steps of every phase, so whoever needs them must add them again.
    phases = {};
}

}  // namespace Vellum
