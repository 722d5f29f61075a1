/*
 * Carries named events from animator states to listeners in client code. The state behaviours hold
 * authored actions and raise them through AnimatorAction::TriggerAction as a state is entered,
 * left or played through. From there an event goes to the one global callback if it is set, or
 * else to the dispatcher component on the animator's object. That component's table finds the
 * signal of the name and calls its subscribers, which ListenEvent and the WaitEvent forms have
 * added.
 */
#include "client/korbelt/animator_events.h"

#include "base/errors.h"
#include "base/state_text.h"
#include "engine/animation/animator/animator.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot::Korbelt {
namespace {

struct State {
    AnimatorEventDispatcher::DispatchEventDel dispatchEventCallback;
};

State state;
// Stands after state on purpose: within this source, state is then initialised first and destroyed
// last. The test holds while no callback is set.
const Base::ServiceStates::Entry entry{"AnimatorEventDispatcher", state, [] { return !state.dispatchEventCallback; }};

void TriggerAll(std::span<const AnimatorAction> actions, const Animator& animator, const AnimatorStateInfo& stateInfo) {
    for (const AnimatorAction& action : actions) {
        action.TriggerAction(animator, stateInfo);
    }
}

}  // namespace

// An empty callback hands events back to the dispatcher components.
void AnimatorEventDispatcher::SetDispatchEventCallback(DispatchEventDel callback) {
    state.dispatchEventCallback = std::move(callback);
}

static void Fields(FieldArchive& archive, AnimatorAction& action) {
    archive.Value("eventName", action.eventName);
    archive.Value("eventParam", action.eventParam);
}

// Leaves out loopCount and hasTriggered, which are run-time progress that OnStateEnter sets back.
static void Fields(FieldArchive& archive, AnimatorTimelineBehaviour::TimelineEvent& event) {
    archive.Value("normalizedTime", event.normalizedTime);
    archive.Value("action", event.action);
}

SignalHandle AnimatorEventTable::ListenEvent(const std::string& eventName, Listener callback, bool autoDispose) {
    // The listener must be able to dispose of its own subscription, but the handle exists only
    // once Subscribe has returned. Both therefore share a holder that is filled in afterwards.
    const auto handle = std::make_shared<SignalHandle>();
    *handle = Subscribe(eventName, [callback = std::move(callback), handle, autoDispose](
                                       const std::string& param, const AnimatorStateInfo& stateInfo) {
        // Disposes before calling, so a callback that raises the same event again finds its
        // subscription already given up.
        if (autoDispose) {
            handle->Dispose();
        }
        if (callback) {
            callback(param, stateInfo);
        }
    });
    return *handle;
}

SignalHandle AnimatorEventTable::Subscribe(const std::string& eventName, Listener listener) {
    return eventTable[eventName].Add([listener = std::move(listener)](SignalArguments given) {
        // The casts need exactly the types and order that DispatchEvent packs: the string first,
        // then the state info. Any other type makes any_cast throw.
        listener(std::any_cast<const std::string&>(given[0]), std::any_cast<const AnimatorStateInfo&>(given[1]));
    });
}

Wait AnimatorEventTable::WaitEvent(const std::string& eventName) {
    // Shared by the listener and the wait condition, which both outlive this call. An event that
    // comes before the routine first looks is still noticed.
    const auto hasCome = std::make_shared<bool>(false);
    const auto note = [hasCome](const std::string&, const AnimatorStateInfo&) { *hasCome = true; };
    ListenEvent(eventName, note, /*autoDispose=*/true);
    return Wait::Until([hasCome] { return *hasCome; });
}

void AnimatorEventTable::WaitEvent(const std::string& eventName, Listener callback) {
    Require(static_cast<bool>(callback), "WaitEvent needs a callback");
    ListenEvent(eventName, std::move(callback), /*autoDispose=*/true);
}

void AnimatorEventTable::WaitEvent(const std::string& eventName, std::function<void()> callback) {
    // Checked before wrapping, because the wrapper below is never empty and would pass the test in
    // ListenEvent even around an empty callback.
    Require(static_cast<bool>(callback), "WaitEvent needs a callback");
    const auto call = [callback = std::move(callback)](const std::string&, const AnimatorStateInfo&) { callback(); };
    ListenEvent(eventName, call, /*autoDispose=*/true);
}

void AnimatorEventTable::DispatchEvent(std::string_view eventName, const std::string& param,
                                       const AnimatorStateInfo& stateInfo) {
    const std::any arguments[] = {param, stateInfo};
    // Uses find, not the subscript, so raising a name that nobody listens to adds no entry to the
    // table.
    if (const auto signal = eventTable.find(eventName); signal != eventTable.end()) {
        signal->second.Invoke(arguments);
    }
}

void AnimatorAction::TriggerAction(const Animator& animator, const AnimatorStateInfo& stateInfo) const {
    const Handle<GameObject> object = animator.GetGameObject();
    // The callback gets the event even when the object is empty. Without a callback, an event
    // whose object is missing or has no dispatcher is dropped.
    if (state.dispatchEventCallback) {
        state.dispatchEventCallback(object, eventName, eventParam, stateInfo);
    } else if (const auto dispatcher = object ? object->GetComponent<AnimatorEventDispatcher>() : nullptr) {
        dispatcher->DispatchEvent(eventName, eventParam, stateInfo);
    }
}

void AnimatorStateBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int) {
    TriggerAll(enterActions, animator, stateInfo);
}

void AnimatorStateBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int) {
    TriggerAll(exitActions, animator, stateInfo);
}

void AnimatorStateBehaviour::Fields(FieldArchive& archive) {
    StateMachineBehaviour::Fields(archive);
    archive.Value("enterActions", enterActions);
    archive.Value("exitActions", exitActions);
}

void AnimatorTimelineBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    // Without this, a state left in pass 3 and entered again would keep its events silent until
    // they saw pass 4.
    for (TimelineEvent& event : timelineEvents) {
        event.hasTriggered = false;
        event.loopCount = 0;
    }
}

void AnimatorTimelineBehaviour::OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int) {
    const int pass = FloorToInt(stateInfo.normalizedTime);
    for (TimelineEvent& event : timelineEvents) {
        // A new pass has begun. An event that did not fire in the old one is caught up here: with
        // an event at 0.9, a step from 0.85 to 1.05 gives pass 1 and fires it late. Clearing the
        // flag also arms it for the new pass.
        if (event.loopCount < pass) {
            event.loopCount = pass;
            const bool wasSkipped = !std::exchange(event.hasTriggered, false);
            if (wasSkipped && event.normalizedTime >= 0.0f && event.normalizedTime <= 1.0f) {
                event.action.TriggerAction(animator, stateInfo);
            }
        }
        // Compares with the fraction of the current pass: at 2.25 the pass is 2 and events up to
        // 0.25 are due. An event at exactly 1 is not reached by that fraction and comes through
        // the catch-up above.
        if (!event.hasTriggered && event.normalizedTime <= stateInfo.normalizedTime - static_cast<float>(pass)) {
            event.hasTriggered = true;
            event.action.TriggerAction(animator, stateInfo);
        }
    }
}

void AnimatorTimelineBehaviour::Fields(FieldArchive& archive) {
    StateMachineBehaviour::Fields(archive);
    archive.Value("timelineEvents", timelineEvents);
}

}  // namespace Lightfoot::Korbelt
