/*
 * Starts tweens from scripts, on a transform and on a plain value, then moves the frames on and
 * checks progress, callbacks, selection by object or id, and what happens when the state goes
 * first.
 */
#include "script/engine/tween_bindings.h"

#include "engine/scene/component.h"
#include "tests/support/script_test.h"

namespace Lightfoot {
namespace {

using TweenBindingsTest = ScriptTest;

TEST_F(TweenBindingsTest, ShortcutsAreAnnouncedAndCanBeSelectedByTheirObject) {
    std::vector<std::string> announced;
    const DelegateId listener =
        ScriptTweens::started.Add([&](Tween, Component& component) { announced.push_back(component.GetName()); });
    Run(R"(
        door = Vellum.GameObject.New("door")
        tween = door.transform:TweenMove(Vellum.Vector3.New(8, 0, 0), 0.08)
        assert(tween:SetEase(Vellum.Ease.Linear):OnComplete(function() completed = true end) == tween)
    )");
    // The listener refers to a local vector, so it has to go before the test returns.
    ScriptTweens::started.Remove(listener);
    EXPECT_EQ(announced, std::vector<std::string>{"door"});

    Step();
    // One step covers 2 of the 8 units, a quarter of the 0.08 seconds.
    EXPECT_NEAR(Eval<float>("door.transform.position.x"), 2.0f, 1e-4f);
    // Killing with true completes the tween first: x jumps to 8 and the callback runs. A second
    // Kill on the dead tween must do nothing.
    Run(R"(
        assert(Vellum.Tweens.Kill(door, true) == 1)
        assert(completed and door.transform.position.x == 8 and not tween:IsActive())
        tween:Kill()
    )");
}

TEST_F(TweenBindingsTest, ValueTweensMayOutliveTheirScripts) {
    Run("Vellum.Tweens.FromTo(0, 4, 1, function(value) latest = value end):SetId('count')");
    Step();
    EXPECT_GT(Eval<float>("latest"), 0.0f);
    EXPECT_EQ(Eval<int>("Vellum.Tweens.PlayForward('count')"), 1);

    state.reset();
    // Two seconds take the one-second tween past its end, though its callback belonged to the
    // destroyed state.
    Advance(2s);
}

}  // namespace
}  // namespace Lightfoot
