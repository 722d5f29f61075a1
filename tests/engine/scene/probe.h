/*
 * Gives the scene tests a behaviour that records its callbacks and a fixture that builds small
 * trees of such objects. Engine callbacks end in Probe::Note, which adds a line to a static list
 * and then runs the action planted for that line. Tests read the list through TakeCalls, which
 * also empties it. List and actions are shared by all probes, so the order across objects shows,
 * and TearDown must clear them for the next test.
 */
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"

namespace Vellum {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Notes each callback that it gets as "object.Callback", and runs what a test has attached to that text, once.
class Probe : public Behaviour {
    VELLUM_CLASS(Probe, Behaviour)
public:
    static inline std::vector<std::string> calls;
    static inline std::map<std::string, std::function<void()>> actions;

protected:
    void Note(const std::string& callback) {
        calls.push_back(GetName() + "." + callback);
        // The action is taken out of the map before it runs, so it cannot fire again from within
        // itself and may plant another under the same text. It may also destroy this probe, as
        // Note uses no member afterwards.
        if (const auto action = actions.extract(calls.back())) {
            action.mapped()();
        }
    }

private:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("Enable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("Fixed"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("Late"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus" : "Blur"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnTransformParentChanged() override { Note("Parent"); }
    void OnRectTransformDimensionsChange() override { Note("Resize"); }
    void OnCanvasHierarchyChanged() override { Note("Canvas"); }

    // "Say" needs an argument that holds a string, which becomes the callback's name in the notes:
    // "hello" sent to "shown" gives "shown.hello".
    bool OnMessage(std::string_view method, const MessageArgument& argument) override {
        if (method == "Say") {
            Note(std::get<std::string>(argument));
        }
        return method == "Say";
    }
};

/// A test of the scene graph. It fails on any error in the log that it has not taken.
class SceneTest : public EngineTest {
protected:
    // The base goes first, so that errors logged during its teardown count as well. Leftover
    // actions must go because they may refer to locals of the finished test.
    void TearDown() override {
        EngineTest::TearDown();
        EXPECT_THAT(log.GetErrors(), IsEmpty());
        Probe::calls.clear();
        Probe::actions.clear();
    }

    // The false keeps the child's local placement instead of its place in the world. An empty
    // parent handle moves the child to the top level.
    static void PutUnder(const Handle<GameObject>& child, const Handle<GameObject>& parent) {
        child->GetTransform()->SetParent(parent ? parent->GetTransform() : nullptr, false);
    }

    static Handle<GameObject> Make(std::string_view name, const Handle<GameObject>& parent = {}) {
        const Handle<GameObject> object = GameObject::Create(name);
        PutUnder(object, parent);
        return object;
    }

    // The probe is added after the move, so it notes no "Parent" call and, under an inactive
    // parent, does not wake.
    static Handle<GameObject> MakeProbed(std::string_view name, const Handle<GameObject>& parent = {}) {
        const Handle<GameObject> object = Make(name, parent);
        object->AddComponent<Probe>();
        return object;
    }

    static std::vector<std::string> TakeCalls() { return std::exchange(Probe::calls, {}); }

    /// The names of objects or components, joined by spaces.
    template <class T>
    static std::string Names(const std::vector<Handle<T>>& objects) {
        std::string names;
        for (const Handle<T>& object : objects) {
            names += (names.empty() ? "" : " ") + object->GetName();
        }
        return names;
    }

    LogCapture log;
};

// Compares by the length of the difference, which must stay below 0.001.
MATCHER_P(IsNear, expected, "") {
    constexpr float kTolerance = 1e-3f;
    return (arg - expected).Magnitude() < kTolerance;
}

}  // namespace Vellum
