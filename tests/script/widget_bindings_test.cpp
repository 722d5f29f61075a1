/*
 * Builds a button entirely from a script and taps it through scripted input, which takes the click
 * from the input module to the Lua listener.
 */
#include "engine/platform/scripted_input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/input_module.h"
#include "tests/support/script_test.h"

namespace Lightfoot {
namespace {

using WidgetBindingsTest = ScriptTest;

TEST_F(WidgetBindingsTest, AScriptBuildsAButtonThatFadesWhenTapped) {
    // Without an event system and an input module, the tap would reach no widget.
    const Handle<GameObject> events = GameObject::Create("Events");
    events->AddComponent<EventSystem>();
    events->AddComponent<StandaloneInputModule>();
    Run(R"(
        local root = Vellum.GameObject.New("Canvas")
        root:AddComponent(Vellum.Canvas).renderMode = Vellum.RenderMode.ScreenSpaceOverlay
        root:AddComponent(Vellum.GraphicRaycaster)
        image = root:AddComponent(Vellum.Image)
        root:AddComponent(Vellum.Button).onClick:AddListener(function() image:TweenFade(0.25, 0.1) end)
    )");
    // The image and the button sit on the overlay canvas itself, so the tap at (100, 100) lands on
    // them.
    ScriptedInput::Install().Tap({100, 100});
    // This outlasts the 0.1 second fade, so the alpha can be compared exactly.
    Advance(300ms);
    EXPECT_EQ(Eval<float>("image.color.a"), 0.25f);
    EXPECT_EQ(Eval<std::string>("Vellum.EventSystem.current.currentSelectedGameObject.name"), "Canvas");
}

}  // namespace
}  // namespace Lightfoot
