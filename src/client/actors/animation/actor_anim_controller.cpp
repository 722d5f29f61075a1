#include "client/actors/animation/actor_anim_controller.h"

#include "client/actors/animation/rgui_actor_anim_controller.h"
#include "client/actors/render/actor_render.h"
#include "client/rgui/scene/animation/actor_anim_controller_setting.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

void ActorAnimController::Fields(FieldArchive& archive) {
    archive.Value("animator", animator);
    archive.Value("setting", setting);
}

void ActorAnimController::OnDisable() {
    if (IsReleasedOnDisable()) {
        TryDestroy();
    }
}

std::string ActorAnimController::GetReportName() const {
    return GetGameObject()->GetName();
}

ActorAnimControllerSettingBase* ActorAnimController::FindSetting() {
    return setting.Get();
}

ActorRenderBase* ActorAnimController::FindActorRender() {
    if (!actorRender) {
        actorRender = GetGameObject()->GetComponent<ActorRender>();
    }
    return actorRender.Get();
}

void ActorAnimController::Register() {
    ActorAnimControllers::AddController(*this);
}
void ActorAnimController::Unregister() {
    ActorAnimControllers::RemoveController(*this);
}

void ActorAnimControllers::AddController(ActorAnimController& controller) {
    if (const Handle<Animator>& animator = controller.GetAnimator()) {
        controllerDic.try_emplace(animator, &controller);
    }
}

void ActorAnimControllers::RemoveController(ActorAnimController& controller) {
    if (const Handle<Animator>& animator = controller.GetAnimator()) {
        controllerDic.erase(animator);
    }
}

void ActorAnimControllers::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int layerIndex,
                                        Animator& playable) {
    const auto found = controllerDic.find(&animator);
    if (found != controllerDic.end() && found->second) {
        found->second->OnStateChange(layerIndex, playable);
    }
}

void ActorAnimControllers::OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layerIndex,
                                       Animator& playable) {
    OnStateEnter(animator, info, layerIndex, playable);
}

void ActorAnimStateMachineBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layerIndex) {
    ActorAnimControllers::OnStateEnter(animator, info, layerIndex, animator);
    RGUIActorAnimControllers::OnStateEnter(animator, info, layerIndex, animator);
}

void ActorAnimStateMachineBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layerIndex) {
    ActorAnimControllers::OnStateExit(animator, info, layerIndex, animator);
    RGUIActorAnimControllers::OnStateExit(animator, info, layerIndex, animator);
}

}  // namespace Lightfoot
