/*
 * Fills two tables: the engine's class registry with the behaviours, and the RGUI component table
 * with the component types, where each entry ties a component class to its item struct, its
 * ComType and a string key.
 */
#include "client/actors/render/render_classes.h"

#include "client/actors/render/actor_fadeout.h"
#include "client/actors/render/actor_render.h"
#include "client/actors/render/effect_behaviours.h"
#include "client/actors/render/fazhen.h"
#include "client/actors/render/rgui_actor_render.h"
#include "client/actors/render/rgui_effect_control.h"
#include "client/actors/render/rgui_shadow_projector.h"
#include "client/actors/render/scene_looks.h"
#include "client/rgui/core/components/rgui_com_table.h"

namespace Lightfoot {

void RegisterActorRenderClasses() {
    ClassRegistry::Register<ActorFadeout, ActorRender, Fazhen, MipmapControl, SortingOrderCheck>();
    ClassRegistry::Register<LimitSceneEffects, OcclusionObject, ParticleAnimationTexMaker, TrailRendererController>();
    ClassRegistry::Register<SceneLightSwitch, VerticalFogAttach>();
    // The item type has to match the one the component asks for when it is read:
    // RGUIActorRender::ReadInPool, for example, calls GetItem with ActorRenderItem.
    RGUIComTable::Add<RGUIActorRender, ActorRenderItem>(ComType::ActorRender).Key("ActorRender");
    RGUIComTable::Add<RGUIFazhen, FazhenItem>(ComType::Fazhen).Key("Fazhen");
    // Scripts that look up the library's effect control on a node get this one.
    RGUIComTable::Add<RGUIEffectControl, EffectControlItem>(ComType::EffectControl).Key("Korbelt.EffectControl");
    RGUIComTable::Add<RGUIShadowProjector, ShadowProjectorItem>(ComType::ShadowProjector).Key("ShadowProjector");
}

}  // namespace Lightfoot
