#include "client/actors/movement/movement_classes.h"

#include "client/actors/movement/moveable_object.h"
#include "client/actors/movement/rgui_movers.h"
#include "client/rgui/core/components/rgui_com_table.h"

namespace Lightfoot {

void RegisterMovementClasses() {
    ClassRegistry::Register<MoveableObject, LockRotation, ActorQingGong, ActorQingGongObject>();
    RGUIComTable::Add<RGUIMoveableObject>(ComType::MoveableObject).Key("MoveableObject");
    RGUIComTable::Add<RGUIFightSceneObj>(ComType::FightSceneObj);
}

}  // namespace Lightfoot
