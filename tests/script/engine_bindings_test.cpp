/*
 * Runs Lua snippets against the engine's script bindings in a live scene and checks the outcome
 * both inside Lua and from C++. The fixture adds the looper and routine bindings to the state it
 * inherits, and defines a Note function whose text piles up in the global trace, so the order of
 * callbacks can be read as one string. Failures inside listeners and routines don't reach the
 * caller: they land in the log capture, which the tests take from or expect to be empty.
 */
#include <gmock/gmock.h>

#include "engine/assets/text_asset.h"
#include "engine/scene/game_object.h"
#include "script/script_looper.h"
#include "script/script_routines.h"
#include "tests/support/log_capture.h"
#include "tests/support/script_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class EngineBindingsTest : public ScriptTest {
protected:
    EngineBindingsTest() {
        looper->SetState(*state);
        BindScriptRoutines(*state, *looper);
        Run("trace = '' function Note(text) trace = trace .. text end");
    }

    std::string GetTrace() { return Eval<std::string>("trace"); }

    // Default member initializers run before the constructor's body, so the looper already exists
    // when the body hands it the state.
    Handle<ScriptLooper> looper = GameObject::Create("Root")->AddComponent<ScriptLooper>();
    LogCapture log;
};

TEST_F(EngineBindingsTest, MathTypesAreValuesWithOperators) {
    // Worked through, (1, 2, 0) + (2, 2, 2) - (0, 3, 0) is (3, 1, 2), and negated and halved it is
    // (-1.5, -0.5, -1). Changing copy must leave V.zero alone, or one script could alter the
    // constant for all others.
    Run(R"(local V = Vellum.Vector3
           assert(-(V.New(1, 2) + V.one * 2 - 3 * V.up) / 2 == V.New(-1.5, -0.5, -1))
           assert(Vellum.Quaternion.Euler(0, 90, 0) * V.forward == V.right)
           assert(Vellum.Color.New(1, 0, 0) == Vellum.Color.red and V.zero ~= Vellum.Vector2.zero)
           local copy = V.zero
           copy.x = 5
           assert(copy.magnitude == 5 and V.zero.x == 0)
    )");
    EXPECT_THAT(ErrorOf("return Vellum.Vector3.one + 1"), HasSubstr("Vellum.Vector3 expected, got number"));
}

TEST_F(EngineBindingsTest, ScriptsBuildSearchAndDestroyObjects) {
    // Adding a RectTransform takes the place of the child's transform. The child stays at the
    // world origin when it gets a parent at x = 1, hence the local x of -1. The inactive child is
    // found only with the flag true, at index 2 because the parent's own transform comes first.
    Run(R"(parent, child = Vellum.GameObject.New("Parent"), Vellum.GameObject.New()
           local rect = child:AddComponent(Vellum.RectTransform)
           parent.transform.position = Vellum.Vector3.New(1, 0, 0)
           rect:SetParent(parent.transform)
           assert(child.transform == rect and rect.localPosition.x == -1 and #rect:GetWorldCorners() == 4)
           child:SetActive(false)
           assert(parent:GetComponentInChildren(Vellum.RectTransform) == nil)
           assert(parent.transform:GetComponentsInChildren(Vellum.Transform, true)[2] == rect)
           assert(Vellum.Object.Instantiate(parent).name == 'Parent(Clone)')
           assert(Vellum.GameObject.Find("Root"):GetComponent(Vellum.Behaviour).enabled)
           Vellum.Object.Destroy(parent)
           assert(not IsNil(child))
    )");
    // Destroy takes effect with the frame, so the child was still there at the end of the script
    // and is gone, along with its parent, only after this step.
    Step();
    EXPECT_TRUE(Eval<bool>("IsNil(child)"));
    EXPECT_THAT(ErrorOf("child:SetActive(true)"), HasSubstr("Vellum.GameObject.SetActive"));
    EXPECT_THAT(ErrorOf("Vellum.GameObject.New().transform:GetChild(0)"), HasSubstr("Vellum.Transform.GetChild"));
}

TEST_F(EngineBindingsTest, AScriptCountsAsAHolderOfAnAsset) {
    const Handle<TextAsset> asset = Object::Create<TextAsset>(ToBytes("words"));
    state->SetGlobal("asset", asset);
    // One holder is the local handle, the other the script's global.
    EXPECT_EQ(asset->GetHolderCount(), 2);

    Run("assert(asset.text == 'words') asset = nil");
    // Setting the global to nil only makes the value garbage; the hold ends when Lua collects it.
    state->CollectGarbage();
    EXPECT_EQ(asset->GetHolderCount(), 1);
}

TEST_F(EngineBindingsTest, TheLooperGoesOnAfterAListenerFailsOrLeaves) {
    // The first listener leaves the list and fails within the same pass, so this covers both a
    // list that changes while it is walked and an error that must not keep the second listener
    // from its turn.
    Run(R"(local function once() Vellum.Looper.Remove(once) error("tripped") end
           Vellum.Looper.Add(once)
           Vellum.Looper.Add(function(delta, unscaled) Note(delta .. "/" .. unscaled .. " ") end)
    )");
    looper->Step(0.5f, 1);
    looper->Step(2, 4);

    EXPECT_EQ(GetTrace(), "0.5/1 2/4 ");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("tripped")));
}

TEST_F(EngineBindingsTest, RoutinesWaitForFramesSecondsAndEachOther) {
    // The trace shows who waits for whom: "b" needs two frames, "c" a second more, and "d" follows
    // "c" in the same advance because its routine waits for the first. The stopped routine must
    // add nothing.
    Run(R"(local R = Vellum.Routine
           local first = R.Start(function(text) Note(text) R.WaitFrames(2) Note("b") R.WaitSeconds(1) Note("c") end, "a")
           R.Start(function() R.Wait(first) Note("d") coroutine.yield() error("stumbled") end)
           R.Stop(R.Start(function() R.WaitFrames() Note("stopped") end))
    )");
    Step();
    EXPECT_EQ(GetTrace(), "a");
    Step();
    Advance(900ms);
    EXPECT_EQ(GetTrace(), "ab");
    Advance(300ms);
    EXPECT_EQ(GetTrace(), "abcd");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("stumbled\nstack traceback")));
    // Outside a routine there is no coroutine to suspend, so the wait raises an error.
    EXPECT_THAT(ErrorOf("Vellum.Routine.WaitFrames(1)"), HasSubstr("yield"));
}

TEST_F(EngineBindingsTest, RoutinesAndListenersEndSilentlyWithTheirState) {
    Run(R"(Vellum.Routine.Start(function() Vellum.Routine.WaitFrames(1) error("ran") end)
           Vellum.Looper.Add(error)
    )");
    // A routine and a listener are still pending here. Both would raise an error if the looper
    // called them after the state is gone.
    state.reset();
    looper->Step(1, 1);
    Step(2);
    EXPECT_THAT(log.GetErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Lightfoot
