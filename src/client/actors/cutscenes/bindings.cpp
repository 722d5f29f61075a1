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
    binding.Method("SetOperaBtnCallback", &Controller::SetOperaBtnCallback)
        .Method("AddActor", &Core::AddActor)
        .Method("SetTrackMute", &Core::SetTrackMute)
        .Method("SetPlayEndCallback", &Core::SetPlayEndCallback)
        .Method("Play", &Core::Play)
        .Method("Stop", &Core::Stop)
        .Method("Skip", &Core::Skip)
        .Method("GetPlayableDirector", &Core::GetPlayableDirector);
}

void BindCGController(ScriptRegistry& registry) {
    using Opera = CGController::FrameOpera;
    registry.Enum<CGController::FrameOperaType>("CGController.FrameOperaType");
    registry.Class<Opera>("CGController.FrameOpera")
        .Constructor<>()
        .Field("frame", &Opera::frame)
        .Field("operaType", &Opera::operaType)
        .Field("value", &Opera::value)
        .Field("param1", &Opera::param1)
        .Field("param2", &Opera::param2)
        .Field("param3", &Opera::param3)
        .Field("param4", &Opera::param4)
        .Field("btnEffTime", &Opera::btnEffTime)
        .Field("obj", &Opera::obj);

    ScriptBinding<CGController> binding = registry.Class<CGController, Behaviour>("CGController");
    BindPlayback(binding);
    binding.Method("SetHdModel", &CGController::SetHdModel)
        .Method("SetTimeLineSpeed", &CGController::SetTimeLineSpeed)
        .Method("AddFrameOperaCallBack", &CGController::AddFrameOperaCallBack)
        .Field("frameOperaAction", &CGController::frameOperaAction)
        .Field("frameOperaList", &CGController::frameOperaList)
        .Property("SkinBtn", &CGController::GetSkinBtn);
}

}  // namespace

void BindCutscenes(ScriptRegistry& registry) {
    BindCGController(registry);
    ScriptBinding<RGUICGController> rgui = registry.Class<RGUICGController, RGUICom>("RGUICGController");
    BindPlayback(rgui);
}

}  // namespace Lightfoot
