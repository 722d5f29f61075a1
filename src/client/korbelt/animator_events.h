#pragma once

#include <functional>
#include <string>

#include "base/ordered_map.h"
#include "base/routine.h"
#include "client/shell/events/signal.h"
#include "engine/animation/animator/state_machine_behaviour.h"
#include "engine/scene/component.h"

namespace Lightfoot::Korbelt {

/// The listeners of one animator's named events, for the dispatchers of both toolkits. Case counts in names. A listener
/// may dispose of any subscription while it is called. Main thread only.
class AnimatorEventTable {
public:
    using Listener = std::function<void(const std::string& param, const AnimatorStateInfo& stateInfo)>;

    /// With autoDispose it is called once.
    SignalHandle ListenEvent(const std::string& eventName, Listener callback, bool autoDispose = false);

    /// For a routine. It is over once the event has come, counting from this call.
    Wait WaitEvent(const std::string& eventName);

    /// Calls back at the next coming of the event only. The callback must be given.
    void WaitEvent(const std::string& eventName, Listener callback);
    void WaitEvent(const std::string& eventName, std::function<void()> callback);
    void DispatchEvent(std::string_view eventName, const std::string& param, const AnimatorStateInfo& stateInfo);

protected:
    /// Adds the listener as it is, to be called until the subscription is disposed.
    SignalHandle Subscribe(const std::string& eventName, Listener listener);

private:
    StringMap<Signal> eventTable;
};

/// Receives the events of the animator on its object, unless the callback takes them all.
class AnimatorEventDispatcher final : public Component, public AnimatorEventTable {
    VELLUM_CLASS(AnimatorEventDispatcher, Component)
public:
    using DispatchEventDel = std::function<void(const Handle<GameObject>& object, const std::string& eventName,
                                                const std::string& param, const AnimatorStateInfo& stateInfo)>;

    /// Takes every event while set; RGUI sets it at its start and clears it at its stop.
    static void SetDispatchEventCallback(DispatchEventDel callback);
};

/// An event as a controller's author writes it.
struct AnimatorAction {
    void TriggerAction(const Animator& animator, const AnimatorStateInfo& stateInfo) const;

    std::string eventName;
    std::string eventParam;
};

/// Raises events as its state is entered and left.
class AnimatorStateBehaviour final : public StateMachineBehaviour {
    VELLUM_CLASS(AnimatorStateBehaviour, StateMachineBehaviour)
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    void Fields(FieldArchive& archive) override;

    std::vector<AnimatorAction> enterActions;
    std::vector<AnimatorAction> exitActions;
};

/// Raises each of its events once in every pass of its state.
class AnimatorTimelineBehaviour final : public StateMachineBehaviour {
    VELLUM_CLASS(AnimatorTimelineBehaviour, StateMachineBehaviour)
public:
    struct TimelineEvent {
        /// The share of a pass at which it comes.
        float normalizedTime = 0.0f;
        AnimatorAction action;
        int loopCount = 0;
        bool hasTriggered = false;
    };

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

    std::vector<TimelineEvent> timelineEvents;

private:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot::Korbelt
