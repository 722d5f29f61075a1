#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/routine.h"
#include "engine/scene/component.h"

namespace Vellum {

/// Names one started routine. Ids are not used again, so an old one is harmless; zero is none.
enum class RoutineId : uint64_t { None = 0 };

/// A component that can be switched on and off, takes part in the life cycle and hosts routines.
///
/// An exception from a callback is logged and the frame goes on. Any callback may create, move, switch or destroy any
/// object, its own included. Behaviours of templates get no callbacks.
class Behaviour : public Component {
    VELLUM_CLASS(Behaviour, Component)
public:
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);

    /// True from OnEnable until OnDisable.
    bool IsActiveAndEnabled() const { return running; }

    /// Runs the routine's first step now and the others as its waits end. It dies silently when the behaviour is
    /// destroyed or its object becomes inactive, but outlasts SetEnabled(false). On an inactive object it logs an
    /// error and does not run.
    RoutineId StartRoutine(Routine routine);
    void StopAllRoutines();

    /// A routine that stops itself runs on to its next wait.
    static void StopRoutine(RoutineId id);
    static bool IsRoutineRunning(RoutineId id);

protected:
    Behaviour() = default;

    /// Once, as soon as the object is active, even if the behaviour is disabled: inside AddComponent when it is
    /// already.
    virtual void Awake() {}
    virtual void OnEnable() {}

    /// Once, before the first of FixedUpdate, Update and LateUpdate.
    virtual void Start() {}
    virtual void OnDisable() {}

    /// Only after Awake. The object's name, components, parent and children can still be read.
    virtual void OnDestroy() {}

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // These three come inside the call that causes them, also to disabled behaviours and inactive objects.

    /// The object or one of its ancestors has a new parent. Parents are told before their children.
    virtual void OnTransformParentChanged() {}
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnCanvasHierarchyChanged() {}

    /// Receives GameObject::SendMessage. Returns whether the behaviour has a method of that name.
    virtual bool OnMessage(std::string_view /*method*/, const MessageArgument&) { return false; }

    /// True for a behaviour that others rely on as they are switched: it is enabled before and disabled after them.
    virtual bool IsEnabledFirst() const { return false; }

private:
    friend class FrameLoop;
    friend class GameObject;
    friend class RectTransform;
    friend class RoutineRunner;
    friend class Transform;
    friend class UpdateLists;

    enum class Stage : uint8_t { Asleep, Waking, Awake, Started, Destroyed };
    enum List : uint8_t { kStartList, kFixedUpdateList, kUpdateList, kLateUpdateList, kGUIList, kListCount };
    static constexpr int32_t kNotListed = -1;

    // Override these three as usual. They are private because the default takes the behaviour off that list for good,
    // which is why a behaviour without them costs nothing per frame.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    /// The immediate-mode interface's pass, once a frame after the drawing (DebugGui).
    virtual void OnGUI();

    void BaseFields(FieldArchive& archive) final;
    void DestroyNow() final;

    /// Makes whichever of the calls Awake, OnEnable and OnDisable the present state calls for.
    void Reconcile();
    void NotifyDestroyed();

    bool enabled = true;
    bool running = false;
    Stage stage = Stage::Asleep;
    uint8_t unusedLists = 0;
    /// A bit for each list that holds it, beside its place there, so that leaving them all costs one test.
    uint8_t listedLists = 0;
    int32_t routineCount = 0;
    std::array<int32_t, kListCount> listPlaces{kNotListed, kNotListed, kNotListed, kNotListed, kNotListed};
};

}  // namespace Vellum
