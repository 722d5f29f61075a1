/*
 * Enters the movement classes in two tables: engine classes go to ClassRegistry, and RGUI
 * components go to RGUIComTable under their ComType.
 */
#include "client/actors/movement/movement_classes.h"

#include "client/actors/movement/click_manager.h"
#include "client/actors/movement/curve_move.h"
#include "client/actors/movement/moveable_object.h"
#include "client/actors/movement/rgui_movers.h"
#include "client/rgui/core/components/rgui_com_table.h"

namespace Lightfoot {

void RegisterMovementClasses() {
    ClassRegistry::Register<MoveableObject, LockRotation, ActorQingGong, ActorQingGongObject>();
    ClassRegistry::Register<ClickManager, ClickableObject, Clickable, CurveMove>();
    // This component is also given a string key, which the one below is not.
    RGUIComTable::Add<RGUIMoveableObject>(ComType::MoveableObject).Key("MoveableObject");
    RGUIComTable::Add<RGUIFightSceneObj>(ComType::FightSceneObj);
}

}  // namespace Lightfoot
