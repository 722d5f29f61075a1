#include "client/actors/render/render_classes.h"

#include "client/actors/render/actor_render.h"
#include "client/actors/render/rgui_actor_render.h"
#include "client/rgui/core/components/rgui_com_table.h"

namespace Lightfoot {

void RegisterActorRenderClasses() {
    ClassRegistry::Register<ActorRender>();
    RGUIComTable::Add<RGUIActorRender, ActorRenderItem>(ComType::ActorRender).Key("ActorRender");
}

}  // namespace Lightfoot
