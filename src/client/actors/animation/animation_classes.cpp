/*
 * Registers the actors' animation classes with two tables: engine classes go to ClassRegistry by
 * type, while the RGUI twin goes to RGUIComTable under its ComType, together with the item struct
 * from which its data is read.
 */
#include "client/actors/animation/animation_classes.h"

#include "client/actors/animation/actor_anim_controller.h"
#include "client/actors/animation/actor_controller.h"
#include "client/actors/animation/actor_triggers.h"
#include "client/actors/animation/rgui_actor_anim_controller.h"
#include "client/actors/animation/timeline_behaviours.h"
#include "client/rgui/core/components/rgui_com_table.h"

namespace Lightfoot {

void RegisterActorAnimationClasses() {
    ClassRegistry::Register<ActorAnimController, ActorAnimStateMachineBehaviour, ActorTimelineEvent, DelayAnimator>();
    ClassRegistry::Register<ActorController, ActorTriggers>();
    RGUIComTable::Add<RGUIActorAnimController, ActorAnimControllerItem>(ComType::ActorAnimController)
        .Key("ActorAnimController");
}

}  // namespace Lightfoot
