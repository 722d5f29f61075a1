#include "client/actors/animation/bindings.h"

#include "client/actors/animation/actor_anim_controller.h"
#include "client/actors/animation/actor_controller.h"
#include "client/actors/animation/rgui_actor_anim_controller.h"
#include "client/rgui/scene/animation/rgui_actor_anim_controller_settings.h"
#include "script/script_registry.h"

namespace Lightfoot {

void BindActorAnimation(ScriptRegistry& registry) {
    using Base = ActorAnimControllerBase;
    registry.Class<ActorAnimController, Behaviour>("ActorAnimController")
        .Method("PreActiveClip", &Base::PreActiveClip)
        .Method("GetAnimationClipLength", &Base::GetAnimationClipLength);

    registry.Class<RGUIActorAnimController, RGUICom>("RGUIActorAnimController")
        .Method("Release", &RGUIActorAnimController::Release)
        .Method("OnUpdate", &RGUIActorAnimController::OnUpdate)
        .Method("Clear", &Base::Clear)
        .Method("SetLoadPriority", &Base::SetLoadPriority)
        .Method("SetIsMainRole", &Base::SetIsMainRole)
        .Method("SetIsInUI", &Base::SetIsInUI)
        .Method("SetAnimatorIsAlwaysAnimate", &Base::SetAnimatorIsAlwaysAnimate)
        .Method("IsActiveClipsAllLoaded", &Base::IsActiveClipsAllLoaded)
        .Method("OnStateChange", &Base::OnStateChange)
        .Method("PreActiveClip", &Base::PreActiveClip)
        .Method("GetAnimationClipLength", &Base::GetAnimationClipLength)
        .Field("animator", &RGUIActorAnimController::animator)
        .Field("setting", &RGUIActorAnimController::setting);
    // Scripts only hand it from one controller to another.
    registry.Class<RGUIActorAnimControllerSetting>("RGUIActorAnimControllerSetting");
    // A game shows a hurt by its shares: each hit's reaction is the script's.
    registry.Class<ActorController, Behaviour>("ActorController").Method("PlayHurt", &ActorController::PlayHurt);
}

}  // namespace Lightfoot
