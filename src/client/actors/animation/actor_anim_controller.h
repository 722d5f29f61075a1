#pragma once

#include <unordered_map>

#include "client/actors/animation/actor_anim_controller_base.h"
#include "engine/animation/animator/state_machine_behaviour.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

class ActorAnimControllerSetting;
class ActorRender;

/// The animation controller of an engine template: see ActorAnimControllerBase. The template gives the animator and
/// the setting that all actors of its kind share.
class ActorAnimController final : public Behaviour, public ActorAnimControllerBase {
    VELLUM_CLASS(ActorAnimController, Behaviour)
public:
    const Handle<Animator>& GetAnimator() const { return animator; }

    Handle<Animator> animator;
    Handle<ActorAnimControllerSetting> setting;

private:
    void OnEnable() override { TryInitialize(); }
    void Update() override { OnFrame(); }
    void OnDisable() override;
    void OnDestroy() override { TryDestroy(); }
    void Fields(FieldArchive& archive) override;

    Animator* FindAnimator() override { return animator.Get(); }
    ActorAnimControllerSettingBase* FindSetting() override;
    ActorRenderBase* FindActorRender() override;
    std::string GetReportName() const override;
    void Register() override;
    void Unregister() override;

    Handle<ActorRender> actorRender;
};

/// Which controller an engine animator belongs to, so that state changes reach it. The first to register an animator
/// keeps it. Main thread only.
class ActorAnimControllers {
public:
    static void AddController(ActorAnimController& controller);
    static void RemoveController(ActorAnimController& controller);

    // The state information is not used.
    static void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layerIndex, Animator& playable);
    static void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layerIndex, Animator& playable);

private:
    static inline std::unordered_map<Handle<Animator>, Handle<ActorAnimController>> controllerDic;
};

/// Carried on the states of actor controllers: reports each entry and exit to the engine's registry, then to RGUI's.
class ActorAnimStateMachineBehaviour final : public StateMachineBehaviour {
    VELLUM_CLASS(ActorAnimStateMachineBehaviour, StateMachineBehaviour)
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layerIndex) override;
};

}  // namespace Lightfoot
