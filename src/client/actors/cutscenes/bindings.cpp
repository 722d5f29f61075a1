/*
 * Makes the two cutscene controllers known to scripts, with the help text that goes with each
 * member. BindCutscenes is the way in. Both controllers pass through BindPlayback, so their common
 * playback members have the same names and wording. The engine template controller then adds its
 * own part: timed operations, timeline speed and the skip button.
 */
#include "client/actors/cutscenes/bindings.h"

#include "client/actors/cutscenes/cg_controller.h"
#include "client/actors/cutscenes/rgui_cg_controller.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

/// The members that both controllers share, under the same names.
template <class Controller>
void BindPlayback(ScriptBinding<Controller>& binding) {
    using Core = CutsceneCore;
    // SetOperaBtnCallback is taken from the concrete controller, the other members from
    // CutsceneCore. A controller bound here must therefore derive from CutsceneCore and offer its
    // own or an inherited SetOperaBtnCallback.
    binding.Method("SetOperaBtnCallback", &Controller::SetOperaBtnCallback)
        .Describe(
            "a function called with the index on each click of the script button of that index, beside its other "
            "listeners.")
        .Method("AddActor", &Core::AddActor)
        .Describe(
            "binds an actor to the animation track of that name in place of its placeholder; false for a missing actor "
            "or timeline, one that cannot be bound, or a name that no animation track has.")
        .Method("SetTrackMute", &Core::SetTrackMute)
        .Describe("mutes or unmutes every track of that name, nested ones too, from the next Play.")
        .Method("SetPlayEndCallback", &Core::SetPlayEndCallback)
        .Describe("a function called once at the next end of playback, in place of an earlier one.")
        .Method("Play", &Core::Play)
        .Describe("plays the cutscene from the start with the tracks' mutes; nothing without a director.")
        .Method("Stop", &Core::Stop)
        .Describe("stops, puts the actors back and drops the end function without calling it.")
        .Method("Skip", &Core::Skip)
        .Describe("ends playback at once while the director plays, calling the end function.")
        .Method("GetPlayableDirector", &Core::GetPlayableDirector)
        .Describe("the director of the cutscene, or nil.");
}

void BindCGController(ScriptRegistry& registry) {
    using Opera = CGController::FrameOpera;
    // The operaType field of the class declared next has this type.
    registry.Enum<CGController::FrameOperaType>("CGController.FrameOperaType")
        .Describe(
            "What a timed operation of a cutscene does: change the speed (Time), call the scripts (CallBack), show a "
            "button (ButtonTime), switch an object (ActiveChange) or grow it in (ControlSize).");
    // One set of fields serves every kind of operation, and each kind reads only some of them.
    // Time needs frame and value, ActiveChange also obj, and ControlSize also param1 to param4.
    // ButtonTime reads value, btnEffTime and obj when its button is clicked, and its frame has no
    // effect. For example, a ControlSize with frame 2 and param1 0.5 grows its object from second
    // 2 to second 2.5.
    registry.Class<Opera>("CGController.FrameOpera")
        .Describe("One timed operation on a cutscene's timeline.")
        .Constructor<>()
        .Describe("a new operation at time 0 that changes the speed.")
        .Field("frame", &Opera::frame)
        .Describe("the timeline time at which it runs, in seconds.")
        .Field("operaType", &Opera::operaType)
        .Describe("what it does.")
        .Field("value", &Opera::value)
        .Describe("a speed, a value for the scripts, 1 to switch on, or a target scale, as the kind asks.")
        .Field("param1", &Opera::param1)
        .Describe("the seconds of a grow-in.")
        .Field("param2", &Opera::param2)
        .Describe("the start position of a grow-in, as \"X,Y,Z\".")
        .Field("param3", &Opera::param3)
        .Describe("the smallest scale of a grow-in.")
        .Field("param4", &Opera::param4)
        .Describe("the height above its start at which a grow-in begins.")
        .Field("btnEffTime", &Opera::btnEffTime)
        .Describe("the seconds that a button's click effect stays; 0 means 0.7.")
        .Field("obj", &Opera::obj)
        .Describe("the object that it switches, grows or shows as a button.");

    // Only Behaviour is named as the base, so the members that come from CutsceneCore have to be
    // bound on the controller itself. The binding is kept in a variable because BindPlayback adds
    // to it by reference before the controller's own members follow.
    ScriptBinding<CGController> binding =
        registry.Class<CGController, Behaviour>("CGController")
            .Describe(
                "Plays the cutscene of an engine template: its director, the actors that scripts bind to its tracks, a "
                "skip button, script buttons and timed operations.");
    BindPlayback(binding);
    // AddFrameOperaCallBack and the field frameOperaAction write the same delegate, so the later
    // of the two wins. The length rule of frameOperaList covers the whole list: if it had three
    // entries at the start and a script adds a fourth, none of the four runs until the length is
    // three again.
    binding.Method("SetHdModel", &CGController::SetHdModel)
        .Describe("does nothing; scripts of the cutscenes may call it.")
        .Method("SetTimeLineSpeed", &CGController::SetTimeLineSpeed)
        .Describe("the speed of the timeline, 1 for its own; Play sets it back to 1.")
        .Method("AddFrameOperaCallBack", &CGController::AddFrameOperaCallBack)
        .Describe(
            "the function called with the time and value of each operation that calls the scripts, in place of an "
            "earlier one.")
        .Field("frameOperaAction", &CGController::frameOperaAction)
        .Describe("the function that operations calling the scripts reach, with time and value.")
        .Field("frameOperaList", &CGController::frameOperaList)
        .Describe("the timed operations; they run only while the list keeps the length that it had at the start.")
        .Property("SkinBtn", &CGController::GetSkinBtn)
        .Describe("the skip button, or nil.");
}

}  // namespace

void BindCutscenes(ScriptRegistry& registry) {
    BindCGController(registry);
    ScriptBinding<RGUICGController> rgui = registry.Class<RGUICGController, RGUICom>("RGUICGController")
                                               .Describe(
                                                   "The RGUI cutscene controller: plays a template's director with the "
                                                   "actors that scripts bind to its tracks.");
    // This controller gets the shared playback members alone; timed operations, timeline speed and
    // the skip button are bound for CGController only.
    BindPlayback(rgui);
}

}  // namespace Lightfoot
