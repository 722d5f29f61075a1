/*
 * Drives an actor's clip loading from an RGUI node and routes animator state changes to the
 * controller that serves the animator. Data moves in stages that must keep their order: the pool
 * item gives ids, linking turns one into an animator, awakening uses the other to find the
 * setting, and enabling starts the frame updates. RGUIActorAnimControllers holds the map from
 * animator to controller that the state callbacks look up.
 */
#include "client/actors/animation/rgui_actor_anim_controller.h"

#include "client/actors/render/rgui_actor_render.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/scene/animation/rgui_actor_anim_controller_settings.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, ActorAnimControllerItem& item) {
    archive.Link("animator", item.animatorLinkId);
    archive.Value("setting", item.settingId);
}

void RGUIActorAnimController::ReadInPool(int index) {
    const ActorAnimControllerItem& item = GetItem<ActorAnimControllerItem>(index);
    animatorLinkId = item.animatorLinkId;
    settingId = item.settingId;
}

void RGUIActorAnimController::OnLinkInNodeTree() {
    const RGUINode* linked = node->GetLinkEntityNode(animatorLinkId);
    const Handle<GameObject> object = linked ? linked->GetGameObject() : nullptr;
    animator = object ? object->GetComponent<Animator>() : nullptr;
}

// Needs the animator that linking found; without it, or without data, the setting is left
// untouched.
void RGUIActorAnimController::OnAwakeInNodeTree() {
    if (animator && rguiData) {
        setting = RGUIActorAnimControllerSettings::GetSetting(*rguiData, settingId, *animator);
    }
}

void RGUIActorAnimController::OnEnableInNodeTree() {
    TryInitialize();
    RGUIRunners::AddUpdate(this);
}

// Updates stop before the clips may be let go, so no frame step follows TryDestroy. A controller
// that is not released on disable keeps its state for the next enabling.
void RGUIActorAnimController::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
    if (IsReleasedOnDisable()) {
        TryDestroy();
    }
}

ActorAnimControllerSettingBase* RGUIActorAnimController::FindSetting() {
    return setting.get();
}

ActorRenderBase* RGUIActorAnimController::FindActorRender() {
    // A failed lookup is not kept, so a render that turns up later is still found.
    if (!actorRender) {
        actorRender = ComAs<RGUIActorRender>(GetCom(ComType::ActorRender));
    }
    return actorRender;
}

std::string RGUIActorAnimController::GetReportName() const {
    const Handle<GameObject> object = node && node->entity ? node->entity->GetGameObject() : nullptr;
    return object ? object->GetName() : std::string();
}

void RGUIActorAnimController::Register() {
    RGUIActorAnimControllers::AddController(*this);
}
void RGUIActorAnimController::Unregister() {
    RGUIActorAnimControllers::RemoveController(*this);
}

void RGUIActorAnimControllers::AddController(RGUIActorAnimController& controller) {
    if (controller.animator) {
        // try_emplace keeps the first controller of an animator; a second one for it changes
        // nothing.
        controllerDic.try_emplace(controller.animator, &controller);
    }
}

void RGUIActorAnimControllers::RemoveController(RGUIActorAnimController& controller) {
    if (controller.animator) {
        controllerDic.erase(controller.animator);
    }
}

void RGUIActorAnimControllers::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int layerIndex,
                                            Animator& playable) {
    const auto found = controllerDic.find(&animator);
    if (found != controllerDic.end()) {
        if (RGUIActorAnimController* controller = found->second.Get()) {
            controller->OnStateChange(layerIndex, playable);
        }
    }
}

// Leaving a state is handled just like entering one, since OnStateChange is told the layer and the
// playable but not the direction.
void RGUIActorAnimControllers::OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layerIndex,
                                           Animator& playable) {
    OnStateEnter(animator, info, layerIndex, playable);
}

}  // namespace Lightfoot
