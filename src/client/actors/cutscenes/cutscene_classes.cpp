/*
 * Registers the behaviours CGController, CGNext and CGCameraFog with the class registry, and adds
 * RGUICGController to the RGUI component table with CGControllerItem as its stored record.
 */
#include "client/actors/cutscenes/cutscene_classes.h"

#include "client/actors/cutscenes/cg_companions.h"
#include "client/actors/cutscenes/cg_controller.h"
#include "client/actors/cutscenes/rgui_cg_controller.h"
#include "client/rgui/core/components/rgui_com_table.h"

namespace Lightfoot {

void RegisterCutsceneClasses() {
    ClassRegistry::Register<CGController, CGNext, CGCameraFog>();
    RGUIComTable::Add<RGUICGController, CGControllerItem>(ComType::CGController).Key("CGController");
}

}  // namespace Lightfoot
